/*
 * Applies option constants to an IniFile. Defaults and ranges take effect on reading only: writes
 * pass the value on as given, so a number outside its range is stored and clamped at each later
 * read.
 */
#include "core/storage/options.h"

#include "core/format/ini_escape.h"

#include <algorithm>
#include <cstdint>

namespace varnimo::storage::options {

int read(const IniFile& ini, const IntOption& option) {
    // The clamp covers the default as well. For kBestLink (50, range 25 to 75) a stored 90 reads
    // as 75 and a missing key as 50.
    return std::clamp(ini.readInteger(option.section, option.key, option.def), option.min,
                      option.max);
}

bool read(const IniFile& ini, const BoolOption& option) {
    return ini.readBool(option.section, option.key, option.def);
}

std::string read(const IniFile& ini, const StringOption& option) {
    std::string value = ini.readString(option.section, option.key, option.def);
    // Without emptyMeansDefault, a stored empty text is a value of its own and is returned.
    if (value.empty() && option.emptyMeansDefault)
        return std::string(option.def);
    return value;
}

int read(const IniFile& ini, const IntKey& key, int def) {
    return ini.readInteger(key.section, key.key, def);
}

std::string read(const IniFile& ini, const StringKey& key, std::string_view def) {
    return ini.readString(key.section, key.key, def);
}

bool write(IniFile& ini, const IntOption& option, int value) {
    return ini.writeInteger(option.section, option.key, value);
}

bool write(IniFile& ini, const BoolOption& option, bool value) {
    return ini.writeBool(option.section, option.key, value);
}

bool write(IniFile& ini, const StringOption& option, std::string_view value) {
    return ini.writeString(option.section, option.key, value);
}

bool write(IniFile& ini, const IntKey& key, int value) {
    return ini.writeInteger(key.section, key.key, value);
}

bool write(IniFile& ini, const StringKey& key, std::string_view value) {
    return ini.writeString(key.section, key.key, value);
}

bool firstNoticeOfReadOnlyFolder(IniFile& ini, const std::string& folder) {
    // The setting holds the escaped form, so the folder is escaped before the two are compared.
    const std::string noted = format::escapeIniBytes(folder);
    if (read(ini, kToldReadOnlyFolder) == noted)
        return false;
    write(ini, kToldReadOnlyFolder, noted);
    return true;
}

namespace {
int readInt16(const IniFile& ini, const IntKey& key, int def) {
    // Keeps the low 16 bits with their sign: a stored 65535 becomes -1 and 40000 becomes -25536.
    // The caller's default is narrowed likewise.
    return static_cast<std::int16_t>(read(ini, key, def));
}
} // namespace

Placement readPlacement(const IniFile& ini, int currentLeft, int currentTop, int currentWidth,
                        int currentHeight) {
    Placement bounds{readInt16(ini, kPlacementLeft, currentLeft),
                     readInt16(ini, kPlacementTop, currentTop),
                     readInt16(ini, kPlacementWidth, currentWidth),
                     readInt16(ini, kPlacementHeight, currentHeight)};
    // Only the left edge has a limit: -200 becomes -5 and -3 stays.
    bounds.left = std::max(bounds.left, kPlacementMinLeft);
    return bounds;
}

bool writePlacement(IniFile& ini, const Placement& bounds) {
    // The batch turns four file writes into one, and the result comes from endUpdate(). If the
    // caller already has a batch open, the write waits for that one to end.
    ini.beginUpdate();
    write(ini, kPlacementLeft, bounds.left);
    write(ini, kPlacementTop, bounds.top);
    write(ini, kPlacementWidth, bounds.width);
    write(ini, kPlacementHeight, bounds.height);
    return ini.endUpdate();
}

} // namespace varnimo::storage::options
