#include "core/launcher/request_line.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

using varnimo::fuzz::check;
using varnimo::launcher::Request;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Any received line is a request or nothing, and what it reads it reads back whole.
    if (const auto request = varnimo::launcher::parseRequestLine(bytes)) {
        const std::string line = varnimo::launcher::requestLine(*request);
        check(line.find('\n') == line.size() - 1);
        check(varnimo::launcher::parseRequestLine(
                  std::string_view(line).substr(0, line.size() - 1)) == request);
    }
    // Any argument bytes travel on one line and arrive as sent.
    const std::string line = varnimo::launcher::requestLine({"import-bookmarks", bytes});
    check(line.find('\n') == line.size() - 1);
    check(varnimo::launcher::parseRequestLine(std::string_view(line).substr(0, line.size() - 1)) ==
          Request{"import-bookmarks", bytes});
    check(varnimo::launcher::unescapeRequestText(varnimo::launcher::escapeRequestText(bytes)) ==
          bytes);
    return 0;
}
