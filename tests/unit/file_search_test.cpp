/*
 * Tests the file search at two levels against real files in a temporary folder. The first tests go
 * through searchAllDrives with fake services: searchEnded starts a search over a list of roots,
 * checks that the end callback came, and returns the paths found, while the fake dialogs and clock
 * record progress or force a stop. The later tests drive FileSearch directly, setting its folder,
 * masks and callbacks before run() and reading results afterwards. Directory order is not fixed,
 * so lists are sorted before they are compared.
 */
#include "core/capture/file_search.h"
#include "core/storage/atomic_file.h"
#include "support/fake_services.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {
namespace file_search_test {

using namespace varnimo;
namespace fs = std::filesystem;

namespace {
// The assertion needs a void function, and its failure leaves only this helper, not the calling
// test. A true result from the write counts as an error.
void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    ASSERT_FALSE(storage::writeFileAtomically(p, ""));
}

// The search's result as its end delivers it.
std::vector<std::string> searchEnded(fakes::FakeServices& fake, const std::string& path,
                                     const std::vector<std::string>& roots) {
    // The optional tells a search that ended with no hits from one whose callback was not called.
    // The callback writes to this local by reference, so it has to run before searchAllDrives
    // returns.
    std::optional<std::vector<std::string>> found;
    capture::searchAllDrives(fake.services, path, roots, [&found](std::vector<std::string> paths) {
        found = std::move(paths);
    });
    // An EXPECT, because an ASSERT does not compile in a function that returns a value.
    EXPECT_TRUE(found.has_value()) << "the search never ended";
    return found.value_or(std::vector<std::string>{});
}
} // namespace

TEST(SearchAllDrives, FindsTheFileNameOnEveryRootWithProgress) {
    fakes::FakeServices fake;
    const fs::path a = fake.folder.path() / "a";
    const fs::path b = fake.folder.path() / "b";
    touch(a / "docs" / "links.html");
    touch(a / "deep" / "er" / "links.html");
    touch(a / "deep" / "links.html.bak");
    touch(b / "links.html");
    // If links were followed, b's file would turn up a second time as a/loop/links.html and the
    // list of three below would not match.
    fs::create_directory_symlink(b, a / "loop"); // links are not followed

    // The folder part of the old path plays no role: only links.html is looked for, under the
    // given roots.
    std::vector<std::string> found =
        searchEnded(fake, "/old/place/links.html", {a.string(), b.string()});
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{(a / "deep/er/links.html").string(),
                                               (a / "docs/links.html").string(),
                                               (b / "links.html").string()}));
    ASSERT_FALSE(fake.dialogs.shown.empty());
    EXPECT_EQ(fake.dialogs.shown[0].kind, "SearchProgress");
    EXPECT_EQ(fake.dialogs.shown[0].caption, "Search (links.html)");
    ASSERT_EQ(fake.dialogs.progressCaptions.size(), 2u);
    // The second caption belongs to the second root. Its total of 2 counts the hits already made
    // under a, so the total runs on across roots.
    EXPECT_EQ(fake.dialogs.progressCaptions[1],
              "Search (links.html), Scan: " + b.string() + ", Total: 2");
    EXPECT_GT(fake.jobs.count, 0);
}

TEST(SearchAllDrives, WildcardsKeepTheirMeaningAndWindowsPathsWork) {
    fakes::FakeServices fake;
    const fs::path a = fake.folder.path() / "a";
    touch(a / "one.txt");
    touch(a / "two.txt");
    touch(a / "three.doc");
    // The backslashes must be taken as separators even where the system uses slashes. What remains
    // is the mask *.txt, which fits one.txt and two.txt but not three.doc.
    auto found = searchEnded(fake, "C:\\Lists\\*.txt", {a.string()});
    EXPECT_EQ(found.size(), 2u);
}

