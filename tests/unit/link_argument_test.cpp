/*
 * Checks how a link's kind and text become the argument handed to another program, or a refusal
 * with its reason. Three tests call linkArgument directly on tables of cases: addresses, refusals,
 * then files and folders. The last sends links through the functions that open, mail or launch
 * them and reads the outcome from the fake shell and the fake dialogs. The two tests that use
 * relative names move the process into a temporary folder and go back at their end.
 */
#include "core/launcher/run_menu_item.h"
#include "core/model/link_argument.h"
#include "core/model/link_running.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace link_argument_test {

using namespace varnimo;
using namespace varnimo::model;
using enum varnimo::model::LinkKind;
using fakes::FakeServices;
namespace fs = std::filesystem;

namespace {

// What another program may be given for a link: an address with a scheme, or an absolute path.
bool qualified(const std::string& argument) {
    // The empty test must come first, since front() has no defined result on an empty string. An
    // empty argument thus counts as unqualified.
    return !argument.empty() && (argument.front() == '/' || hasScheme(argument));
}

} // namespace

TEST(LinkArgument, WebsitesAndMailBecomeQualifiedAddresses) {
    struct Case {
        LinkKind kind;
        std::string link;
        std::string argument;
    } const cases[] = {
        {Website, "www.example.org", "http://www.example.org"},
        {Website, "  www.example.org/a b  ", "http://www.example.org/a b"},
        {Website, "https://example.org/a?b=1#c", "https://example.org/a?b=1#c"},
        {Website, "HTTP://Example.org", "HTTP://Example.org"},
        {Website, "localhost:8080/app", "http://localhost:8080/app"},
        {Website, "user@example.org:21/pub", "http://user@example.org:21/pub"},
        {Website, "http://[::1]:8080/", "http://[::1]:8080/"},
        {Website, "ftp.example.org", "http://ftp.example.org"},
        {Website, "/home/anna/www.site/page.html", "file:///home/anna/www.site/page.html"},
        {Website, "file:///home/anna/page.html", "file:///home/anna/page.html"},
        // A search system's address with the text appended as typed.
        {Website, "https://duckduckgo.com/?q=two words", "https://duckduckgo.com/?q=two words"},
        // An option-like text after the host is part of the address, not an option.
        {Website, "www.example.org --new-window", "http://www.example.org --new-window"},
        {Email, "anna@example.org", "mailto:anna@example.org"},
        {Email, "mailto:anna@example.org", "mailto:anna@example.org"},
        {Email, "MAILTO:anna@example.org", "MAILTO:anna@example.org"},
    };
    for (const auto& c : cases) {
        const LinkArgument a = linkArgument(c.kind, c.link);
        EXPECT_FALSE(a.refused()) << c.link << ": " << a.refusal;
        EXPECT_EQ(a.argument, c.argument) << c.link;
    }
}

TEST(LinkArgument, LinksThatCouldBecomeOptionsAreRefusedByName) {
    struct Case {
        LinkKind kind;
        std::string link;
        std::string reason;
        // Text the message must contain, with control characters written out: a zero byte shows as
        // \x00, an empty link as []. The link with the zero byte is built with its length, 11,
        // because a plain literal would end at that byte.
        std::string shownAs;
    } const cases[] = {
        {Website, "--renderer-cmd-prefix=/bin/sh -c touch${IFS}/tmp/x www.example.com",
         "it starts with \"-\"", "--renderer-cmd-prefix=/bin/sh -c touch${IFS}/tmp/x"},
        {Website, "-h www.example.org", "it starts with \"-\"", "-h www.example.org"},
        {Website, " --new-window www.example.org", "it starts with \"-\"", "--new-window"},
        {Website, "www.example.org\n--new-window", "it holds a line break or a control character",
         "www.example.org\\n--new-window"},
        {Website, "http://example.org/\r\nx", "it holds a line break or a control character",
         "http://example.org/\\r\\nx"},
        {Website, std::string("www.a\0b.org", 11), "control character", "www.a\\x00b.org"},
        {Website, "www.example.org\tx", "control character", "www.example.org\\tx"},
        {Website, "http://", "it names no host", "http://"},
        {Website, "https:///path", "it names no host", "https:///path"},
        {Website, "http://user@:80/x", "it names no host", "http://user@:80/x"},
        {Website, "?q=www.x", "it names no host", "?q=www.x"},
        {Website, "", "it is empty", "[]"},
        {Email, "-oProxyCommand=x@example.org", "it starts with \"-\"", "-oProxyCommand"},
        {Email, "anna@example.org\nBcc: eve@example.org", "line break", "\\nBcc:"},
        {Undetermined, "www.example.org", "its kind is not known", "www.example.org"},
    };
    for (const auto& c : cases) {
        const LinkArgument a = linkArgument(c.kind, c.link);
        EXPECT_TRUE(a.refused()) << c.link;
        EXPECT_TRUE(a.argument.empty()) << c.link;
        EXPECT_NE(a.refusal.find(c.reason), std::string::npos) << a.refusal;
        EXPECT_NE(a.refusal.find(c.shownAs), std::string::npos) << a.refusal;
        // The message keeps its own lines: the link's control characters are written out.
        EXPECT_EQ(a.refusal.find_first_of("\n\r\t"), std::string::npos) << a.refusal;
    }
}

