#include "core/capture/file_search.h"
#include "core/storage/atomic_file.h"
#include "support/fake_services.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace varnimo;
namespace fs = std::filesystem;

namespace {
void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    ASSERT_FALSE(storage::writeFileAtomically(p, ""));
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
    fs::create_directory_symlink(b, a / "loop"); // links are not followed

    std::vector<std::string> found =
        capture::searchAllDrives(fake.services, "/old/place/links.html", {a.string(), b.string()});
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{(a / "deep/er/links.html").string(),
                                               (a / "docs/links.html").string(),
                                               (b / "links.html").string()}));
    ASSERT_FALSE(fake.dialogs.shown.empty());
    EXPECT_EQ(fake.dialogs.shown[0].kind, "SearchProgress");
    EXPECT_EQ(fake.dialogs.shown[0].caption, "Search (links.html)");
    ASSERT_EQ(fake.dialogs.progressCaptions.size(), 2u);
    EXPECT_EQ(fake.dialogs.progressCaptions[1],
              "Search (links.html), Scan: " + b.string() + ", Total: 2");
    EXPECT_GT(fake.pump.count, 0);
}

TEST(SearchAllDrives, WildcardsKeepTheirMeaningAndWindowsPathsWork) {
    fakes::FakeServices fake;
    const fs::path a = fake.folder.path() / "a";
    touch(a / "one.txt");
    touch(a / "two.txt");
    touch(a / "three.doc");
    auto found = capture::searchAllDrives(fake.services, "C:\\Lists\\*.txt", {a.string()});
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
    auto found = capture::searchAllDrives(fake.services, "x.txt", {a.string(), b.string()});
    EXPECT_LT(found.size(), 5u);
    // No further root is searched after a stop.
    EXPECT_EQ(std::count(found.begin(), found.end(), (b / "x.txt").string()), 0);
    EXPECT_EQ(fake.dialogs.progressCaptions.size(), 1u);
}

TEST(SearchAllDrives, NoRootsFindNothingAndShowNothing) {
    fakes::FakeServices fake;
    EXPECT_TRUE(capture::searchAllDrives(fake.services, "x.txt", {}).empty());
    EXPECT_TRUE(fake.dialogs.shown.empty());
}
