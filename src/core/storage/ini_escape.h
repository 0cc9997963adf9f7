#pragma once

#include <string>
#include <string_view>

namespace varnimo::storage {

// Characters that would break a "key=value" line or a "[section]" header travel in the
// settings file as six-character markers.
inline constexpr std::string_view kEqualsMarker = "*/*\\*0";
inline constexpr std::string_view kOpenMarker = "*/*\\*1";
inline constexpr std::string_view kCloseMarker = "*/*\\*2";

// "=", "[" and "]" to their markers.
std::string escapeIniText(std::string_view text);
// Only "[" and "]" ("=" stays, as in values).
std::string escapeIniBrackets(std::string_view text);
// Every marker back to its character.
std::string unescapeIniText(std::string_view text);
// Only the bracket markers.
std::string unescapeIniBrackets(std::string_view text);

} // namespace varnimo::storage
