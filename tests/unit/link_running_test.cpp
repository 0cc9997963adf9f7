#include "core/model/link_running.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace link_running_test {

using namespace varnimo;
using namespace varnimo::model;
using fakes::FakeServices;
using fakes::TempFolder;
using platform::ShellResult;
namespace fs = std::filesystem;

TEST(LinkRunning, RunFileHandsExistingFilesToTheShell) {
    struct Case {
        ShellResult shell;
        bool result;
        std::vector<std::string> errors;
    } const cases[] = {
        {ShellResult::Started, true, {}},
        {ShellResult::Refused, false, {}},
        {ShellResult::Error, false, {"Program can not execute this action."}},
    };
    for (const auto& c : cases) {
        FakeServices fake;
        const std::string file = (fake.folder.path() / "report one.pdf").string();
        fakes::writeTestFile(file);
        fake.shell.result = c.shell;
        EXPECT_EQ(runFile(fake.services, file, true), c.result);
        ASSERT_EQ(fake.shell.calls.size(), 1u);
        EXPECT_EQ(fake.shell.calls[0].what, "openPath");
        EXPECT_EQ(fake.shell.calls[0].target, file);
        EXPECT_EQ(fake.dialogs.errors(), c.errors);
    }
}

TEST(LinkRunning, RunFileOfAMissingFileReportsOnlyWhenAsked) {
    FakeServices fake;
    const std::string missing = (fake.folder.path() / "gone.txt").string();
    EXPECT_FALSE(runFile(fake.services, missing, false));
    EXPECT_TRUE(fake.dialogs.shown.empty());
    EXPECT_FALSE(runFile(fake.services, missing, true));
    EXPECT_FALSE(runFile(fake.services, fake.folder.path().string(), true)); // a folder
    EXPECT_EQ(fake.dialogs.errors(),
              (std::vector<std::string>{"File not exists.", "File not exists."}));
    EXPECT_TRUE(fake.shell.calls.empty());
}

TEST(LinkRunning, OpenFolder) {
    struct Case {
        ShellResult shell;
        bool result;
        std::vector<std::string> errors;
    } const cases[] = {
        {ShellResult::Started, true, {}},
        {ShellResult::Refused, true, {}}, // whatever the handler says
        {ShellResult::Error, false, {"Program can not execute this action."}},
    };
    for (const auto& c : cases) {
        FakeServices fake;
        fake.shell.result = c.shell;
        const std::string folder = fake.folder.path().string();
        EXPECT_EQ(openFolder(fake.services, folder), c.result);
        ASSERT_EQ(fake.shell.calls.size(), 1u);
        EXPECT_EQ(fake.shell.calls[0].what, "openPath");
        EXPECT_EQ(fake.shell.calls[0].target, folder);
        EXPECT_EQ(fake.dialogs.errors(), c.errors);
    }

    FakeServices fake;
    fakes::writeTestFile(fake.folder.path() / "file.txt");
    EXPECT_FALSE(openFolder(fake.services, (fake.folder.path() / "absent").string()));
    EXPECT_FALSE(openFolder(fake.services, (fake.folder.path() / "file.txt").string()));
    EXPECT_EQ(fake.dialogs.errors(),
              (std::vector<std::string>{"Directory not exists.", "Directory not exists."}));
    EXPECT_TRUE(fake.shell.calls.empty());
}

TEST(LinkRunning, GetDefaultBrowser) {
    TempFolder dir;
    const std::string firefox = (dir.path() / "firefox").string();
    fakes::writeTestFile(firefox);
    struct Case {
        std::string command;
        std::uint8_t kind;
        std::string path;
    } const cases[] = {
        {"", 0, ""},
        {"\"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\" -nohome", 1,
         "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"},
        {firefox + " %u", 2, firefox},
        {"/no/such/browser %u", 2, ""},
    };
    for (const auto& c : cases) {
        fakes::RecordingShell shell;
        shell.browserCommand = c.command;
        const DefaultBrowser info = getDefaultBrowser(shell);
        EXPECT_EQ(info.kind, c.kind) << c.command;
        EXPECT_EQ(info.path, c.path) << c.command;
    }
}

