#include "core/storage/ini_escape.h"
#include "core/storage/ini_file.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using varnimo::storage::IniFile;

namespace {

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

using varnimo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::fromBytes(bytes);

    for (const std::string& section : ini.readSections()) {
        check(ini.sectionExists(section));
        for (const auto& [key, value] : ini.readSectionValues(section)) {
            check(ini.readString(section, key, "") == value);
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
        }
    }

    // What is written reads back as the same sections and keys, and writing it again changes
    // nothing.
    const std::string written = ini.toBytes();
    const IniFile reread = IniFile::fromBytes(written);
    check(reread.toBytes() == written);
    check(reread.readSections() == ini.readSections());
    for (const std::string& section : ini.readSections())
        check(reread.readSectionValues(section) == ini.readSectionValues(section));

    // A write taken from the input either is refused or reads back, also after a round trip.
    std::string_view rest = bytes;
    const std::string section(take(rest));
    const std::string key(take(rest));
    const std::string value(take(rest));
    if (ini.writeString(section, key, value)) {
        check(ini.readString(section, key, "\x01") == trimmed(value));
        check(IniFile::fromBytes(ini.toBytes()).readString(section, key, "\x01") == trimmed(value));
    }
    // Any bytes, escaped, go through a key and a value and come back.
    const std::string escaped = varnimo::storage::escapeIniBytes(bytes);
    IniFile carrier = IniFile::fromBytes("");
    check(carrier.writeString("s", "k" + escaped, escaped));
    const IniFile carried = IniFile::fromBytes(carrier.toBytes());
    const auto values = carried.readSectionValues("s");
    check(values.size() == 1);
    check(varnimo::storage::unescapeIniBytes(values[0].first.substr(1)) == bytes);
    check(varnimo::storage::unescapeIniBytes(values[0].second) == bytes);

    ini.deleteKey(section, key);
    check(!ini.valueExists(section, key));
    ini.eraseSection(section);
    check(!ini.sectionExists(section));
    return 0;
}
