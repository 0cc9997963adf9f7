/*
 * Checks how a list of arguments becomes one CommandLine, which tells the caller to start, show
 * help or the version, report an error, or pass a request on. The tests feed parseCommandLine
 * tables of arguments and compare every field of a good result, while for a bad one they compare
 * the action and the exact message. The help and version texts are checked separately, since
 * parsing only reports that they were asked for.
 */
#include "core/launcher/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace command_line_test {

using namespace varnimo;
using launcher::CommandLine;
using Action = CommandLine::Action;

TEST(CommandLine, OptionsBecomeRequestsForTheRunningProgram) {
    // startsInstance is true for every request in the table but quit, and false for the rows that
    // carry no request.
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string request, argument;
        bool startsInstance;
    };
    const std::vector<Case> cases = {
        {{}, Action::Start, "", "", false},
        // The toolkit's own options are left to it.
        {{"-platform", "xcb"}, Action::Start, "", "", false},
        {{"--menu"}, Action::Request, "menu", "", true},
        {{"--menu=corner"}, Action::Request, "menu", "corner", true},
        {{"--menu=pointer"}, Action::Request, "menu", "pointer", true},
        {{"--recent"}, Action::Request, "recent", "", true},
        {{"--settings"}, Action::Request, "settings", "", true},
        {{"--capture"}, Action::Request, "capture", "", true},
        {{"--quit"}, Action::Request, "quit", "", false},
        {{"--import-bookmarks", "a b.html"}, Action::Request, "import-bookmarks", "a b.html", true},
        {{"--import-bookmarks=x.html"}, Action::Request, "import-bookmarks", "x.html", true},
        {{"--help"}, Action::Help, "", "", false},
        {{"--version"}, Action::Version, "", "", false},
    };
    for (const Case& c : cases) {
        const CommandLine line = launcher::parseCommandLine(c.arguments);
        // The row without arguments has no first element to name, hence the guard before indexing.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.request, c.request);
        EXPECT_EQ(line.argument, c.argument);
        EXPECT_EQ(line.startsInstance, c.startsInstance);
        EXPECT_TRUE(line.error.empty()) << line.error;
    }
}

TEST(CommandLine, WrongCommandLinesSayWhy) {
    // An option with an empty value after "=" counts as one without a value, so both forms of the
    // bookmark import give the same message. The last row has two options that are valid alone and
    // is refused for the combination.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--menus"}, "unknown option --menus"},
        {{"--menu=left"}, "--menu takes \"corner\" or \"pointer\", not \"left\""},
        {{"--quit=now"}, "--quit takes no value"},
        {{"--import-bookmarks"}, "--import-bookmarks needs the bookmark file"},
        {{"--import-bookmarks="}, "--import-bookmarks needs the bookmark file"},
        {{"--menu", "--quit"}, "only one option at a time"},
    };
    // Each row must keep at least one argument, because its first is used in the failure text.
    for (const auto& [arguments, error] : cases) {
        const CommandLine line = launcher::parseCommandLine(arguments);
        EXPECT_EQ(line.action, Action::Error) << arguments[0];
        EXPECT_EQ(line.error, error);
    }
}

TEST(CommandLine, HelpNamesEveryOption) {
    const std::string help = launcher::commandLineHelp();
    // FILE is part of the searched text, so the help has to show that this option takes a value.
    for (const char* option : {"--menu", "--recent", "--settings", "--capture", "--quit",
                               "--import-bookmarks FILE", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The newline belongs to the text, so it can be printed as it is.
    EXPECT_EQ(launcher::versionText(), "Varnimo 1.4.6\n");
}

} // namespace command_line_test
} // namespace
