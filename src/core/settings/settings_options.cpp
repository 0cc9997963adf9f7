#include "core/settings/settings_options.h"

#include "core/launcher/launcher.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

#include <array>
#include <type_traits>
#include <variant>

namespace varnimo::settings {

namespace opt = storage::options;

namespace {

// When a key is read: at creation, or once the datafile is loaded; and whether Save writes it.
enum class ReadTime { AtStart, Late };
enum class Saved { Yes, No };

// One key of Setting.ini and the option value it holds.
template <class Key, class Value> struct Binding {
    // Only the address is kept, so the key must outlive the table; never pass a temporary to
    // stored().
    const Key* key;
    // A pointer to member names the field without an object, so one table serves whichever
    // OptionValues is passed in.
    Value OptionValues::*member;
    ReadTime readTime;
    Saved saved;
};
using StoredOption =
    std::variant<Binding<opt::BoolOption, bool>, Binding<opt::IntOption, int>,
                 Binding<opt::IntOption, std::uint16_t>, Binding<opt::StringOption, std::string>>;

// Both types are deduced from the arguments. A pair that is not among the StoredOption
// alternatives fails to compile, so a new kind of field needs a new alternative there.
template <class Key, class Value>
StoredOption stored(const Key& key, Value OptionValues::*member,
                    ReadTime readTime = ReadTime::AtStart, Saved saved = Saved::Yes) {
    return Binding<Key, Value>{&key, member, readTime, saved};
}

// In the order Save writes them: a key new to the file is appended in this order.
const std::array<StoredOption, 23>& storedOptions() {
    using V = OptionValues;
    static const std::array<StoredOption, 23> kTable{
        stored(opt::kScreenLeftTop, &V::positionLeftTop),
        stored(opt::kScreenLeftBottom, &V::positionLeftBottom),
        stored(opt::kScreenRightBottom, &V::positionRightBottom),
        stored(opt::kScreenRightTop, &V::positionRightTop),
        stored(opt::kLengthItems, &V::lengthItems, ReadTime::Late),
        stored(opt::kLengthExAcItems, &V::lengthExAcItems, ReadTime::Late),
        stored(opt::kMouseButton, &V::mouseButton, ReadTime::Late),
        stored(opt::kHotKeySelect, &V::hotKeySelect),
        stored(opt::kMenuNotSorted, &V::menuNotSorted),
        stored(opt::kAddExecuted, &V::addExecuted),
        stored(opt::kSearchSystemsEnabled, &V::searchSystems),
        stored(opt::kQuickStart, &V::quickStart),
        stored(opt::kNewCharsetEnable, &V::newCharset),
        stored(opt::kHotKey, &V::hotKey),
        stored(opt::kEditNameUrl, &V::editNameUrl),
        stored(opt::kAddRemember, &V::addRemember),
        stored(opt::kImagePath, &V::imagePath),
        stored(opt::kBestLink, &V::bestLink),
        stored(opt::kSplashWindowVisible, &V::splashVisible),
        stored(opt::kFilterTitle, &V::filterTitle),
        stored(opt::kReadBrowsers, &V::readBrowsers),
        // The mark editor writes these itself.
        stored(opt::kMark, &V::mark, ReadTime::AtStart, Saved::No),
        stored(opt::kInsert, &V::insert, ReadTime::AtStart, Saved::No),
    };
    return kTable;
}

// Fields whose read time differs are left untouched, so the early and late passes can fill the
// same struct without undoing each other.
void readAll(const storage::IniFile& ini, ReadTime readTime, OptionValues& values) {
    for (const StoredOption& option : storedOptions())
        std::visit(
            [&](const auto& binding) {
                using Value = std::remove_reference_t<decltype(values.*binding.member)>;
                // The cast matters for the 16-bit field, whose key is read as an int: a stored
                // 65537 would arrive as 1.
                if (binding.readTime == readTime)
                    values.*binding.member = static_cast<Value>(opt::read(ini, *binding.key));
            },
            option);
}

} // namespace

void SettingsOptions::readAtStart() {
    // The length and mouse button fields are not filled here; until readLate runs they keep
    // whatever they held before.
    readAll(m_launcher.ini(), ReadTime::AtStart, m_values);
    // The picture box starts in the program's folder.
    if (m_values.imagePath.empty())
        m_values.imagePath = m_launcher.services().programFolder.string() + "/";
    // Comes after readAll, because the launcher is given the values just read.
    m_launcher.setMenuHotKey(m_values.hotKey, m_values.hotKeySelect);
    m_launcher.setRememberCount(m_values.addRemember);
}

void SettingsOptions::readLate() {
    readAll(m_launcher.ini(), ReadTime::Late, m_values);
    m_lateRead = true;
    m_autorun = m_launcher.services().system.autorunIsSet();
    m_autorunStored = m_autorun;
}

void SettingsOptions::write() {
    storage::IniFile& ini = m_launcher.ini();
    storage::IniFile::Batch batch(ini);
    for (const StoredOption& option : storedOptions())
        std::visit(
            [&](const auto& binding) {
                if (binding.saved == Saved::No)
                    return;
                const auto& value = m_values.*binding.member;
                // The picture path is the only text written; the box may hold blanks around it.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::string>)
                    opt::write(ini, *binding.key, text::trim(value));
                else
                    opt::write(ini, *binding.key, value);
            },
            option);
    m_launcher.setAddExecuted(m_values.addExecuted);
    m_launcher.setMenuHotKey(m_values.hotKey, m_values.hotKeySelect);
    m_launcher.setRememberCount(m_values.addRemember);
    m_launcher.services().accessibility.setWanted(m_values.readBrowsers);
}

} // namespace varnimo::settings
