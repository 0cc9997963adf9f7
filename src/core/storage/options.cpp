#include "core/storage/options.h"

#include <algorithm>
#include <cstdint>

namespace varnimo::store::options {

int Read(const IniFile& ini, const IntOption& option) {
    return std::clamp(ini.ReadInteger(option.section, option.key, option.def), option.min,
                      option.max);
}

bool Read(const IniFile& ini, const BoolOption& option) {
    return ini.ReadBool(option.section, option.key, option.def);
}

std::string Read(const IniFile& ini, const StringOption& option) {
    std::string value = ini.ReadString(option.section, option.key, option.def);
    if (value.empty() && option.emptyMeansDefault)
        return std::string(option.def);
    return value;
}

int Read(const IniFile& ini, const IntKey& key, int def) {
    return ini.ReadInteger(key.section, key.key, def);
}

std::string Read(const IniFile& ini, const StringKey& key, std::string_view def) {
    return ini.ReadString(key.section, key.key, def);
}

bool Write(IniFile& ini, const IntOption& option, int value) {
    return ini.WriteInteger(option.section, option.key, value);
}

bool Write(IniFile& ini, const BoolOption& option, bool value) {
    return ini.WriteBool(option.section, option.key, value);
}

bool Write(IniFile& ini, const StringOption& option, std::string_view value) {
    return ini.WriteString(option.section, option.key, value);
}

bool Write(IniFile& ini, const IntKey& key, int value) {
    return ini.WriteInteger(key.section, key.key, value);
}

bool Write(IniFile& ini, const StringKey& key, std::string_view value) {
    return ini.WriteString(key.section, key.key, value);
}

namespace {
int readInt16(const IniFile& ini, const IntKey& key, int def) {
    return static_cast<std::int16_t>(Read(ini, key, def));
}
} // namespace

Placement ReadPlacement(const IniFile& ini, int currentLeft, int currentTop, int currentWidth,
                        int currentHeight) {
    Placement bounds{readInt16(ini, PlacementLeft, currentLeft),
                     readInt16(ini, PlacementTop, currentTop),
                     readInt16(ini, PlacementWidth, currentWidth),
                     readInt16(ini, PlacementHeight, currentHeight)};
    bounds.left = std::max(bounds.left, PlacementMinLeft);
    return bounds;
}

bool WritePlacement(IniFile& ini, const Placement& bounds) {
    ini.BeginUpdate();
    Write(ini, PlacementLeft, bounds.left);
    Write(ini, PlacementTop, bounds.top);
    Write(ini, PlacementWidth, bounds.width);
    Write(ini, PlacementHeight, bounds.height);
    return ini.EndUpdate();
}

} // namespace varnimo::store::options
