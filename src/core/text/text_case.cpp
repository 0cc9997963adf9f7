/*
 * Folds letter case and counts or cuts text by characters when the bytes may be UTF-8, single
 * Windows-1251 bytes or a mix. Lower and upper casing run the same loop, fold, and differ in the
 * code point function and byte table they hand it. Comparison and search work on lower-cased
 * copies. Folding keeps the byte length, and the search relies on that.
 */
#include "core/text/text_case.h"

#include <array>
#include <cstdint>

namespace varnimo::text {

namespace {

// Windows-1251 upper-case byte -> lower-case byte (0 where the byte is not an upper letter).
constexpr std::array<unsigned char, 256> makeCp1251Lower() {
    std::array<unsigned char, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c + 32);
    for (int c = 0xC0; c <= 0xDF; ++c)
        t[c] = static_cast<unsigned char>(c + 32);
    // These pairs do not follow the distance of 32 used above, so they are listed one by one: 0xA8
    // goes to 0xB8, 16 further, and 0xA1 to 0xA2.
    const unsigned char pairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                      {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                                      {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                                      {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
    for (const auto& p : pairs)
        t[p[0]] = p[1];
    return t;
}

// Inverts the lower table: 'A' is 65 and maps to 97, so entry 97 becomes 65. This works because no
// two upper letters share a lower one; a pair added above must keep that.
constexpr std::array<unsigned char, 256> makeCp1251Upper() {
    std::array<unsigned char, 256> lower = makeCp1251Lower();
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        if (lower[c] != 0)
            t[lower[c]] = static_cast<unsigned char>(c);
    return t;
}

constexpr auto kCp1251Lower = makeCp1251Lower();
constexpr auto kCp1251Upper = makeCp1251Upper();

// Length of a valid two-byte UTF-8 Cyrillic sequence at text[i] (U+0400..U+04FF), else 0.
std::uint32_t cyrillicAt(std::string_view text, std::size_t i) {
    if (i + 1 >= text.size())
        return 0;
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    // The payload bits are joined, so 0xD0 0x90 gives 0x400 | 0x10 = 0x410. A match is at least
    // 0x400, which leaves 0 free to mean none.
    if ((b0 == 0xD0 || b0 == 0xD1 || b0 == 0xD2) && (b1 & 0xC0) == 0x80)
        return ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
    return 0;
}

std::uint32_t lowerCyrillic(std::uint32_t cp) {
    if (cp >= 0x410 && cp <= 0x42F)
        return cp + 0x20;
    // This block lies 0x50 below its lower forms, not 0x20: U+0401 becomes U+0451.
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    if (cp == 0x490)
        return 0x491;
    return cp;
}

std::uint32_t upperCyrillic(std::uint32_t cp) {
    if (cp >= 0x430 && cp <= 0x44F)
        return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F)
        return cp - 0x50;
    if (cp == 0x491)
        return 0x490;
    return cp;
}

template <typename CyrFn, typename Table>
std::string fold(std::string_view text, CyrFn cyr, const Table& table) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(table[b] != 0 && b < 0x80 ? static_cast<char>(table[b])
                                                    : static_cast<char>(b));
            ++i;
            continue;
        }
        if (std::uint32_t cp = cyrillicAt(text, i); cp != 0) {
            const std::uint32_t f = cyr(cp);
            out.push_back(static_cast<char>(0xC0 | (f >> 6)));
            out.push_back(static_cast<char>(0x80 | (f & 0x3F)));
            i += 2;
            continue;
        }
        // Other well-formed sequences are copied before the byte table is tried. In 0xC3 0xA9 the
        // table would turn 0xC3 into 0xE3 and break the character.
        if (std::size_t n = utf8Length(text, i); n != 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        out.push_back(table[b] != 0 ? static_cast<char>(table[b]) : static_cast<char>(b));
        ++i;
    }
    return out;
}

} // namespace

// Reads text[i] unchecked, so i must be below the size. An ASCII byte gives 0 as well, which is
// why the callers here test for it first.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        n = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        n = 4;
    else
        return 0;
    if (i + n > text.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

std::string lowerCase(std::string_view text) {
    return fold(text, lowerCyrillic, kCp1251Lower);
}

std::string upperCase(std::string_view text) {
    return fold(text, upperCyrillic, kCp1251Upper);
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false; // folding never changes a length
    return lowerCase(a) == lowerCase(b);
}

std::size_t findText(std::string_view haystack, std::string_view needle) {
    // An offset in the folded copy is also one in the original, as the lengths match. An empty
    // needle is found at 0.
    return lowerCase(haystack).find(lowerCase(needle));
}

std::size_t charCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t n = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : utf8Length(text, i);
        // A byte that begins no valid sequence still moves i by one, so the loop ends.
        i += n == 0 ? 1 : n;
    }
    return count;
}

// The result is a view into text and must not outlive it. With n at or above the character count
// it is the whole text.
std::string_view leftChars(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < n; ++count) {
        const std::size_t len =
            static_cast<unsigned char>(text[i]) < 0x80 ? 1 : utf8Length(text, i);
        i += len == 0 ? 1 : len;
    }
    return text.substr(0, i);
}

std::string trim(std::string_view text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

std::size_t charStartAt(std::string_view text, std::size_t at) {
    // Position 0 and positions at or past the end come back as given, without a read.
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace varnimo::text
