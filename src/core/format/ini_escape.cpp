#include "core/format/ini_escape.h"

#include "core/model/names.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"

#include <array>

namespace varnimo::format {

std::string escapeIniText(std::string_view text) {
    std::string s = model::replaceAll(std::string(text), "=", kEqualsMarker);
    return escapeIniBrackets(s);
}

std::string escapeIniBrackets(std::string_view text) {
    std::string s = model::replaceAll(std::string(text), "[", kOpenMarker);
    return model::replaceAll(std::move(s), "]", kCloseMarker);
}

std::string unescapeIniText(std::string_view text) {
    std::string s = model::replaceAll(std::string(text), kEqualsMarker, "=");
    return unescapeIniBrackets(s);
}

std::string unescapeIniBrackets(std::string_view text) {
    std::string s = model::replaceAll(std::string(text), kOpenMarker, "[");
    return model::replaceAll(std::move(s), kCloseMarker, "]");
}

namespace {

// Length of the valid UTF-8 sequence starting at `at`, or 0.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    return text::isValidUtf8(text.substr(at, length)) ? length : 0;
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool needsByteEscape(std::string_view text) {
    if (text.empty())
        return false;
    if (isSpaceOrTab(text.front()) || isSpaceOrTab(text.back()) || text.front() == ';')
        return true;
    if (!text::isValidUtf8(text))
        return true;
    for (char c : text)
        if (isControl(static_cast<unsigned char>(c)))
            return true;
    return text.find("*/*\\*") != std::string_view::npos ||
           text.find("+&&&+") != std::string_view::npos;
}

std::string escapeIniBytes(std::string_view text) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    const auto hex = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceAt(text, i);
            if (length == 0) {
                hex(c);
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        const bool atEnd = i == 0 || i + 1 == text.size();
        if (c == '\\')
            out += "\\\\";
        else if (isControl(c) || (atEnd && c == ' ') ||
                 std::string_view("=[];&").find(static_cast<char>(c)) != std::string_view::npos)
            hex(c);
        else
            out += static_cast<char>(c);
        ++i;
    }
    return out;
}

std::string unescapeIniBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            const int high = text::hexDigitValue(text[i + 2]);
            const int low = text::hexDigitValue(text[i + 3]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace varnimo::format
