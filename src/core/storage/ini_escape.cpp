/*
 * Swaps "=", "[" and "]" for their markers and back by plain text replacement, with the full
 * functions handing the brackets to the bracket functions.
 */
#include "core/storage/ini_escape.h"

#include "core/model/link_services.h"

namespace varnimo::storage {

std::string escapeIniText(std::string_view text) {
    // No marker contains any of the three characters, so later replacements leave earlier markers
    // whole.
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

} // namespace varnimo::storage
