#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::capture {

// The kinds of accessible objects the reading tells apart; every other kind is Other.
enum class AccessibleRole {
    Other,
    Frame,
    ToolBar,
    Text, // a text field, the entry of a combo box included
    ToggleButton,
    PushButton,
    Label,
    // Lists of files, menus and pages: no location or document path is ever inside them, and
    // they may hold thousands of objects.
    Content,
};

struct AccessibleNode {
    AccessibleRole role = AccessibleRole::Other;
    std::string name;
    std::string description; // often the tooltip
    bool checked = false;    // a toggle button that is down
};

// One window's tree of accessible objects as another program tells it. Node 0 is the window's
// frame; the other ids are those children() gave.
class AccessibleTree {
public:
    using Id = std::size_t;
    virtual ~AccessibleTree() = default;
    virtual std::vector<Id> children(Id node) = 0;
    virtual AccessibleNode node(Id node) = 0;
    // The text a text field holds.
    virtual std::string text(Id node) = 0;
};

// Where the reading checks what it found: the shown folder must exist, and so must the document.
struct PathChecks {
    std::function<bool(const std::string&)> isFolder;
    std::function<bool(const std::string&)> isFile;
    std::string home; // the user's home folder, where some path bars start
};

// The folder a file manager's window shows, from its location field, the toggled button of its
// path bar or a tab's tooltip naming a folder; empty when none of them tells it. `title` is the
// window's title without the program's name.
std::string folderOfWindow(AccessibleTree& tree, std::string_view title, const PathChecks& checks);

// The document a viewer's window shows: a file named in the title inside a folder some object's
// tooltip names; empty when there is none.
std::string documentOfWindow(AccessibleTree& tree, std::string_view title,
                             const PathChecks& checks);

// The file names a document window's title may hold: the whole title and its first and last
// parts around a dash (" — Document title", "name.pdf - Viewer").
std::vector<std::string> fileNamesInTitle(std::string_view title);

} // namespace varnimo::capture