TEST(LinkRunning, OpenWebsiteGoesToTheBrowserOrTheDefaultHandler) {
    TempFolder dir;
    const std::string browser = (dir.path() / "browser").string();
    fakes::writeTestFile(browser);
    const std::string ie = "\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" %1";

    struct Case {
        std::string browserCommand;
        std::string address;
        std::string what;
        std::string target;
        std::vector<std::string> args;
    } const cases[] = {
        {"\"" + browser + "\" %u",
         "www.example.org",
         "startProgram",
         browser,
         {"http://www.example.org"}},
        {ie, "www.example.org", "openUrl", "http://www.example.org", {}},
        // No browser known, or none found on disk: the desktop's handler gets the address.
        {"", "www.example.org", "openUrl", "http://www.example.org", {}},
        {"/no/such/browser %u",
         "https://example.org/a?b=1",
         "openUrl",
         "https://example.org/a?b=1",
         {}},
        {"", "ftp://ftp.example.org/pub", "openUrl", "ftp://ftp.example.org/pub", {}},
        {"", "localhost:8080/app", "openUrl", "http://localhost:8080/app", {}},
        {"",
         "/home/anna/www.site/gone.html",
         "openUrl",
         "file:///home/anna/www.site/gone.html",
         {}},
    };
    for (const auto& c : cases) {
        FakeServices fake;
        fake.shell.browserCommand = c.browserCommand;
        openWebsite(fake.services, c.address);
        ASSERT_EQ(fake.shell.calls.size(), 1u) << c.address;
        EXPECT_EQ(fake.shell.calls[0].what, c.what) << c.address;
        EXPECT_EQ(fake.shell.calls[0].target, c.target) << c.address;
        EXPECT_EQ(fake.shell.calls[0].args, c.args) << c.address;
        EXPECT_TRUE(fake.dialogs.shown.empty());
    }
}

TEST(LinkRunning, OpenWebsiteOfALocalFileRunsIt) {
    FakeServices fake;
    const std::string page = (fake.folder.path() / "www.site" / "index.html").string();
    fakes::writeTestFile(page);
    fake.shell.browserCommand = "/usr/bin/firefox %u";
    openWebsite(fake.services, page);
    ASSERT_EQ(fake.shell.calls.size(), 1u);
    EXPECT_EQ(fake.shell.calls[0].what, "openPath");
    EXPECT_EQ(fake.shell.calls[0].target, page);
}

TEST(LinkRunning, WebAndMailFailuresReportOnlyABrokenDesktop) {
    TempFolder dir;
    const std::string browser = (dir.path() / "browser").string();
    fakes::writeTestFile(browser);
    for (const ShellResult result : {ShellResult::Refused, ShellResult::Error}) {
        const std::vector<std::string> expected =
            result == ShellResult::Error
                ? std::vector<std::string>{"Program can not execute this action."}
                : std::vector<std::string>{};
        for (const std::string& command : {std::string(), browser + " %u"}) {
            FakeServices fake;
            fake.shell.result = result;
            fake.shell.browserCommand = command;
            openWebsite(fake.services, "http://example.org");
            EXPECT_EQ(fake.dialogs.errors(), expected) << command;
        }

        FakeServices fake;
        fake.shell.result = result;
        sendMailTo(fake.services, "anna@example.org");
        ASSERT_EQ(fake.shell.calls.size(), 1u);
        EXPECT_EQ(fake.shell.calls[0].what, "openUrl");
        EXPECT_EQ(fake.shell.calls[0].target, "mailto:anna@example.org");
        EXPECT_EQ(fake.dialogs.errors(), expected);

        FakeServices direct;
        direct.shell.result = result;
        EXPECT_FALSE(openInBrowser(direct.services, "http://example.org", browser));
        EXPECT_FALSE(navigateWithHlink(direct.services, "www.example.org"));
        EXPECT_EQ(direct.dialogs.errors().size(), 2 * expected.size());
    }
}

TEST(LinkRunning, OpenInBrowserWithoutABrowserDoesNothing) {
    FakeServices fake;
    EXPECT_FALSE(openInBrowser(fake.services, "http://example.org", ""));
    EXPECT_TRUE(fake.shell.calls.empty());
    EXPECT_TRUE(fake.dialogs.shown.empty());

    EXPECT_TRUE(openInBrowser(fake.services, "http://example.org", "/opt/browser"));
    ASSERT_EQ(fake.shell.calls.size(), 1u);
    EXPECT_EQ(fake.shell.calls[0].what, "startProgram");
    EXPECT_EQ(fake.shell.calls[0].target, "/opt/browser");
    EXPECT_EQ(fake.shell.calls[0].args, std::vector<std::string>{"http://example.org"});
}

} // namespace link_running_test
} // namespace
