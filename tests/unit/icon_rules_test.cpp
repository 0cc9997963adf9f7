/*
 * Tests how menu and list entries get their pictures: building the cache of extension icons,
 * choosing a picture from the target, the link kind or the drive, and trimming the image list. The
 * Icons fixture builds a full cache in a temporary folder and describes mounted volumes, and its
 * sources tie together the image list, icon provider and volumes used by the rules. Pictures are
 * named by their index in the image list: built-in images come first, then the cached extensions
 * in table order, and icons fetched for single files are appended from index 98 on. The fake
 * provider records each question, so the tests can also tell when the desktop must not be asked.
 */
#include "core/launcher/icon_cache.h"
#include "core/launcher/icon_rules.h"
#include "core/model/link_kind.h"
#include "support/fake_icon_provider.h"
#include "support/fake_platform.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace varnimo;

namespace varnimo::launcher {
// GoogleTest finds this through the namespace of its argument, so it must stay in
// varnimo::launcher. With it, a failed comparison shows both fields of the DriveIcon in words.
void PrintTo(const DriveIcon& icon, std::ostream* out) {
    *out << (icon.found ? "found " : "not found ") << icon.index;
}
} // namespace varnimo::launcher

namespace {
namespace icon_rules_test {
using fakes::FakeIconProvider;
using fakes::TempFolder;
using launcher::ImageEntry;
using launcher::ImageList;
using launcher::LaunchMenuItem;
using launcher::MenuIcon;
using platform::Volume;
namespace fs = std::filesystem;

namespace {

// Makes the missing parent folders first, because opening the stream would otherwise fail without
// a word. An existing file is overwritten.
void touch(const fs::path& file, const std::string& text = "") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A program folder with a built cache, some documents on the root disk and mounted volumes of
// every drive type (none of them holds any file).
struct Icons {
    // The order of the members matters: the paths are built from folder, and sources from
    // imageList, provider and root, so each must be declared after what it uses.
    TempFolder folder;
    fs::path root = folder.path();
    fs::path docs = root / "docs";
    fs::path net = root / "net";
    fs::path stick = root / "stick";
    fs::path cd = root / "cd";
    fs::path ram = root / "ram";
    FakeIconProvider provider;
    ImageList imageList = ImageList::withBuiltIns();
    // Works on the fixture's own image list, so an icon added through sources shows in
    // imageList.count().
    launcher::IconSources sources{imageList, provider, {}, root / "sys"};

    Icons() {
        touch(docs / "Report.DOC", "text");
        touch(docs / "page.htm", "<html>");
        touch(docs / "notes.v2.Html", "<html>");
        touch(docs / "tool.exe", "MZ");
        touch(docs / "blob.xyz", "?");
        // Two files called README, one inside a folder with a dot in its name, so that a dot in
        // the folder part can be told from a real extension.
        touch(docs / "README", "read me");
        touch(docs / "v1.txt" / "README", "read me");
        fs::create_directories(docs / "dir.txt");
        // sysfs: only the stick's partition is removable.
        touch(root / "sys" / "block" / "sdb1" / "removable", "1\n");
        // "/" covers every path, so files outside the other mounts count as lying on a fixed disk.
        // The rest each stand for one drive type: network, removable, CD and RAM disk.
        sources.volumes = {{"/", "ext4", "/dev/sda2"},
                           {net.string(), "nfs4", "server:/export"},
                           {stick.string(), "vfat", "/dev/sdb1"},
                           {cd.string(), "iso9660", "/dev/sr0"},
                           {ram.string(), "tmpfs", "tmpfs"}};
        // While the cache is built every file has an icon, so each cached extension gets a real
        // picture instead of a placeholder.
        provider.everyFile = true;
        const auto built = launcher::buildIconCache(launcher::IconCache(root), imageList, provider);
        // Throws because a constructor cannot use ASSERT. The tests rely on the count of 98, which
        // puts the first icon appended later at index 98.
        if (built != launcher::IconCache::Result::Ok || imageList.count() != 98)
            throw std::runtime_error("the icon cache did not build");
        // Replaced in place after the build: this clears the recorded questions, and from here on
        // only exe files have an icon of their own.
        provider = FakeIconProvider{};
        provider.extensions = {"exe"};
    }

