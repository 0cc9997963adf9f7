#pragma once

#include <string>
#include <string_view>

namespace varnimo::text {

// The one place that folds letter case. Folds ASCII letters and the Cyrillic letters of the
// Windows-1251 code page: written as UTF-8 (the text of this desktop) or, in bytes that are
// not valid UTF-8, as single Windows-1251 bytes (older files). Everything else is kept.
std::string lowerCase(std::string_view text);
std::string upperCase(std::string_view text);

// Equal ignoring letter case, under the same folding.
bool sameText(std::string_view a, std::string_view b);

// Position of needle in haystack ignoring letter case, or npos.
std::size_t findText(std::string_view haystack, std::string_view needle);

// Length of the UTF-8 sequence starting at text[i] when it is well formed, else 0.
std::size_t utf8Length(std::string_view text, std::size_t i);
// Length in characters: a well-formed UTF-8 sequence counts as one, any other byte as one.
std::size_t charCount(std::string_view text);
// The first n characters, never cutting a UTF-8 sequence.
std::string_view leftChars(std::string_view text, std::size_t n);
// Where the character holding byte `at` begins: `at` backed off over UTF-8 continuation bytes.
std::size_t charStartAt(std::string_view text, std::size_t at);
// Without the blanks and control characters at both ends.
std::string trim(std::string_view text);
// The value of a hexadecimal digit in either case; -1 for any other character.
int hexDigitValue(char c);

} // namespace varnimo::text
