// What the capture reads from the accessible trees of file managers and document viewers. The
// trees in tests/data/accessible were recorded from the real programs (Nemo 5.6, Thunar 4.18,
// Caja 1.26, Nautilus 43, PCManFM 1.3 with its GTK bridge, Evince 43, Atril 1.26), cut down to the
// branches that hold text fields, toggle buttons and tooltips naming paths.

#include "core/capture/accessible_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace accessible_tree_test {

using namespace varnimo;
using capture::AccessibleNode;
using capture::AccessibleRole;
using capture::AccessibleTree;

namespace {

// A tree written one object a line, two blanks of indent a level:
//   toggle name="Music folder" desc="tooltip" text="field text" checked
class FixtureTree : public AccessibleTree {
public:
    explicit FixtureTree(const std::string& lines) {
        std::istringstream in(lines);
        std::vector<Id> open; // the latest node of each depth
        for (std::string line; std::getline(in, line);) {
            const std::size_t indent = line.find_first_not_of(' ');
            if (indent == std::string::npos)
                continue;
            const std::size_t depth = indent / 2;
            const Id id = m_nodes.size();
            m_nodes.push_back(parse(line.substr(indent)));
            m_children.emplace_back();
            open.resize(depth);
            if (depth > 0)
                m_children.at(open.at(depth - 1)).push_back(id);
            open.push_back(id);
        }
    }

    std::vector<Id> children(Id node) override { return m_children.at(node); }
    AccessibleNode node(Id node) override { return m_nodes.at(node).node; }
    std::string text(Id node) override { return m_nodes.at(node).text; }

private:
    struct Entry {
        AccessibleNode node;
        std::string text;
    };

    static std::string quoted(const std::string& line, const std::string& key) {
        const std::size_t at = line.find(" " + key + "=\"");
        if (at == std::string::npos)
            return {};
        const std::size_t from = at + key.size() + 3;
        return line.substr(from, line.find('"', from) - from);
    }

    static Entry parse(const std::string& line) {
        static const std::pair<const char*, AccessibleRole> kRoles[] = {
            {"frame", AccessibleRole::Frame},     {"tool-bar", AccessibleRole::ToolBar},
            {"text", AccessibleRole::Text},       {"toggle", AccessibleRole::ToggleButton},
            {"push", AccessibleRole::PushButton}, {"label", AccessibleRole::Label},
            {"content", AccessibleRole::Content}, {"other", AccessibleRole::Other},
        };
        const std::string word = line.substr(0, line.find(' '));
        Entry entry;
        bool known = false;
        for (const auto& [name, role] : kRoles)
            if (word == name) {
                entry.node.role = role;
                known = true;
            }
        EXPECT_TRUE(known) << "unknown role in fixture line: " << line;
        entry.node.name = quoted(line, "name");
        entry.node.description = quoted(line, "desc");
        entry.text = quoted(line, "text");
        entry.node.checked = line.ends_with(" checked");
        return entry;
    }

