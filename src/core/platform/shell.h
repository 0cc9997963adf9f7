#pragma once

#include <string>
#include <vector>

namespace varnimo::platform {

// What became of a request handed to the desktop.
enum class ShellResult {
    Started, // the handler or program was started
    Refused, // the desktop declined (no handler, bad address)
    Error,   // the desktop machinery itself is missing or broken
};

// The desktop's default handlers. Arguments always travel as a vector, never through a shell.
class Shell {
public:
    virtual ~Shell() = default;
    // A local file or folder, opened by the handler of its type.
    virtual ShellResult openPath(const std::string& path) = 0;
    // An address with a scheme (http:, ftp:, mailto:, file:), opened by its scheme handler.
    virtual ShellResult openUrl(const std::string& url) = 0;
    // Starts a program with the given arguments.
    virtual ShellResult startProgram(const std::string& program,
                                     const std::vector<std::string>& args) = 0;
    // The command line of the default web browser as the desktop records it, or empty.
    virtual std::string defaultBrowserCommand() = 0;
};

} // namespace varnimo::platform
