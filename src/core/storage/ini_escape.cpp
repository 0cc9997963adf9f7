#include "core/storage/ini_escape.h"

#include "core/model/link_services.h"

namespace varnimo::store {

std::string EscapeIniText(std::string_view text) {
    std::string s = common::ReplaceAll(std::string(text), "=", kEqualsMarker);
    return EscapeIniBrackets(s);
}

std::string EscapeIniBrackets(std::string_view text) {
    std::string s = common::ReplaceAll(std::string(text), "[", kOpenMarker);
    return common::ReplaceAll(std::move(s), "]", kCloseMarker);
}

std::string UnescapeIniText(std::string_view text) {
    std::string s = common::ReplaceAll(std::string(text), kEqualsMarker, "=");
    return UnescapeIniBrackets(s);
}

std::string UnescapeIniBrackets(std::string_view text) {
    std::string s = common::ReplaceAll(std::string(text), kOpenMarker, "[");
    return common::ReplaceAll(std::move(s), kCloseMarker, "]");
}

} // namespace varnimo::store
