#include "core/format/ini_escape.h"
#include "core/format/ini_text.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using varnimo::format::IniText;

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

// What the text reads for a key, or "\x01" for none.
std::string valueOf(const IniText& ini, std::string_view section, std::string_view key) {
    const std::string* value = ini.find(section, key);
    return value != nullptr ? *value : std::string("\x01");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniText ini = IniText::parse(bytes);

    for (const std::string& section : ini.sectionNames()) {
        check(ini.sectionExists(section));
        for (const auto& [key, value] : ini.sectionValues(section)) {
            check(valueOf(ini, section, key) == value);
            varnimo::format::parseIniInteger(value);
        }
    }

    // What is written reads back as the same sections and keys, and writing it again changes
    // nothing.
    const std::string written = ini.toBytes();
    const IniText reread = IniText::parse(written);
    check(reread.toBytes() == written);
    check(reread.sectionNames() == ini.sectionNames());
    for (const std::string& section : ini.sectionNames())
        check(reread.sectionValues(section) == ini.sectionValues(section));

    // A write taken from the input either is refused, with a reason and no change, or reads back,
    // also after a round trip.
    std::string_view rest = bytes;
    const std::string section(take(rest));
    const std::string key(take(rest));
    const std::string value(take(rest));
    const IniText::Edit edit = ini.writeString(section, key, value);
    if (edit.refused.empty()) {
        check(valueOf(ini, section, key) == trimmed(value));
        check(valueOf(IniText::parse(ini.toBytes()), section, key) == trimmed(value));
    } else {
        check(!edit.changed);
        check(ini.toBytes() == written);
    }
    // Any bytes, escaped, go through a key and a value and come back.
    const std::string escaped = varnimo::format::escapeIniBytes(bytes);
    IniText carrier;
    check(carrier.writeString("s", "k" + escaped, escaped).changed);
    const IniText carried = IniText::parse(carrier.toBytes());
    const auto values = carried.sectionValues("s");
    check(values.size() == 1);
    check(varnimo::format::unescapeIniBytes(values[0].first.substr(1)) == bytes);
    check(varnimo::format::unescapeIniBytes(values[0].second) == bytes);

    ini.deleteKey(section, key);
    check(ini.find(section, key) == nullptr);
    ini.eraseSection(section);
    check(!ini.sectionExists(section));
    return 0;
}
