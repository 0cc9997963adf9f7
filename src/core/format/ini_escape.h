#pragma once

#include <string>
#include <string_view>

namespace varnimo::format {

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

// Text the markers cannot carry through the settings file: bytes that are not UTF-8 (one would
// make the whole file read as Windows-1251), control characters (a line break ends the line), a
// blank at either end (trimmed on reading), a ";" in front (a comment), or text that already
// reads as a marker or holds the new-link separator.
bool needsByteEscape(std::string_view text);
// Such text as printable ASCII and UTF-8: a backslash as "\\"; every other byte of the above, and
// "=", "[", "]", ";" and "&", as "\xHH". Entries in this form carry a mark of their own that old
// files never hold, so the old lines read exactly as before.
std::string escapeIniBytes(std::string_view text);
// The reverse; a backslash that starts no escape stays as it is.
std::string unescapeIniBytes(std::string_view text);
// The mark of an entry in that form: after the kind of a new link, before the kind of an executed
// action's key, after the value of a recent datafile.
inline constexpr std::string_view kByteEscapeMark = "b";

} // namespace varnimo::format
