#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnimo::launcher {

// One request from the command line to the running instance: "command<TAB>argument" on one
// line. The argument is any bytes (a file name may hold line breaks, tabs and blanks at its
// ends), so it travels escaped: "\\" "\n" "\t" "\r" and "\xHH" for the other control bytes.
struct Request {
    std::string command;
    std::string argument;
    bool operator==(const Request&) const = default;
};

std::string escapeRequestText(std::string_view text);
// Nothing when an escape is broken or a control byte stands unescaped.
std::optional<std::string> unescapeRequestText(std::string_view escaped);

// The line to send, its final line break included.
std::string requestLine(const Request& request);
// A received line without its final line break; nothing when it is not a request (no command,
// a command of other than letters and "-", a broken argument).
std::optional<Request> parseRequestLine(std::string_view line);

} // namespace varnimo::launcher
