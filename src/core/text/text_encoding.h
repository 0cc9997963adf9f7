#pragma once

#include <string>
#include <string_view>

namespace varnimo::text {

// The one place that converts text. Program text is UTF-8; files written on Windows may hold the
// Windows-1251 code page instead. A file's text is converted once, where it is read.

// True when every byte is below 0x80.
bool isAscii(std::string_view bytes);

// Strict UTF-8: overlong forms, surrogates (U+D800..U+DFFF), code points above U+10FFFF and
// truncated sequences are invalid.
bool isValidUtf8(std::string_view bytes);

// Every byte read as Windows-1251. Byte 0x98, which the code page leaves undefined, becomes
// U+0098, as browsers and Windows itself read it, so no byte is lost and none turns into text.
std::string cp1251ToUtf8(std::string_view bytes);

// The bytes themselves when they are valid UTF-8, otherwise the bytes read as Windows-1251.
std::string utf8FromWindowsText(std::string_view bytes);

// The same without a copy of valid UTF-8: returns bytes itself, or the converted text held in
// storage.
std::string_view utf8FromWindowsText(std::string_view bytes, std::string& storage);

} // namespace varnimo::text