// None of these files is created, so a path need not exist to be accepted. "-rf" gets the current
// folder in front and can no longer be read as an option; a path that is absolute already keeps
// its text, final slash included.
TEST(LinkArgument, FilesAndFoldersBecomeAbsolutePaths) {
    FakeServices fake;
    const fs::path here = fs::current_path();
    fs::current_path(fake.folder.path());
    // Read back after the change rather than taken from the folder object, because the system may
    // report the same directory in another spelling, for example with symbolic links resolved.
    const std::string base = fs::current_path().string();
    struct Case {
        LinkKind kind;
        std::string link;
        std::string argument;
    } const cases[] = {
        {File, "-rf", base + "/-rf"},
        {File, "--help.txt", base + "/--help.txt"},
        {Folder, "-d", base + "/-d"},
        {File, "/srv/a\nb.txt", "/srv/a\nb.txt"}, // a file system allows line breaks
        {Folder, "/srv/music/", "/srv/music/"},
    };
    for (const auto& c : cases) {
        const LinkArgument a = linkArgument(c.kind, c.link);
        EXPECT_FALSE(a.refused()) << c.link;
        EXPECT_EQ(a.argument, c.argument) << c.link;
    }
    // The current directory belongs to the whole process, so without this step later tests would
    // run in the temporary folder.
    fs::current_path(here);
}

// Every way a link is run goes through the same rule: a hostile link reaches no program and the
// user is told which link it was; a good one reaches it qualified.
TEST(LinkArgument, EveryRunOfALinkHandsOverOnlyQualifiedArguments) {
    // This instance supplies the folder. Each run of a link below gets a fresh FakeServices, so
    // its calls and errors are counted from zero.
    FakeServices fake;
    const fs::path here = fs::current_path();
    fs::current_path(fake.folder.path());
    std::ofstream("-x.txt") << "x";
    fs::create_directory("-folder");
    const std::string browser = (fake.folder.path() / "browser").string();
    std::ofstream(browser) << "x";

    using Run = std::function<bool(const platform::Services&, const std::string&)>;
    struct Route {
        const char* name;
        std::string browserCommand;
        Run run;
    } const routes[] = {
        {"default handler", "", [](auto& s, auto& l) { return openWebsite(s, l); }},
        {"browser", browser + " %u", [](auto& s, auto& l) { return openWebsite(s, l); }},
        {"old browser", "\"C:\\iexplore.exe\" %1",
         [](auto& s, auto& l) { return openWebsite(s, l); }},
        {"browser direct", "", [&](auto& s, auto& l) { return openInBrowser(s, l, browser); }},
        {"hyperlink", "", [](auto& s, auto& l) { return navigateWithHlink(s, l); }},
        {"mail", "", [](auto& s, auto& l) { return sendMailTo(s, l); }},
        {"menu website", "",
         [](auto& s, auto& l) {
             launcher::LaunchMenuItem item;
             item.kind = Website;
             item.target = l;
             return launcher::executeByKind(s, item);
         }},
    };
    const std::string hostile[] = {
        "--renderer-cmd-prefix=/bin/sh -c touch${IFS}/tmp/x www.example.com",
        "-h www.example.org",
        "www.example.org\n--incognito",
        "-x@example.org",
    };
    for (const Route& route : routes) {
        for (const std::string& link : hostile) {
            FakeServices run;
            run.shell.browserCommand = route.browserCommand;
            EXPECT_FALSE(route.run(run.services, link)) << route.name << ": " << link;
            EXPECT_TRUE(run.shell.calls.empty()) << route.name << ": " << link;
            ASSERT_EQ(run.dialogs.errors().size(), 1u) << route.name << ": " << link;
            EXPECT_NE(run.dialogs.errors()[0].find(link.substr(0, 8)), std::string::npos)
                << run.dialogs.errors()[0];
        }
        // The same route must still pass a good link on, in a single call. Otherwise a route that
        // refused everything would satisfy the checks above.
        FakeServices run;
        run.shell.browserCommand = route.browserCommand;
        EXPECT_TRUE(route.run(run.services, "www.example.org")) << route.name;
        ASSERT_EQ(run.shell.calls.size(), 1u) << route.name;
        const auto& call = run.shell.calls[0];
        // A started program is judged by its argument list, another call by its target. Both
        // branches yield a vector by value, which the loop keeps alive until it ends.
        for (const std::string& argument :
             call.what == "startProgram" ? call.args : std::vector<std::string>{call.target})
            EXPECT_TRUE(qualified(argument)) << route.name << ": " << argument;
    }

    // Files and folders whose relative names look like options go out as absolute paths.
    FakeServices run;
    EXPECT_TRUE(runFile(run.services, "-x.txt", true));
    EXPECT_TRUE(openFolder(run.services, "-folder"));
    ASSERT_EQ(run.shell.calls.size(), 2u);
    for (const auto& call : run.shell.calls)
        EXPECT_EQ(call.target.front(), '/') << call.target;
    fs::current_path(here);
}

} // namespace link_argument_test
} // namespace
