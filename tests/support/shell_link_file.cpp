#include "support/shell_link_file.h"

#include <cstdint>

namespace varnimo::fakes {

std::string makeShellLink(const std::string& localBasePath, const std::string& relativePath) {
    std::string b;
    const auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    const auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const std::uint32_t hasLinkInfo = 0x2;
    const std::uint32_t hasRelativePath = 0x8;
    const std::uint32_t isUnicode = 0x80;
    std::uint32_t flags = isUnicode;
    if (!localBasePath.empty())
        flags |= hasLinkInfo;
    if (!relativePath.empty())
        flags |= hasRelativePath;

    u32(0x4C); // header size
    const unsigned char clsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    b.append(reinterpret_cast<const char*>(clsid), sizeof clsid);
    u32(flags);
    u32(0x20);          // file attributes: archive
    b.append(24, '\0'); // creation, access, write times
    u32(0);             // file size
    u32(0);             // icon index
    u32(1);             // show normal
    u16(0);             // hot key
    u16(0);             // reserved
    u32(0);
    u32(0);

    if (!localBasePath.empty()) {
        const std::uint32_t headerSize = 0x1C;
        const std::uint32_t volumeIdSize = 0x11; // four fields and an empty label
        const std::uint32_t localOffset = headerSize + volumeIdSize;
        const auto suffixOffset =
            static_cast<std::uint32_t>(localOffset + localBasePath.size() + 1);
        u32(suffixOffset + 1);
        u32(headerSize);
        u32(0x1); // VolumeIDAndLocalBasePath
        u32(headerSize);
        u32(localOffset);
        u32(0); // no network part
        u32(suffixOffset);
        u32(volumeIdSize);
        u32(3); // fixed drive
        u32(0x12345678);
        u32(0x10); // label offset
        b.push_back('\0');
        b += localBasePath;
        b.push_back('\0');
        b.push_back('\0'); // empty common path suffix
    }
    if (!relativePath.empty()) {
        u16(static_cast<std::uint16_t>(relativePath.size()));
        for (char c : relativePath) // ASCII only: one UTF-16 unit each
            u16(static_cast<unsigned char>(c));
    }
    u32(0); // terminal block
    return b;
}

} // namespace varnimo::fakes