TEST(SearchAllDrives, ClosingTheProgressWindowStopsTheSearch) {
    fakes::FakeServices fake;
    const fs::path a = fake.folder.path() / "a";
    const fs::path b = fake.folder.path() / "b";
    for (int i = 0; i < 5; ++i)
        touch(a / ("d" + std::to_string(i)) / "x.txt");
    touch(b / "x.txt");
    fake.dialogs.stopAfterFolders = 2;
    fake.clock.tick = capture::FileSearch::kFrameInterval; // every entry a frame of its own
    auto found = searchEnded(fake, "x.txt", {a.string(), b.string()});
    // Only an upper bound is checked, since how many of the five files turn up before the stop
    // depends on the directory order.
    EXPECT_LT(found.size(), 5u);
    // No further root is searched after a stop.
    EXPECT_EQ(std::count(found.begin(), found.end(), (b / "x.txt").string()), 0);
    // One caption per root begun, so a single one shows that b was not even announced.
    EXPECT_EQ(fake.dialogs.progressCaptions.size(), 1u);
}

// The end callback must still come when there is nothing to search, because searchEnded fails
// without it; only the progress window is left out.
TEST(SearchAllDrives, NoRootsFindNothingAndShowNothing) {
    fakes::FakeServices fake;
    EXPECT_TRUE(searchEnded(fake, "x.txt", {}).empty());
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

namespace {

using capture::FileSearch;

// Moves on by a millisecond every time it is asked.
class TickingClock : public platform::Clock {
public:
    std::chrono::system_clock::time_point now() const override {
        // The step comes before the return, so the first answer is already one millisecond past
        // the start value. The member is mutable because now() is const.
        m_time += std::chrono::milliseconds(1);
        return m_time;
    }

private:
    mutable std::chrono::system_clock::time_point m_time{};
};

// Cuts by length without comparing, so each path must really begin with base. As base has no
// closing slash, the results keep their leading one, such as "/a.txt".
std::vector<std::string> relative(const std::vector<std::string>& paths, const fs::path& base) {
    std::vector<std::string> out;
    for (const std::string& p : paths)
        out.push_back(p.substr(base.string().size()));
    return out;
}

} // namespace

// A separator always leaves a mask on both sides, even an empty one: "," gives two empty masks and
// "*.txt;" a second, empty one. Only an empty text gives no mask at all. Blanks around a mask are
// dropped.
TEST(FileSearch, MaskTextsAreCutAtCommasAndSemicolons) {
    struct Case {
        const char* text;
        std::vector<std::string> masks;
    } const cases[] = {
        {"*.txt;", {"*.txt", ""}},
        {" *.pdf , *.txt;a?c ", {"*.pdf", "*.txt", "a?c"}},
        {",", {"", ""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSearch::maskList(c.text), c.masks) << c.text;
}

// A question mark stands for one character, not one byte: ж takes two bytes in UTF-8 and still
// fits a single "?". In "aaab" against "*a?b" the star must first try nothing, fail at the third
// a, and then take one a. "mississippi" needs the same stepping back before "sip" fits.
TEST(FileSearch, WildcardsMatchIgnoringLetterCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } const cases[] = {
        {"Report.TXT", "*.txt", true},
        {"report.txt", "REPORT.TXT", true},
        {"report.txt.bak", "*.txt", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abc", "a**c", true},
        {"abc", "a*b*c*", true},
        {"x", "**", true},
        {"", "*", true},
        {"", "a", false},
        {"a", "", false},
        {"Привет.doc", "п*.DOC", true},
        {"ж.txt", "?.txt", true},
        {"жж.txt", "?.txt", false},
        {"aaab", "*a?b", true},
        {"mississippi", "*sip*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSearch::matches(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(FileSearch, FilesMatchingTwoMasksAreReportedTwice) {
    fakes::FakeServices fake;
    const fs::path root = fake.folder.path() / "tree";
    touch(root / "a.txt");
    touch(root / "b.doc");
    touch(root / "sub" / "c.TXT");
    fs::create_directories(root / "empty.txt"); // a folder is no file
    FileSearch search(fake.clock);
    search.firstFolder = root.string();
    // a.txt and c.TXT fit both masks and b.doc only the second, which makes 2 + 2 + 1 = 5 results.
    search.masks = "*.txt,*.*";
    std::vector<std::string> folders;
    std::vector<std::string> reported;
    search.onFolder = [&](const std::string& f) { folders.push_back(f); };
    search.onFound = [&](const std::string& p) { reported.push_back(p); };
    search.run();
    std::vector<std::string> found = relative(search.results, root);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
              (std::vector<std::string>{"/a.txt", "/a.txt", "/b.doc", "/sub/c.TXT", "/sub/c.TXT"}));
    // Compared unsorted: onFound must be called once per result, in the order in which results
    // grows.
    EXPECT_EQ(reported, search.results);
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(relative(folders, root), (std::vector<std::string>{"/", "/empty.txt/", "/sub/"}));

    // Without subfolders only the first folder; a second search appends.
    search.subfolders = false;
    // Only a.txt lies directly in the root, so this run adds one path to the five kept from the
    // first: 6.
    search.masks = "*.txt";
    search.run();
    EXPECT_EQ(search.results.size(), 6u);
    EXPECT_EQ(search.results.back(), (root / "a.txt").string());
}

TEST(FileSearch, FolderMasksAreMatchedAgainstWholePaths) {
    fakes::FakeServices fake;
    const fs::path root = fake.folder.path() / "tree";
    fs::create_directories(root / "Music" / "Jazz");
    fs::create_directories(root / "docs" / "music");
    FileSearch search(fake.clock);
    search.kind = FileSearch::Kind::Folders;
    search.firstFolder = root.string();
    // Folder paths are tested with their closing slash, so the mask needs one too. The star
    // reaches across slashes, and Music/Jazz is left out because its path does not end in music/.
    search.masks = "*/music/";
    search.run();
    std::vector<std::string> found = relative(search.results, root);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"/Music/", "/docs/music/"}));

    // Without subfolders only the first folder itself is tested.
    search.results.clear();
    search.subfolders = false;
    search.firstFolder = (root / "Music").string();
    search.run();
    EXPECT_EQ(relative(search.results, root), std::vector<std::string>{"/Music/"});
}

TEST(FileSearch, AStopEndsTheSearchAndAMissingFolderIsOnlyReported) {
    fakes::FakeServices fake;
    const fs::path root = fake.folder.path() / "tree";
    for (int i = 0; i < 10; ++i)
        touch(root / ("d" + std::to_string(i)) / "x.txt");
    FileSearch search(fake.clock);
    search.firstFolder = root.string();
    search.masks = "x.txt";
    // Stopping from inside the callback keeps the hit that caused it but lets no further one in,
    // hence 1 result out of 10 files.
    search.onFound = [&search](const std::string&) { search.stop(); };
    search.run();
    EXPECT_EQ(search.results.size(), 1u);
    EXPECT_TRUE(search.stopped());

    std::vector<std::string> folders;
    search.onFound = nullptr;
    search.onFolder = [&](const std::string& f) { folders.push_back(f); };
    search.firstFolder = (root / "missing").string();
    search.run();
    // A new run clears the stop left by the one before; otherwise a FileSearch could not be used
    // again.
    EXPECT_FALSE(search.stopped());
    // The folder is passed to onFolder even though it does not exist, and the run then ends
    // without adding a result or dropping the earlier one.
    EXPECT_EQ(folders, std::vector<std::string>{(root / "missing").string() + "/"});
    EXPECT_EQ(search.results.size(), 1u);
}

TEST(FileSearch, ProgressIsPassedOnAtMostOnceAFrame) {
    fakes::FakeServices fake;
    const fs::path root = fake.folder.path() / "tree";
    for (int i = 0; i < 200; ++i)
        touch(root / ("f" + std::to_string(i) + ".txt"));
    TickingClock clock; // a millisecond per entry
    FileSearch search(clock);
    search.firstFolder = root.string();
    search.masks = "*.txt";
    int frames = 0;
    search.onFrame = [&frames] { ++frames; };
    search.run();
    EXPECT_EQ(search.results.size(), 200u);
    // 200 entries at one millisecond each make about 200 ms, and 200 / 16 is 12 in whole numbers.
    // The upper bound of 14 leaves room for a few readings of the clock besides those per entry.
    EXPECT_GE(frames, 200 / 16);
    EXPECT_LE(frames, 200 / 16 + 2);
}

} // namespace file_search_test
} // namespace
