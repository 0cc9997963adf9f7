#include "core/capture/accessible_tree.h"

#include "core/model/names.h"

#include <algorithm>
#include <array>
#include <optional>

namespace varnimo::capture {

namespace {

using Role = AccessibleRole;

// A window of a file manager holds a few hundred objects outside its file lists; a program
// that tells an endless tree must not keep the reading busy.
constexpr std::size_t kMostNodes = 4000;
constexpr std::size_t kDeepest = 64;

struct Visited {
    AccessibleTree::Id id = 0;
    std::size_t parent = 0; // index into the visited list; the frame is its own parent
    AccessibleNode node;
    std::string text; // text fields only
};

void walk(AccessibleTree& tree, AccessibleTree::Id id, std::size_t parent, std::size_t depth,
          std::vector<Visited>& out) {
    if (out.size() >= kMostNodes)
        return;
    Visited visited{id, parent, tree.node(id), {}};
    if (visited.node.role == Role::Text)
        visited.text = tree.text(id);
    const std::size_t self = out.size();
    const bool inside = visited.node.role != Role::Content && depth < kDeepest;
    out.push_back(std::move(visited));
    if (!inside)
        return;
    for (const AccessibleTree::Id child : tree.children(id))
        walk(tree, child, self, depth + 1, out);
}

std::vector<Visited> visit(AccessibleTree& tree) {
    std::vector<Visited> out;
    walk(tree, 0, 0, 0, out);
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A path or a URI ("file:///", "sftp://host/", "trash:///"): what a location field holds
// while it shows a folder, unlike a search field or a page number.
bool looksLikeLocation(std::string_view text) {
    if (text.starts_with('/'))
        return true;
    std::size_t i = 0;
    while (i < text.size() && (isLetter(text[i]) || (i > 0 && text[i] == '-')))
        ++i;
    return i >= 2 && text.substr(i).starts_with(":/");
}

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool isRootButton(const AccessibleNode& button) {
    return button.name.empty() || button.name == "/";
}

std::string joined(std::string base, const std::vector<std::string_view>& parts) {
    for (const std::string_view part : parts) {
        if (base.empty() || base.back() != '/')
            base += '/';
        base += part;
    }
    return base.empty() ? std::string("/") : base;
}

// The folder of a path bar's toggle buttons. GTK 3 path bars list the deepest folder first and
// the file system's root last; the toggled button is the folder shown, the ones before it are
// the folders below it that the bar keeps for going back down.
std::optional<std::string> folderOfPathBar(const std::vector<const AccessibleNode*>& buttons,
                                           const PathChecks& checks) {
    const auto toggled = std::find_if(buttons.begin(), buttons.end(), [](const auto* b) {
        return b->checked && isPlainName(b->name);
    });
    if (toggled == buttons.end())
        return std::nullopt;
    const auto shown = static_cast<std::size_t>(toggled - buttons.begin());
    std::vector<std::string_view> parts;
    if (isRootButton(*buttons.back())) {
        for (std::size_t i = buttons.size() - 1; i-- > shown;)
            parts.push_back(buttons[i]->name);
        if (std::ranges::all_of(parts, isPlainName))
            if (std::string path = joined("/", parts); checks.isFolder(path))
                return path;
        return std::nullopt;
    }
    if (isRootButton(*buttons.front())) {
        for (std::size_t i = 1; i <= shown; ++i)
            parts.push_back(buttons[i]->name);
        if (std::ranges::all_of(parts, isPlainName))
            if (std::string path = joined("/", parts); checks.isFolder(path))
                return path;
        return std::nullopt;
    }
    // A bar that starts at the home folder shows that folder's name (or "Home") at its end.
    const std::string_view far = buttons.back()->name;
    if (checks.home.empty() ||
        (far != model::fileNamePart(checks.home) && far != "Home" && far != "home"))
        return std::nullopt;
    for (std::size_t i = buttons.size() - 1; i-- > shown;)
        parts.push_back(buttons[i]->name);
    if (!std::ranges::all_of(parts, isPlainName))
        return std::nullopt;
    std::string path = joined(checks.home, parts);
    return checks.isFolder(path) ? std::optional(path) : std::nullopt;
}

std::optional<std::string> folderOfPathBars(const std::vector<Visited>& visited,
                                            std::string_view title, const PathChecks& checks) {
    // The toggle buttons of each parent, in order.
    std::vector<std::vector<const AccessibleNode*>> bars(visited.size());
    for (std::size_t i = 1; i < visited.size(); ++i)
        if (visited[i].node.role == Role::ToggleButton)
            bars[visited[i].parent].push_back(&visited[i].node);
    const auto namesTitle = [title](const std::vector<const AccessibleNode*>& bar) {
        return std::ranges::any_of(
            bar, [title](const auto* b) { return b->checked && b->name == title; });
    };
    // The bar whose toggled folder is the window's title first: a window has other groups of
    // toggle buttons (a side pane's switch, view modes).
    for (const bool needTitle : {true, false})
        for (const auto& bar : bars)
            if (!bar.empty() && namesTitle(bar) == needTitle)
                if (auto folder = folderOfPathBar(bar, checks))
                    return folder;
    return std::nullopt;
}

// Tooltips that name a folder by its whole path (a tab's, a header bar's).
std::vector<std::string> folderTooltips(const std::vector<Visited>& visited,
                                        const PathChecks& checks) {
    std::vector<std::string> folders;
    for (const Visited& v : visited) {
        const std::string_view description = trimmed(v.node.description);
        if (!description.starts_with('/'))
            continue;
        std::string folder(description);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (std::ranges::find(folders, folder) == folders.end() && checks.isFolder(folder))
            folders.push_back(std::move(folder));
    }
    return folders;
}

} // namespace

std::string folderOfWindow(AccessibleTree& tree, std::string_view title, const PathChecks& checks) {
    const std::vector<Visited> visited = visit(tree);
    // A location field holds the path even while the path bar is shown in its place.
    for (const Visited& v : visited)
        if (v.node.role == Role::Text && looksLikeLocation(trimmed(v.text)))
            return std::string(trimmed(v.text));
    if (auto folder = folderOfPathBars(visited, title, checks))
        return *folder;
    const std::vector<std::string> tooltips = folderTooltips(visited, checks);
    for (const std::string& folder : tooltips)
        if (model::fileNamePart(folder) == title)
            return folder;
    return tooltips.size() == 1 ? tooltips.front() : std::string();
}

std::string documentOfWindow(AccessibleTree& tree, std::string_view title,
                             const PathChecks& checks) {
    const std::vector<std::string> names = fileNamesInTitle(title);
    if (names.empty())
        return {};
    const std::vector<Visited> visited = visit(tree);
    for (const std::string& folder : folderTooltips(visited, checks))
        for (const std::string& name : names)
            if (std::string path = joined(folder, {name}); checks.isFile(path))
                return path;
    return {};
}

std::vector<std::string> fileNamesInTitle(std::string_view title) {
    static constexpr std::array<std::string_view, 3> kDashes{" \u2014 ", " \u2013 ", " - "};
    std::vector<std::string> names;
    const auto add = [&names](std::string_view name) {
        name = trimmed(name);
        if (isPlainName(name) && std::ranges::find(names, name) == names.end())
            names.emplace_back(name);
    };
    add(title);
    for (const std::string_view dash : kDashes) {
        const std::size_t first = title.find(dash);
        if (first == std::string_view::npos)
            continue;
        add(title.substr(0, first));
        add(title.substr(title.rfind(dash) + dash.size()));
    }
    return names;
}

} // namespace varnimo::capture
