#pragma once

#include <string>
#include <vector>

namespace varnimo::launcher {

// What the program's command line asks for.
struct CommandLine {
    enum class Action {
        Start,   // no option of ours: start the program
        Request, // ask the running instance (see `request`)
        Help,
        Version,
        Error, // `error` says why; the usage goes with it
    };
    Action action = Action::Start;
    // The request's name on the instance's socket ("menu", "recent", "settings", "capture",
    // "quit", "import-bookmarks") and its argument ("corner" for a menu at the corner, the file
    // to import).
    std::string request;
    std::string argument;
    // With no instance running, this start becomes the instance and then does the request.
    bool startsInstance = false;
    std::string error;
};

// Reads the arguments after the program's name. Options of the toolkit (one dash) are left alone.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// What --help prints.
std::string commandLineHelp();
// What --version prints.
std::string versionText();

} // namespace varnimo::launcher