    std::vector<Entry> m_nodes;
    std::vector<std::vector<Id>> m_children;
};

std::string recorded(const std::string& name) {
    std::ifstream in(std::string(VARNIMO_TEST_DATA) + "/accessible/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

capture::PathChecks existing(const std::set<std::string>& folders,
                             const std::set<std::string>& files = {},
                             std::string home = "/tmp/fm/w/home") {
    return {[folders](const std::string& p) { return folders.contains(p); },
            [files](const std::string& p) { return files.contains(p); }, std::move(home)};
}

} // namespace

TEST(AccessibleTree, FileManagersTellTheirFolderInEveryStyle) {
    const struct Case {
        const char* fixture;
        const char* title;
        std::string folder;
        std::string found;
    } cases[] = {
        // Path buttons: the toggled one and its parents up to the root button.
        {"nemo_path_buttons.txt", "Music folder", "/tmp/fm/w/Music folder",
         "/tmp/fm/w/Music folder"},
        {"nemo_under_home.txt", "deep one", "/tmp/fm/w/home/Docs here/deep one",
         "/tmp/fm/w/home/Docs here/deep one"},
        // The home folder's window is titled "Home", its button by the folder's name.
        {"nemo_home.txt", "Home", "/tmp/fm/w/home", "/tmp/fm/w/home"},
        {"thunar_path_buttons.txt", "thunardir", "/tmp/fm/w/thunardir", "/tmp/fm/w/thunardir"},
        // Location fields, inside a tool bar or not; Caja keeps its field filled while the
        // buttons show.
        {"thunar_location_entry.txt", "entrydir", "", "/tmp/fm/w/entrydir/"},
        {"pcmanfm.txt", "pcmdir", "", "/tmp/fm/w/pcmdir"},
        {"caja.txt", "cajadir", "", "/tmp/fm/w/cajadir"},
        // GTK 4: the tab's tooltip.
        {"nautilus.txt", "nautdir", "/tmp/fm/w/nautdir", "/tmp/fm/w/nautdir"},
        // A path bar or a tooltip naming no folder that exists gives nothing.
        {"nemo_path_buttons.txt", "Music folder", "/tmp/fm/w", ""},
        {"nautilus.txt", "nautdir", "/tmp/fm/w", ""},
    };
    for (const Case& c : cases) {
        FixtureTree tree(recorded(c.fixture));
        const std::set<std::string> folders =
            c.folder.empty() ? std::set<std::string>{} : std::set<std::string>{c.folder};
        EXPECT_EQ(capture::folderOfWindow(tree, c.title, existing(folders)), c.found)
            << c.fixture << " as " << c.folder;
    }
}

TEST(AccessibleTree, PathBarsAreReadFromTheirShapeNotTheirPlace) {
    const struct Case {
        const char* name;
        std::string tree;
        std::string found;
    } cases[] = {
        {"a folder gone up to keeps the deeper buttons before it",
         "frame\n  other\n    toggle name=\"c\"\n    toggle name=\"b\" checked\n"
         "    toggle name=\"a\"\n    toggle name=\"/\"\n",
         "/a/b"},
        {"a bar listing the root first",
         "frame\n  other\n    toggle\n    toggle name=\"a\"\n    toggle name=\"b\" checked\n",
         "/a/b"},
        {"a side pane's switch is no path bar", "frame\n  other\n    toggle checked\n    toggle\n",
         ""},
        {"names that climb or hold a slash make no path",
         "frame\n  other\n    toggle name=\"b\" checked\n    toggle name=\"..\"\n    toggle\n", ""},
        {"", "frame\n  other\n    toggle name=\"a/b\" checked\n    toggle\n", ""},
        {"the bar naming the window comes before another group",
         "frame\n  other\n    toggle name=\"b\" checked\n    toggle\n"
         "  other\n    toggle name=\"a\" checked\n    toggle\n",
         "/a"},
        {"a bar that starts at the home folder",
         "frame\n  other\n    toggle name=\"x\" checked\n    toggle name=\"ann\"\n", "/home/ann/x"},
        {"a bar ending in no root nor home",
         "frame\n  other\n    toggle name=\"x\" checked\n"
         "    toggle name=\"elsewhere\"\n",
         ""},
    };
    const capture::PathChecks checks =
        existing({"/a", "/a/b", "/b", "/home/ann/x", "/home/ann", "/elsewhere/x"}, {}, "/home/ann");
    for (const Case& c : cases) {
        FixtureTree tree(c.tree);
        EXPECT_EQ(capture::folderOfWindow(tree, "a", checks), c.found) << c.name << c.tree;
    }
}

TEST(AccessibleTree, TextFieldsCountOnlyWhenTheyHoldALocation) {
    const struct Case {
        std::string tree;
        std::string found;
    } cases[] = {
        {"frame\n  text text=\"notes\"\n  text text=\"sftp://host/srv/\"\n", "sftp://host/srv/"},
        {"frame\n  text text=\"  /srv/x \"\n", "/srv/x"},
        {"frame\n  text text=\"1\"\n  text text=\"100%\"\n  text text=\"C:/x\"\n", ""},
        // A file list's cells are never walked: a file named like a path is no location.
        {"frame\n  content\n    text text=\"/etc\"\n", ""},
    };
    for (const Case& c : cases) {
        FixtureTree tree(c.tree);
        EXPECT_EQ(capture::folderOfWindow(tree, "x", existing({})), c.found) << c.tree;
    }
}

TEST(AccessibleTree, TabsOfOneWindowAreToldApartByTheTitle) {
    FixtureTree tree("frame\n  other desc=\"/srv/one\"\n  other desc=\"/srv/two/\"\n");
    const auto checks = existing({"/srv/one", "/srv/two"});
    EXPECT_EQ(capture::folderOfWindow(tree, "two", checks), "/srv/two");
    // Neither named by the title: no guess between them.
    EXPECT_EQ(capture::folderOfWindow(tree, "three", checks), "");
}

// A program that tells an endless tree, each object with another below it.
class EndlessTree : public AccessibleTree {
public:
    std::vector<Id> children(Id node) override { return {node + 1, node + 2}; }
    AccessibleNode node(Id) override {
        ++asked;
        return {AccessibleRole::Other, "", "", false};
    }
    std::string text(Id) override { return {}; }
    int asked = 0;
};

TEST(AccessibleTree, AnEndlessTreeEndsTheWalk) {
    EndlessTree tree;
    EXPECT_EQ(capture::folderOfWindow(tree, "x", existing({})), "");
    EXPECT_LE(tree.asked, 4000);
    EXPECT_EQ(capture::documentOfWindow(tree, "a.pdf", existing({})), "");
}

TEST(AccessibleTree, ViewersTellTheDocumentsFolderInATooltip) {
    const std::string evince = "report-2024.pdf \u2014 Quarterly Figures Overview";
    const std::string atril = "atril-copy.pdf \u2014 Quarterly Figures Overview";
    const struct Case {
        const char* fixture;
        std::string title;
        std::set<std::string> files;
        std::string found;
    } cases[] = {
        {"evince.txt", evince, {"/tmp/fm/w/report-2024.pdf"}, "/tmp/fm/w/report-2024.pdf"},
        // The folder is told but the file is not there (renamed meanwhile).
        {"evince.txt", evince, {}, ""},
        // Atril tells no folder; its document comes from the recently-used list.
        {"atril.txt", atril, {"/tmp/fm/w/atril-copy.pdf"}, ""},
    };
    for (const Case& c : cases) {
        FixtureTree tree(recorded(c.fixture));
        EXPECT_EQ(capture::documentOfWindow(tree, c.title, existing({"/tmp/fm/w"}, c.files)),
                  c.found)
            << c.fixture;
    }
}

TEST(AccessibleTree, DocumentTitlesNameTheirFileAroundADash) {
    const struct Case {
        std::string title;
        std::vector<std::string> names;
    } cases[] = {
        {"plan.odt", {"plan.odt"}},
        {"a.pdf \u2014 Quarterly Figures",
         {"a.pdf \u2014 Quarterly Figures", "a.pdf", "Quarterly Figures"}},
        {"x - y - z.pdf", {"x - y - z.pdf", "x", "z.pdf"}},
        // Nothing with a slash, nor nothing at all, names a file.
        {"/etc/passwd", {}},
        {"", {}},
        {"a/b \u2013 c", {"c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capture::fileNamesInTitle(c.title), c.names) << c.title;
}

} // namespace accessible_tree_test
} // namespace
