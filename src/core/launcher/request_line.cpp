#include "core/launcher/request_line.h"

#include "core/text/text_case.h"

namespace varnimo::launcher {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

} // namespace

std::string escapeRequestText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\r')
            escaped += "\\r";
        else if (isControl(byte)) {
            escaped += "\\x";
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0xf];
        } else
            escaped += c;
    }
    return escaped;
}

std::optional<std::string> unescapeRequestText(std::string_view escaped) {
    std::string text;
    text.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (isControl(static_cast<unsigned char>(c)))
            return std::nullopt;
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == escaped.size())
            return std::nullopt;
        switch (escaped[i]) {
        case '\\':
            text += '\\';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case 'x': {
            if (i + 2 >= escaped.size())
                return std::nullopt;
            const int high = text::hexDigitValue(escaped[i + 1]);
            const int low = text::hexDigitValue(escaped[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            text += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return text;
}

std::string requestLine(const Request& request) {
    return request.command + "\t" + escapeRequestText(request.argument) + "\n";
}

std::optional<Request> parseRequestLine(std::string_view line) {
    const std::size_t tab = line.find('\t');
    const std::string_view command = line.substr(0, tab);
    if (command.empty())
        return std::nullopt;
    for (const char c : command)
        if (!((c >= 'a' && c <= 'z') || c == '-'))
            return std::nullopt;
    const std::optional<std::string> argument = unescapeRequestText(
        tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1));
    if (!argument)
        return std::nullopt;
    return Request{std::string(command), *argument};
}

} // namespace varnimo::launcher
