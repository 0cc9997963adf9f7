/*
 * Turns the arguments into a single CommandLine and holds the texts for help and version.
 * parseCommandLine goes through the arguments once, looks plain requests up in kRequests and
 * handles the other options itself. Its result begins as Start and can be replaced once; a second
 * option, an unknown one or a wrong value ends the scan with an Error that carries its reason.
 */
#include "core/launcher/command_line.h"

#include "core/platform/version.h"

#include <array>
#include <string_view>

namespace varnimo::launcher {

namespace {

struct Option {
    std::string_view name;
    std::string_view request;
    // False for --quit: the program must not be started just to end it.
    bool startsInstance;
};

// Options without a value.
constexpr std::array<Option, 5> kRequests{{
    {"--menu", "menu", true},
    {"--recent", "recent", true},
    {"--settings", "settings", true},
    {"--capture", "capture", true},
    {"--quit", "quit", false},
}};

CommandLine failure(std::string text) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = std::move(text);
    return line;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // An action other than Start shows that an earlier option was taken, so "--menu --quit" and
    // even the same option twice end as an error, which the check after the call returns.
    const auto take = [&line](CommandLine next) {
        if (line.action != CommandLine::Action::Start)
            return failure("only one option at a time");
        return next;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("--"))
            continue; // the toolkit's own options, such as -platform
        const std::size_t equals = argument.find('=');
        // Without '=' the position is npos and substr gives the whole argument as the name.
        const std::string_view name = argument.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : argument.substr(equals + 1);
        CommandLine next;
        if (name == "--help") {
            next.action = CommandLine::Action::Help;
        } else if (name == "--version") {
            next.action = CommandLine::Action::Version;
        } else if (name == "--import-bookmarks") {
            std::string file(value);
            // Only without '=' is the next argument used as the file; stepping i over it keeps it
            // from being read as an option. "--import-bookmarks=" does not reach for the next
            // argument and fails as empty.
            if (equals == std::string_view::npos && i + 1 < arguments.size())
                file = arguments[++i];
            if (file.empty())
                return failure("--import-bookmarks needs the bookmark file");
            next = {CommandLine::Action::Request, "import-bookmarks", file, true, {}};
        } else {
            const Option* option = nullptr;
            for (const Option& o : kRequests)
                if (o.name == name)
                    option = &o;
            if (option == nullptr)
                return failure("unknown option " + std::string(argument));
            // An empty value passes, so "--menu=" acts like "--menu".
            if (name == "--menu" && !value.empty() && value != "corner" && value != "pointer")
                return failure("--menu takes \"corner\" or \"pointer\", not \"" +
                               std::string(value) + "\"");
            // Looks for '=' and not for a value, so "--quit=" is refused as well.
            if (name != "--menu" && equals != std::string_view::npos)
                return failure(std::string(name) + " takes no value");
            next = {CommandLine::Action::Request,
                    std::string(option->request),
                    std::string(value),
                    option->startsInstance,
                    {}};
        }
        line = take(std::move(next));
        if (line.action == CommandLine::Action::Error)
            return line;
    }
    return line;
}

// The option list is written out by hand here: an option added to kRequests or parseCommandLine
// needs its line too.
std::string commandLineHelp() {
    return "Usage: varnimo [OPTION]\n"
           "A link launcher: a small picture in a screen corner opens a menu of your files,\n"
           "folders, websites and e-mail addresses.\n"
           "\n"
           "Without an option the program starts; one runs per display. The options ask the\n"
           "running program, so a desktop's keyboard shortcut can run them; all but --quit\n"
           "start the program first when it is not running:\n"
           "  --menu[=corner]          pop up the launch menu at the mouse pointer (or at the\n"
           "                           corner)\n"
           "  --recent                 pop up the recent sections menu\n"
           "  --settings               open the settings window\n"
           "  --capture                take the link shown in the window behind into New links\n"
           "  --quit                   end the program as its Exit does\n"
           "  --import-bookmarks FILE  import a browser's bookmark file\n"
           "  --help                   print this help and exit\n"
           "  --version                print the version and exit\n"
           "\n"
           "Exit status: 0 when done or passed on, 1 when the running program refused or none\n"
           "runs for --quit, 2 for a wrong command line.\n";
}

// VARNIMO_VERSION has to expand to a string literal, since it is joined to its neighbours while
// compiling.
std::string versionText() {
    return "Varnimo " VARNIMO_VERSION "\n";
}

} // namespace varnimo::launcher
