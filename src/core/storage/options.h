#pragma once

#include "core/storage/ini_file.h"

#include <array>
#include <climits>
#include <string>
#include <string_view>

// Every section and key of Setting.ini, with its default and the clamp applied when it is read.
// Other code reads and writes settings through these constants only.
namespace varnimo::storage::options {

// A key with a fixed default. Read() clamps the stored number into [min, max], the range the
// options view offers, and gives the default for text that is not a number.
struct IntOption {
    std::string_view section;
    std::string_view key;
    int def;
    int min = INT_MIN;
    int max = INT_MAX;
    // For the few readers that state a default of their own for the same key.
    constexpr IntOption withDefault(int other) const {
        IntOption copy = *this;
        copy.def = other;
        return copy;
    }
};

struct BoolOption {
    std::string_view section;
    std::string_view key;
    bool def;
};

struct StringOption {
    std::string_view section;
    std::string_view key;
    std::string_view def;
    bool emptyMeansDefault = false;
};

// Keys whose default is a present value of the caller (window bounds, the editor's font).
struct IntKey {
    std::string_view section;
    std::string_view key;
};

struct StringKey {
    std::string_view section;
    std::string_view key;
};

// Range and step of a slider that shows an option; the slider, not the reader, holds to it.
struct SliderRange {
    int min;
    int max;
    int step;
};

// Sections.
inline constexpr std::string_view kSettingSection = "setting";
inline constexpr std::string_view kMenuSection = "menu";
inline constexpr std::string_view kSearchSystemsSection = "search_systems";
inline constexpr std::string_view kLengthSection = "length";
inline constexpr std::string_view kMouseSection = "mouse";
inline constexpr std::string_view kPositionSection = "position";
inline constexpr std::string_view kImageSection = "Image";
inline constexpr std::string_view kDataFileSection = "DataFile";
// Data sections: their keys and values are encoded by the features that own them.
inline constexpr std::string_view kListDatafilesSection = "list_datafiles";
inline constexpr std::string_view kMenuOftenSection = "menu_often";
inline constexpr std::string_view kNewLinksSection = "new_links";
inline constexpr std::string_view kSearchHistoryFilesSection = "HS";   // files or websites
inline constexpr std::string_view kSearchHistoryFoldersSection = "HF"; // folder or e-mail
inline constexpr std::string_view kSearchSystemSection = "Search_system";
inline constexpr std::string_view kTextEditorFontSection = "Text_editor_font";

// The value of every recent datafile entry.
inline constexpr std::string_view kRecentDatafileValue = "+&&&+";

// [setting]
inline constexpr BoolOption kFilterTitle{kSettingSection, "filter_title", false};
inline constexpr StringOption kFilterTitleText{kSettingSection, "filter_title_text", ""};
inline constexpr BoolOption kQuickStart{kSettingSection, "quick_start", false};
inline constexpr BoolOption kNewCharsetEnable{kSettingSection, "new_charset_enable", false};
inline constexpr StringOption kCharset{kSettingSection, "charset", "windows-1251"};
inline constexpr BoolOption kHotKey{kSettingSection, "hot_key", true};
// 0 Ctrl+Tab, 1 Shift+F9, 2 F9.
inline constexpr IntOption kHotKeySelect{kSettingSection, "hot_key_select", 0, 0, 2};
inline constexpr BoolOption kEditNameUrl{kSettingSection, "edit_name_url", true};
// "Read addresses from browsers": the desktop's accessibility is turned on for them.
inline constexpr BoolOption kReadBrowsers{kSettingSection, "read_browsers", true};
inline constexpr BoolOption kSplashWindowVisible{kSettingSection, "splash_window_visible", true};
inline constexpr IntOption kBestLink{kSettingSection, "best_link", 50, 25, 75};
inline constexpr SliderRange kBestLinkSlider{kBestLink.min, kBestLink.max, 5};
// The bullet (code 149 of Windows-1251) in this program's UTF-8; an empty value reads as it too.
inline constexpr StringOption kMark{kSettingSection, "mark", "\xE2\x80\xA2", true};
// 0 in front, 1 behind, 2 both.
inline constexpr IntOption kInsert{kSettingSection, "insert", 0, 0, 2};
inline constexpr StringOption kSecActiveCaption{kSettingSection, "sec_active_caption", ""};
// Always written as 0; the default -1 tells "never stored".
inline constexpr IntOption kSecActiveType{kSettingSection, "sec_active_type", -1};
// 0 means no recent list; a stored number outside 0..15 reads as the nearest end.
inline constexpr IntOption kOpenListCountItems{kSettingSection, "open_list_count_items", 5, 0, 15};
// The read-only folder of a portable copy that the user was last told about, byte-escaped.
inline constexpr StringOption kToldReadOnlyFolder{kSettingSection, "read_only_folder", ""};
// Settings window placement: read through ReadPlacement, whose defaults are the current bounds.
inline constexpr IntKey kPlacementLeft{kSettingSection, "left"};
inline constexpr IntKey kPlacementTop{kSettingSection, "top"};
inline constexpr IntKey kPlacementWidth{kSettingSection, "width"};
inline constexpr IntKey kPlacementHeight{kSettingSection, "height"};

// [menu]
inline constexpr BoolOption kMenuNotSorted{kMenuSection, "not_sorted", false};
inline constexpr BoolOption kAddExecuted{kMenuSection, "add_executeded", true};
// Executed actions kept: 0 reads as 1, more than 25 as 25.
inline constexpr IntOption kAddRemember{kMenuSection, "add_remember", 5, 1, 25};

// [search_systems]
inline constexpr BoolOption kSearchSystemsEnabled{kSearchSystemsSection, "enabled", true};

// [length]: caption lengths, as the sliders show them. Readers outside the settings window state
// their own default (withDefault).
inline constexpr IntOption kLengthItems{kLengthSection, "items", 50, 0, 100};
inline constexpr IntOption kLengthExAcItems{kLengthSection, "ex_ac_items", 30, 0, 100};
inline constexpr SliderRange kLengthSlider{kLengthItems.min, kLengthItems.max, 5};

// [mouse]: 0 left, 1 right, 2 left and right.
inline constexpr IntOption kMouseButton{kMouseSection, "button", 1, 0, 2};

// [position]: the corner of the corner window; the settings window writes exactly one as true.
inline constexpr BoolOption kScreenLeftTop{kPositionSection, "screen__lt", true};
inline constexpr BoolOption kScreenLeftBottom{kPositionSection, "screen__lb", false};
inline constexpr BoolOption kScreenRightBottom{kPositionSection, "screen__rb", false};
inline constexpr BoolOption kScreenRightTop{kPositionSection, "screen__rt", false};

// [Image]
inline constexpr StringOption kImagePath{kImageSection, "Path", ""};

// [DataFile]: also met as "Datafile" / "path", which is the same key ignoring case.
inline constexpr StringOption kDataFilePath{kDataFileSection, "Path", ""};
// The copy of unsaved edits the last end of the program wrote, told of at the next start.
inline constexpr StringOption kUnsavedCopy{kDataFileSection, "UnsavedCopy", ""};

// [Text_editor_font]: the defaults are the editor's present font.
inline constexpr IntKey kFontSize{kTextEditorFontSection, "font_size"};
inline constexpr StringKey kFontName{kTextEditorFontSection, "font_name"};
inline constexpr IntKey kFontColor{kTextEditorFontSection, "font_color"};
inline constexpr IntKey kFontStyle{kTextEditorFontSection, "font_style"};
inline constexpr IntKey kFontHeight{kTextEditorFontSection, "font_height"};
// The sixth letter is a Cyrillic es, not a Latin c. A file written on Windows holds it as the
// single Windows-1251 byte F1, which reading converts to this UTF-8 spelling.
inline constexpr IntKey kFontCharset{kTextEditorFontSection, "font_\xD1\x81harset"};

// The check list of the options view, by index; entry 0 ("Autorun") lives outside the ini.
inline constexpr std::array<const BoolOption*, 11> kOptionList{
    nullptr,       &kFilterTitle,      &kMenuNotSorted, &kAddExecuted, &kSearchSystemsEnabled,
    &kQuickStart,  &kNewCharsetEnable, &kHotKey,        &kEditNameUrl, &kSplashWindowVisible,
    &kReadBrowsers};

int read(const IniFile& ini, const IntOption& option);
bool read(const IniFile& ini, const BoolOption& option);
std::string read(const IniFile& ini, const StringOption& option);
int read(const IniFile& ini, const IntKey& key, int def);
std::string read(const IniFile& ini, const StringKey& key, std::string_view def);

// As IniFile's writes: true when the value is on disk (or batched).
bool write(IniFile& ini, const IntOption& option, int value);
bool write(IniFile& ini, const BoolOption& option, bool value);
bool write(IniFile& ini, const StringOption& option, std::string_view value);
bool write(IniFile& ini, const IntKey& key, int value);
bool write(IniFile& ini, const StringKey& key, std::string_view value);

// True when the user has not yet been told that `folder` is read-only and passed over; it is
// noted as told, so a start from the same folder stays quiet.
bool firstNoticeOfReadOnlyFolder(IniFile& ini, const std::string& folder);

// Settings window bounds.
struct Placement {
    int left;
    int top;
    int width;
    int height;
    bool operator==(const Placement&) const = default;
};

// A stored left edge further left than this is raised to it.
inline constexpr int kPlacementMinLeft = -5;

// Each stored number is read as a 16-bit signed one (the current bounds are the defaults),
// then the left edge is raised to PlacementMinLeft.
Placement readPlacement(const IniFile& ini, int currentLeft, int currentTop, int currentWidth,
                        int currentHeight);
// The four keys in one write.
bool writePlacement(IniFile& ini, const Placement& bounds);

} // namespace varnimo::storage::options
