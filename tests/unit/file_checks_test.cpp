#include "core/model/file_checks.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace file_checks_test {

using namespace varnimo;
using namespace varnimo::model;
using fakes::TempFolder;
namespace fs = std::filesystem;

TEST(FileChecks, ExtractCommandExe) {
    TempFolder dir;
    const std::string plain = (dir.path() / "browser").string();
    const std::string blanks = (dir.path() / "My Browser" / "run browser").string();
    fakes::writeTestFile(plain);
    fakes::writeTestFile(blanks);

    struct Case {
        std::string command, result;
    } const cases[] = {
        {plain, plain},
        {blanks, blanks}, // the whole command names a file
        {"", ""},
        {"\"" + blanks + "\" %1", blanks},
        {"\"  " + plain + " \" -x", plain},              // trimmed
        {"\"/no/such/program\" %1", "/no/such/program"}, // a quoted name is taken as written
        {"'" + blanks + "' --new", blanks},
        {"\"" + plain + " --x", ""}, // the quote is never closed
        {plain + " --new-window %u", plain},
        {blanks + " %u", blanks},      // cut after the last blank
        {blanks + " --a --b", blanks}, // found by the growing prefix
        {"/no/such/program --x", ""},
        {"C:\\Program Files\\Browser\\browser.exe -url %1", ""},
        {dir.path().string() + " x", ""}, // a folder is no program
    };
    for (const auto& c : cases)
        EXPECT_EQ(extractCommandExe(c.command), c.result) << c.command;
}

TEST(FileChecks, ListDriveRootsStartsWithTheRootFolder) {
    const auto roots = listDriveRoots();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), "/");
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_TRUE(fs::is_directory(roots[i])) << roots[i];
        for (std::size_t j = i + 1; j < roots.size(); ++j)
            EXPECT_NE(roots[i], roots[j]);
    }
}

} // namespace file_checks_test
} // namespace
