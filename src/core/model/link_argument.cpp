#include "core/model/link_argument.h"

#include "core/text/text_case.h"

#include <cstdio>
#include <filesystem>

namespace varnimo::model {

namespace {

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// The link as a message can show it: control characters written out, so a line break in a
// hostile link cannot fake the message's own lines.
std::string visible(std::string_view link) {
    std::string out;
    out.reserve(link.size());
    for (const char c : link) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (isControl(c)) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
            out += code;
        } else
            out += c;
    }
    return out;
}

LinkArgument refuse(std::string_view link, const char* reason) {
    return {{}, "The link can not be run [" + visible(link) + "]: " + reason};
}

// The host of "scheme://authority/..." or of a bare "authority/...": user and port left out.
std::string_view hostOf(std::string_view rest) {
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view host = authority.substr(authority.rfind('@') + 1);
    if (!host.empty() && host.front() == '[')
        return host.substr(0, host.find(']') + 1); // an IPv6 literal holds colons
    return host.substr(0, host.find(':'));
}

// What a website or e-mail link may never be: a program option or a text with control bytes.
const char* unsafeReason(std::string_view link) {
    if (link.empty())
        return "it is empty";
    if (link.front() == '-')
        return "it starts with \"-\"";
    for (const char c : link)
        if (isControl(c))
            return "it holds a line break or a control character";
    return nullptr;
}

LinkArgument websiteArgument(const std::string& link) {
    const std::string text = text::trim(link);
    if (const char* reason = unsafeReason(text))
        return refuse(link, reason);
    if (hasScheme(text)) {
        const auto colon = text.find(':');
        const std::string_view rest = std::string_view(text).substr(colon + 1);
        if (rest.rfind("//", 0) == 0 && hostOf(rest.substr(2)).empty() &&
            text::lowerCase(text.substr(0, colon)) != "file")
            return refuse(link, "it names no host");
        return {text, {}};
    }
    if (text.front() == '/')
        return {"file://" + text, {}};
    if (hostOf(text).empty())
        return refuse(link, "it names no host");
    return {"http://" + text, {}};
}

LinkArgument emailArgument(const std::string& link) {
    const std::string text = text::trim(link);
    if (const char* reason = unsafeReason(text))
        return refuse(link, reason);
    // Links copied from a page or written by the .url export carry the scheme already.
    if (text::lowerCase(text.substr(0, 7)) == "mailto:")
        return {text, {}};
    return {"mailto:" + text, {}};
}

LinkArgument pathArgument(const std::string& link) {
    if (link.empty())
        return refuse(link, "it is empty");
    // A relative path is read from the program's working folder, as the checks before the run
    // read it; made absolute, it cannot start with "-".
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(link, ec);
    if (ec)
        return refuse(link, "its folder can not be found");
    return {absolute.string(), {}};
}

} // namespace

bool hasScheme(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;
    const auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!alpha(address[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
        if (!alpha(address[i]) && !digit(address[i]) && address[i] != '+' && address[i] != '-')
            return false;
    return colon + 1 >= address.size() || !digit(address[colon + 1]);
}

LinkArgument linkArgument(LinkKind kind, const std::string& link) {
    switch (kind) {
    case LinkKind::Website:
        return websiteArgument(link);
    case LinkKind::Email:
        return emailArgument(link);
    case LinkKind::File:
    case LinkKind::Folder:
        return pathArgument(link);
    default:
        return refuse(link, "its kind is not known");
    }
}

} // namespace varnimo::model