    std::string at(const fs::path& p) const { return p.string(); }
};

// Caption and kind are set independently of the target, so a test can pair a kind with a target
// that does not suit it. By default no icon is chosen yet.
LaunchMenuItem link(model::LinkKind kind, const std::string& target,
                    MenuIcon icon = MenuIcon::notChosen()) {
    LaunchMenuItem item;
    item.caption = item.fullCaption = "link";
    item.target = target;
    item.kind = kind;
    item.icon = icon;
    return item;
}

// Moves on by step every time it is asked.
class TickingClock : public platform::Clock {
public:
    // With a step of zero, time stands still and a time budget is never used up.
    explicit TickingClock(std::chrono::milliseconds step) : m_step(step) {}
    std::chrono::system_clock::time_point now() const override {
        // Returns the time before the step, so the first reading is the start value and the next
        // is exactly one step later.
        const auto t = m_time;
        m_time += m_step;
        return t;
    }

private:
    std::chrono::milliseconds m_step;
    mutable std::chrono::system_clock::time_point m_time{};
};

} // namespace

TEST(BuildIconCache, EveryCachedExtensionKeepsItsIndexEvenWithoutADesktopIcon) {
    TempFolder folder;
    FakeIconProvider provider;
    // Only three of the cached extensions get an icon: the first two of the table and the last.
    // This leaves a long gap between them that has to be filled.
    provider.extensions = {"txt", "doc", "css"};
    ImageList imageList;
    const launcher::IconCache cache(folder.path());

    ASSERT_EQ(launcher::buildIconCache(cache, imageList, provider),
              launcher::IconCache::Result::Ok);

    ASSERT_EQ(imageList.count(), 98);
    // The list was empty before the build, so the build itself must put the built-in images in
    // front.
    for (int i = 0; i < launcher::kBuiltInImages; ++i)
        EXPECT_EQ(*imageList.at(i), ImageEntry::builtIn(i)) << i;
    ASSERT_EQ(provider.answered.size(), 3u);
    EXPECT_EQ(*imageList.at(57), ImageEntry::desktop(provider.answered[0])); // txt
    EXPECT_EQ(*imageList.at(58), ImageEntry::desktop(provider.answered[1])); // doc
    EXPECT_EQ(*imageList.at(97), ImageEntry::desktop(provider.answered[2])); // css, the last one
    // Indexes 59 to 96 belong to extensions without an icon. If these were skipped instead of
    // filled, css would move from 97 to 59, and a base plus a table position would point at the
    // wrong picture.
    for (int i = 59; i < 97; ++i)
        EXPECT_EQ(*imageList.at(i), ImageEntry::placeholder()) << i;

    // One question per extension, about the sample file, in table order.
    ASSERT_EQ(provider.calls.size(), launcher::kCachedExtensions.size());
    for (std::size_t i = 0; i < launcher::kCachedExtensions.size(); ++i)
        EXPECT_EQ(provider.calls[i], cache.sampleFile(launcher::kCachedExtensions[i]).string());

    // So the table position still finds the right picture.
    touch(folder.path() / "site.CSS");
    EXPECT_EQ(launcher::extensionIconIndex((folder.path() / "site.CSS").string(), 57), 97);

    // A second build starts over instead of appending.
    imageList.add(ImageEntry::desktop(1));
    ASSERT_EQ(launcher::buildIconCache(cache, imageList, provider),
              launcher::IconCache::Result::Ok);
    EXPECT_EQ(imageList.count(), 98);
}

TEST(BuildIconCache, FailuresLeaveTheImageListAlone) {
    TempFolder folder;
    FakeIconProvider provider;
    provider.everyFile = true;
    ImageList imageList = ImageList::withBuiltIns();
    // The extra entry makes the list differ from a freshly built one, so a rebuild that starts
    // over and then fails would be noticed below.
    imageList.add(ImageEntry::desktop(7));
    const ImageList before = imageList;

    // A file where the folder should be.
    touch(folder.path() / "Temp", "x");
    const launcher::IconCache blocked(folder.path());
    ASSERT_EQ(launcher::buildIconCache(blocked, imageList, provider),
              launcher::IconCache::Result::CannotCreateFolder);
    EXPECT_EQ(blocked.failureText(launcher::IconCache::Result::CannotCreateFolder),
              "Cannot create " + (folder.path() / "Temp").string() +
                  "/. ERROR! Program will close!");

    // A sample file that cannot be created: a dangling link holds its name.
    TempFolder other;
    fs::create_directories(other.path() / "Temp");
    // Opening the name for writing follows the link into the folder "nowhere", which does not
    // exist, so the sample file cannot be created although its folder is there.
    fs::create_symlink(other.path() / "nowhere" / "x", other.path() / "Temp" / "~temp.rtf");
    const launcher::IconCache broken(other.path());
    ASSERT_EQ(launcher::buildIconCache(broken, imageList, provider),
              launcher::IconCache::Result::Failed);
    EXPECT_EQ(broken.failureText(launcher::IconCache::Result::Failed),
              "ERROR! Program will close!");

    EXPECT_EQ(imageList, before);
    // Only the sample for rtf is blocked, and still no question was asked: the samples must all be
    // in place before the first icon is fetched.
    EXPECT_TRUE(provider.calls.empty());
}

// The result is the base plus the extension's position in the table. doc has position 1, so base
// 57 gives 58 and base 7 gives 8. The value -2 means no cached picture and is also passed through
// as a base.
TEST(IconRules, ExtensionIconIndex) {
    Icons f;
    struct Case {
        fs::path path;
        int base;
        int expected;
    } const cases[] = {
        {f.docs / "Report.DOC", 57, 58},    // letter case does not matter
        {f.docs / "Report.DOC", 7, 8},      // a section list's base
        {f.docs / "Report.DOC", -2, -2},    // no list
        {f.docs / "notes.v2.Html", 57, 63}, // the last dot counts
        {f.docs / "page.htm", 57, 62},
        {f.docs / "missing.txt", 57, -2},
        {f.docs / "blob.xyz", 57, -2},          // not cached
        {f.docs / "README", 57, -2},            // no extension
        {f.docs / "v1.txt" / "README", 57, -2}, // the dot belongs to the folder
        {f.docs / "dir.txt", 57, -2},           // a folder is no file
    };
    for (const auto& c : cases)
        EXPECT_EQ(launcher::extensionIconIndex(c.path.string(), c.base), c.expected) << c.path;
}

TEST(IconRules, AddFileIconAppendsOnlyADeliveredIconOfAnExistingFile) {
    Icons f;
    EXPECT_FALSE(launcher::addFileIcon(f.at(f.docs / "missing.exe"), f.imageList, f.provider));
    EXPECT_FALSE(launcher::addFileIcon(f.at(f.docs), f.imageList, f.provider));
    EXPECT_TRUE(f.provider.calls.empty()); // the desktop is only asked about existing files
    // This file exists, so the provider is asked, but it has icons for exe only. Without an answer
    // nothing may be appended.
    EXPECT_FALSE(launcher::addFileIcon(f.at(f.docs / "blob.xyz"), f.imageList, f.provider));
    EXPECT_EQ(f.imageList.count(), 98);

    ASSERT_TRUE(launcher::addFileIcon(f.at(f.docs / "tool.exe"), f.imageList, f.provider));
    EXPECT_EQ(f.imageList.count(), 99);
    EXPECT_EQ(*f.imageList.at(98), ImageEntry::desktop(f.provider.answered.back()));
    EXPECT_EQ(f.provider.calls,
              (std::vector<std::string>{f.at(f.docs / "blob.xyz"), f.at(f.docs / "tool.exe")}));

    // A provider that throws counts as one without an icon: both calls return a false result, no
    // exception escapes, and the list keeps its 99 entries.
    struct Throwing : platform::IconProvider {
        std::optional<int> associatedIcon(const std::string&) override {
            throw std::runtime_error("no icon");
        }
    } throwing;
    EXPECT_FALSE(launcher::associatedIconOf(f.at(f.docs / "tool.exe"), throwing));
    EXPECT_FALSE(launcher::addFileIcon(f.at(f.docs / "tool.exe"), f.imageList, throwing));
    EXPECT_EQ(f.imageList.count(), 99);
}

// The same path is judged for two pictures, one for menus and one for lists. On the special drives
// the menu index is 46 above the list index, such as 51 and 5 for the network. A false first field
// means that no special drive was found, and the index is then 0 or 1.
TEST(IconRules, DriveTypeIcons) {
    Icons f;
    struct Case {
        std::string path;
        launcher::DriveIcon menu;
        launcher::DriveIcon list;
    } const cases[] = {
        {f.at(f.docs / "gone.doc"), {false, 0}, {false, 1}}, // fixed disk
        {f.at(f.net / "gone.doc"), {true, 51}, {true, 5}},
        {f.at(f.net), {true, 51}, {true, 5}}, // the mount point itself
        {f.at(f.stick / "a" / "b.txt"), {true, 49}, {true, 3}},
        {f.at(f.cd / "setup.exe"), {true, 50}, {true, 4}},
        {f.at(f.ram / "scratch.txt"), {true, 52}, {true, 6}},
        {f.at(f.root / "network" / "x"), {false, 0}, {false, 1}}, // not under "net"
        {"docs/relative.doc", {false, 0}, {false, 1}},            // no root folder
        {"C:\\old\\file.doc", {false, 0}, {false, 1}},
        {"", {false, 0}, {false, 1}},
    };
    // Most of these files do not exist; the drive is judged from the path alone. The deepest mount
    // must win over "/", and only whole folder names count, so "network" does not lie under "net".
    for (const auto& c : cases) {
        EXPECT_EQ(launcher::driveTypeIcon(c.path, f.sources.volumes, f.sources.sysRoot), c.menu)
            << c.path;
        EXPECT_EQ(launcher::driveTypeListIcon(c.path, f.sources.volumes, f.sources.sysRoot), c.list)
            << c.path;
    }
}

TEST(IconRules, SetItemIconByLinkKind) {
    Icons f;
    const MenuIcon unchosen = MenuIcon::notChosen();
    // A short name for the function that makes a chosen icon, to keep the table readable.
    const auto image = MenuIcon::of;
    // "before" is the icon the item already has. It matters because most kinds overwrite it, while
    // a website with an unusable address leaves it as it is.
    struct Case {
        model::LinkKind kind;
        std::string target;
        MenuIcon before;
        MenuIcon expected;
    } const cases[] = {
        {model::LinkKind::File, f.at(f.docs / "missing.doc"), unchosen,
         image(0)}, // missing on a fixed disk
        {model::LinkKind::File, f.at(f.net / "missing.doc"), unchosen, image(51)},
        {model::LinkKind::File, f.at(f.stick / "a.txt"), unchosen, image(49)},
        {model::LinkKind::File, f.at(f.cd / "a.txt"), unchosen, image(50)},
        {model::LinkKind::File, f.at(f.ram / "a.txt"), unchosen, image(52)},
        {model::LinkKind::File, f.at(f.docs / "Report.DOC"), unchosen, image(58)},
        {model::LinkKind::File, f.at(f.docs / "Report.DOC"), image(58), image(58)},
        {model::LinkKind::File, f.at(f.docs / "blob.xyz"), image(12),
         image(0)}, // exists, but the desktop has no icon
        {model::LinkKind::File, f.at(f.docs), unchosen, image(0)}, // a folder is no file
        {model::LinkKind::File, "relative/x.doc", unchosen, image(0)},
        {model::LinkKind::Folder, f.at(f.docs), unchosen, image(4)},
        {model::LinkKind::Folder, f.at(f.docs / "Report.DOC"), unchosen, image(0)},
        {model::LinkKind::Folder, f.at(f.docs / "gone"), unchosen, image(0)},
        {model::LinkKind::Folder, f.at(f.net / "share"), unchosen, image(51)},
        {model::LinkKind::Website, f.at(f.docs / "page.htm"), unchosen, image(62)},
        {model::LinkKind::Website, f.at(f.net / "page.htm"), unchosen,
         image(51)}, // the drive before the address test
        {model::LinkKind::Website, "http://example.org/a.html", unchosen, image(5)},
        {model::LinkKind::Website, "www.example.org", image(3), image(5)},
        {model::LinkKind::Website, "just some words", unchosen, unchosen}, // keeps what it had
        {model::LinkKind::Website, "just some words", image(7), image(7)},
        {model::LinkKind::Email, "anna@example.org", unchosen, image(6)},
        {model::LinkKind::Email, "not an address", image(6), image(0)},
        {model::LinkKind::Undetermined, f.at(f.docs / "Report.DOC"), unchosen, image(0)},
        {model::LinkKind::Undetermined, "New links", image(53), image(0)},
    };
    // Each target goes through in the order the table relies on: a cached extension of an existing
    // file gives its picture, a special drive gives the drive's picture, and what is left falls
    // back to 0 or to the picture of its kind.
    for (const auto& c : cases) {
        LaunchMenuItem item = link(c.kind, c.target, c.before);
        launcher::setItemIcon(item, c.target, f.sources);
        EXPECT_EQ(item.icon, c.expected) << int(c.kind) << " " << c.target;
        EXPECT_EQ(item.caption, "link");
    }
    // A growing list would mean that some target took the way of a file with an icon of its own,
    // which appends an entry.
    EXPECT_EQ(f.imageList.count(), 98); // none of them needed an icon of its own
}

TEST(IconRules, SectionItemIconFollowsTheSectionTypeNotTheLinkKind) {
    Icons f;
    using model::SectionType;
    // One target used under several section types: it gets 58 among files and websites, 0 among
    // folders and nothing in an undetermined section.
    const std::string report = f.at(f.docs / "Report.DOC");
    const std::string tool = f.at(f.docs / "tool.exe");
    struct Case {
        SectionType type;
        model::LinkItem item;
        // Empty means that no index is given at all, as for dividers and types outside the four
        // handled here. Zero is a real index, used when the target does not suit the section.
        std::optional<int> expected;
    } const cases[] = {
        {SectionType::Files, {"Report", report, true}, 58},
        {SectionType::Files, {"Site", "http://example.org", true}, 0}, // no globe in a files list
        {SectionType::Files, {"Mail", "anna@example.org", true}, 0},
        {SectionType::Files, {"Docs", f.at(f.docs), true}, 0},
        {SectionType::Files, {"Stick", f.at(f.stick / "a.txt"), true}, 49},
        {SectionType::Folder, {"Docs", f.at(f.docs), true}, 4},
        {SectionType::Folder, {"Report", report, true}, 0},
        {SectionType::Folder, {"Share", f.at(f.net / "share"), false}, 51},
        {SectionType::Websites, {"Report", report, true}, 58},
        {SectionType::Websites, {"Site", "www.example.org", true}, 5},
        {SectionType::Websites, {"Words", "just some words", true}, 0},
        {SectionType::Email, {"Anna", "anna@example.org", true}, 6},
        {SectionType::Email, {"Site", "http://example.org", true}, 0},
        {SectionType::Undetermined, {"Report", report, true}, std::nullopt},
        {static_cast<SectionType>(9), {"Report", report, true}, std::nullopt},
        {SectionType::Files, model::makeDivider(), std::nullopt},
        {SectionType::Websites, model::makeDivider(), std::nullopt},
        // A renamed divider is an ordinary item whose link is "-".
        {SectionType::Files, {"Tools", "-", true}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(launcher::sectionItemIcon(c.type, c.item, f.sources), c.expected)
            << static_cast<int>(c.type) << " " << c.item.link;
    EXPECT_EQ(f.imageList.count(), 98);

    // A type without a cached icon gets one of its own at the end of the list.
    EXPECT_EQ(launcher::sectionItemIcon(SectionType::Files, {"Tool", tool, true}, f.sources), 98);
    // The tool was the first target in this test with an icon from the desktop, so its index is
    // the old count, 98, and the list grows by one.
    EXPECT_EQ(f.imageList.count(), 99);
}

TEST(IconRules, UncachedTypeAppendsACopyForEverySubmenuThatShowsIt) {
    Icons f;
    const std::string tool = f.at(f.docs / "tool.exe");
    LaunchMenuItem first;
    first.items = {link(model::LinkKind::File, tool)};
    // Copied before any icon is chosen, so the second submenu has to choose for itself.
    LaunchMenuItem second = first;

    launcher::fillSubmenuIcons(first, f.sources);
    EXPECT_EQ(first.items[0].icon, launcher::MenuIcon::of(98));
    launcher::fillSubmenuIcons(second, f.sources);
    EXPECT_EQ(second.items[0].icon, launcher::MenuIcon::of(99));

    ASSERT_EQ(f.imageList.count(), 100);
    // The provider is asked once for each submenu; the icon already fetched for the same file is
    // not looked up and used again.
    ASSERT_EQ(f.provider.answered.size(), 2u);
    EXPECT_EQ(*f.imageList.at(98), ImageEntry::desktop(f.provider.answered[0]));
    EXPECT_EQ(*f.imageList.at(99), ImageEntry::desktop(f.provider.answered[1]));

    // Opening a submenu again leaves chosen icons alone.
    launcher::fillSubmenuIcons(first, f.sources);
    EXPECT_EQ(f.imageList.count(), 100);
    // An icon that is already chosen causes neither a question to the provider nor a new entry, so
    // opening a submenu repeatedly does not make the list grow.
    EXPECT_EQ(f.provider.calls.size(), 2u);
}

// A caption of "-" alone would be taken for a divider. An item that has a real target gets blanks
// around it, while one whose target is also "-" stays a divider.
TEST(IconRules, DashCaptionIsKeptOnlyForADivider) {
    Icons f;
    struct Case {
        std::string caption;
        std::string target;
        std::string expected;
    } const cases[] = {
        {"-", f.at(f.docs / "Report.DOC"), " - "},
        {"-", "-", "-"},
        {"a-b", f.at(f.docs / "Report.DOC"), "a-b"},
    };
    for (const auto& c : cases) {
        LaunchMenuItem item = link(model::LinkKind::File, c.target);
        item.caption = c.caption;
        launcher::setItemIcon(item, c.target, f.sources);
        EXPECT_EQ(item.caption, c.expected) << c.caption << " " << c.target;
    }
}

TEST(IconRules, FillSubmenuIconsChoosesOnlyUnchosenIconsAndSkipsDividers) {
    Icons f;
    LaunchMenuItem divider;
    // A divider is recognized by both its caption and its target being "-"; the next item shares
    // only the caption.
    divider.caption = divider.fullCaption = divider.target = "-";
    LaunchMenuItem dashName = link(model::LinkKind::File, f.at(f.docs / "Report.DOC"));
    dashName.caption = dashName.fullCaption = "-";

    LaunchMenuItem submenu;
    submenu.items = {link(model::LinkKind::File, f.at(f.docs / "Report.DOC")), divider, dashName,
                     link(model::LinkKind::Website, "just some words"),
                     link(model::LinkKind::Email, "anna@example.org",
                          MenuIcon::of(3))}; // chosen before, even if wrong

    launcher::fillSubmenuIcons(submenu, f.sources);

    std::vector<int> images;
    // The -1 is this test's own mark for an icon not chosen. The expected list reads: cached doc,
    // divider left out, cached doc in spite of its caption, website without a usable address, and
    // the earlier choice of 3.
    for (const auto& item : submenu.items)
        images.push_back(item.icon.chosen() ? item.icon.image : -1);
    EXPECT_EQ(images, (std::vector<int>{58, -1, 58, -1, 3}));
    EXPECT_EQ(submenu.items[1].caption, "-");
    EXPECT_EQ(submenu.items[2].caption, " - ");
}

// The disk is asked off the window's thread; what changed in the submenu meanwhile decides
// which answers are taken.
TEST(IconRules, AnswersOfTheDiskGoOnlyToTheEntriesThatAsked) {
    Icons f;
    const std::string tool = f.at(f.docs / "tool.exe");
    const std::string report = f.at(f.docs / "Report.DOC");
    LaunchMenuItem asked;
    asked.items = {link(model::LinkKind::File, tool), link(model::LinkKind::File, report),
                   link(model::LinkKind::Folder, f.docs.string()),
                   link(model::LinkKind::File, report)};
    // Gathers the entries that still need an icon. This and the next step leave the submenu as it
    // is, so the submenu can change before the answers are taken.
    const std::vector<launcher::PendingIcon> pending = launcher::pendingSubmenuIcons(asked);
    ASSERT_EQ(pending.size(), 4u);
    // Each decision answers the pending entry at the same position. The file check is done here,
    // but fetching a file's own icon is only noted down, because that needs the provider and the
    // image list.
    const std::vector<launcher::IconDecision> decisions =
        launcher::decideIcons(pending, f.sources.volumes, f.sources.sysRoot);
    // Nothing is added to the list or asked of the provider before the answers are taken.
    ASSERT_EQ(decisions.size(), 4u);
    // A path in this field means that the icon has yet to be fetched for that file when the
    // answers are taken; a cached picture comes as a finished icon with the field empty.
    EXPECT_EQ(decisions[0].ownIconOf, tool);
    EXPECT_EQ(decisions[1], (launcher::IconDecision{MenuIcon::of(58), {}}));
    EXPECT_EQ(f.imageList.count(), 98);
    EXPECT_TRUE(f.provider.calls.empty());

    // Meanwhile the second entry got another target, the third its icon, the fourth went.
    LaunchMenuItem now = asked;
    // The answer waiting for this entry is the doc picture. Its target is now the tool, so taking
    // that answer would show the wrong picture; the entry must stay unchosen.
    now.items[1].target = tool;
    now.items[2].icon = MenuIcon::of(40);
    // The pending list still names a fourth entry, so taking the answers must cope with a position
    // past the end.
    now.items.pop_back();
    launcher::takeSubmenuIcons(now, pending, decisions, f.imageList, f.provider);
    EXPECT_EQ(now.items[0].icon, MenuIcon::of(98));
    EXPECT_FALSE(now.items[1].icon.chosen());
    EXPECT_EQ(now.items[2].icon, MenuIcon::of(40));
    // Only the first entry fetched an icon of its own, so the list grew by one and the dropped
    // answers left nothing behind.
    EXPECT_EQ(f.imageList.count(), 99);

    // Taken in step, the answers give what the choice on the spot gives.
    LaunchMenuItem onTheSpot = asked;
    launcher::fillSubmenuIcons(onTheSpot, f.sources);
    launcher::takeSubmenuIcons(asked, pending, decisions, f.imageList, f.provider);
    // Starts at 1 because entry 0 is the tool: each of the two ways appends its own copy, so the
    // indexes differ by design.
    for (std::size_t i = 1; i < asked.items.size(); ++i)
        EXPECT_EQ(asked.items[i].icon, onTheSpot.items[i].icon) << i;
}

// Deletes entries until keep are left or the budget is used up. With 100 ms per reading and 1500
// ms to spend, 15 deletions bring 300 down to 285, so the number of clock readings per deletion is
// part of what is tested. A keep below zero empties the list, and a list already shorter than keep
// stays as it is.
TEST(IconRules, TrimImageListStopsAtKeepOrWhenTheBudgetIsSpent) {
    using std::chrono::milliseconds;
    struct Case {
        int size;
        int keep;
        milliseconds budget;
        milliseconds tick;
        int expected;
    } const cases[] = {
        {150, 99, milliseconds(1500), milliseconds(0), 99},    // time stands still
        {300, 99, milliseconds(1500), milliseconds(100), 285}, // 15 deletions fit the budget
        {150, 99, milliseconds(0), milliseconds(1), 150},      // no time at all
        {99, 99, milliseconds(1500), milliseconds(0), 99},
        {60, 99, milliseconds(1500), milliseconds(0), 60},
        {10, -5, milliseconds(1500), milliseconds(0), 0},
    };
    for (const auto& c : cases) {
        ImageList list;
        // Each entry carries its own position, so after trimming the last one must be count - 1;
        // deleting from the front would leave a higher number there.
        for (int i = 0; i < c.size; ++i)
            list.add(ImageEntry::desktop(i));
        TickingClock clock(c.tick);
        const int deleted = launcher::trimImageList(list, c.keep, c.budget, clock);
        EXPECT_EQ(list.count(), c.expected) << c.size << " " << c.keep;
        // The return value is the number of entries deleted, which is 0 when nothing had to go or
        // no time was allowed.
        EXPECT_EQ(deleted, c.size - c.expected);
        // Always from the end.
        if (list.count() > 0) {
            EXPECT_EQ(*list.at(list.count() - 1), ImageEntry::desktop(list.count() - 1));
        }
    }
}

} // namespace icon_rules_test
} // namespace
