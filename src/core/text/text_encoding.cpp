/*
 * Tells ASCII and strict UTF-8 from other bytes and converts Windows-1251 to UTF-8. Scanning and
 * conversion pass over ASCII runs in whole words and look at single bytes elsewhere.
 * utf8FromWindowsText joins the two halves: it validates the whole text and converts only when
 * that fails, so one invalid sequence makes all of the text be read as Windows-1251.
 */
#include "core/text/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace varnimo::text {

namespace {

// The top bit of eight bytes at once. A word that has none of them set is all ASCII, whatever the
// byte order.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The copy allows any alignment, which a cast pointer would not. Eight bytes must be readable at
// p.
std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Position of the first byte at or after i that is not ASCII, or n. Sixteen bytes at a time,
// since pages are mostly markup.
std::size_t skipAscii(const char* s, std::size_t i, std::size_t n) {
    // ORing the two words lets one test cover sixteen bytes. A block with a high byte stops this
    // loop, and the next one finds the exact position.
    while (i + 16 <= n && ((load8(s + i) | load8(s + i + 8)) & kHighBits) == 0)
        i += 16;
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

// Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// The UTF-8 form of each byte 0x80..0xFF: its length and up to three bytes.
struct Encoded {
    unsigned char length;
    std::array<char, 3> bytes;
};

constexpr std::array<Encoded, 128> makeCp1251Table() {
    std::array<Encoded, 128> table{};
    for (unsigned b = 0; b < 128; ++b) {
        const unsigned cp = b < 64 ? kCp1251High[b] : 0x410 + (b - 64);
        Encoded& e = table[b];
        // Three bytes are enough, as the codes here stay below 0x10000. Byte 0x88 has index 8 and
        // code 0x20AC, stored as 0xE2 0x82 0xAC.
        if (cp < 0x800) {
            e.length = 2;
            e.bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)),
                       0};
        } else {
            e.length = 3;
            e.bytes = {static_cast<char>(0xE0 | (cp >> 12)),
                       static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (cp & 0x3F))};
        }
    }
    return table;
}

constexpr auto kCp1251ToUtf8 = makeCp1251Table();

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

bool isAscii(std::string_view bytes) {
    return skipAscii(bytes.data(), 0, bytes.size()) == bytes.size();
}

bool isValidUtf8(std::string_view bytes) {
    const char* const s = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = skipAscii(s, 0, n);
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            i = skipAscii(s, i + 1, n);
            continue;
        }
        // Two-byte forms first: Cyrillic names are made of them.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            if (i + 1 >= n || !isContinuation(static_cast<unsigned char>(s[i + 1])))
                return false;
            i += 2;
            continue;
        }
        // The allowed range of the second byte excludes overlong forms, surrogates and code
        // points above U+10FFFF.
        std::size_t length;
        // For example, 0xED 0xA0 0x80 would be U+D800, so 0xED caps the second byte at 0x9F, and
        // 0xF4 0x90 would start U+110000.
        unsigned char low = 0x80, high = 0xBF;
        if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0)
                low = 0xA0;
            else if (b0 == 0xED)
                high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0)
                low = 0x90;
            else if (b0 == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // Checked before the reads below. Since i < n here, the subtraction cannot wrap.
        if (n - i < length)
            return false;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b1 < low || b1 > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!isContinuation(static_cast<unsigned char>(s[i + k])))
                return false;
        i += length;
    }
    return true;
}

// Goes over the bytes twice: the first pass computes the exact size, the second writes without
// bounds checks. Both must count a byte's length alike.
std::string cp1251ToUtf8(std::string_view bytes) {
    const char* const s = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t size = n;
    for (std::size_t i = 0; i < n;) {
        if (i + 8 <= n && (load8(s + i) & kHighBits) == 0) {
            i += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i++]);
        // The size starts at one per byte, so 'A' 0xC0 0x88 gives 3 + 1 + 2 = 6.
        if (c >= 0x80)
            size += kCp1251ToUtf8[c - 0x80].length - 1u;
    }
    // Two spare bytes let every character be stored as three and the end be cut back.
    std::string out(size + 2, '\0');
    char* o = out.data();
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            const std::uint64_t word = load8(s + i);
            if ((word & kHighBits) == 0) {
                std::memcpy(o, &word, sizeof word);
                o += 8;
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i++]);
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            continue;
        }
        const Encoded& e = kCp1251ToUtf8[c - 0x80];
        // Copies three bytes whatever the length. The pointer moves only by the length, so the
        // next character overwrites the surplus; after the last one it falls into the spare bytes.
        std::memcpy(o, e.bytes.data(), 3);
        o += e.length;
    }
    out.resize(size);
    return out;
}

std::string utf8FromWindowsText(std::string_view bytes) {
    return isValidUtf8(bytes) ? std::string(bytes) : cp1251ToUtf8(bytes);
}

// storage is written only on conversion. The result then points into it, so storage must stay
// alive and unchanged while the view is used; otherwise the same holds for bytes.
std::string_view utf8FromWindowsText(std::string_view bytes, std::string& storage) {
    if (isValidUtf8(bytes))
        return bytes;
    storage = cp1251ToUtf8(bytes);
    return storage;
}

} // namespace varnimo::text
