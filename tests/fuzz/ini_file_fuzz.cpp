#include "core/storage/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using varnimo::store::IniFile;

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The next piece of the input up to a NUL byte (or the rest).
std::string_view take(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return piece;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::FromBytes(bytes);

    for (const std::string& section : ini.ReadSections()) {
        check(ini.SectionExists(section));
        for (const auto& [key, value] : ini.ReadSectionValues(section)) {
            check(ini.ReadString(section, key, "") == value);
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }

    // What is written reads back as the same sections and keys, and writing it again changes
    // nothing.
    const std::string written = ini.ToBytes();
    const IniFile reread = IniFile::FromBytes(written);
    check(reread.ToBytes() == written);
    check(reread.ReadSections() == ini.ReadSections());
    for (const std::string& section : ini.ReadSections())
        check(reread.ReadSectionValues(section) == ini.ReadSectionValues(section));

    // A write taken from the input either is refused or reads back, also after a round trip.
    std::string_view rest = bytes;
    const std::string section(take(rest));
    const std::string key(take(rest));
    const std::string value(take(rest));
    if (ini.WriteString(section, key, value)) {
        check(ini.ReadString(section, key, "\x01") == trimmed(value));
        check(IniFile::FromBytes(ini.ToBytes()).ReadString(section, key, "\x01") == trimmed(value));
    }
    ini.DeleteKey(section, key);
    check(!ini.ValueExists(section, key));
    ini.EraseSection(section);
    check(!ini.SectionExists(section));
    return 0;
}
