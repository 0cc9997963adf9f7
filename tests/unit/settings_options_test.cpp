// The options of the settings window and their keys in Setting.ini.

#include "core/settings/settings_options.h"
#include "core/storage/ini_file.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
namespace settings_options_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::OptionValues;
using settings::SettingsOptions;

namespace {

// Every option away from its default.
OptionValues unusualValues() {
    // The mark is not set here, so a caller that compares it must fill it in. The two corner flags
    // not named below also keep their defaults; the set corner moves from left top to right
    // bottom.
    OptionValues v;
    v.filterTitle = true;
    v.menuNotSorted = true;
    v.addExecuted = false;
    v.searchSystems = false;
    v.quickStart = true;
    v.newCharset = true;
    v.hotKey = false;
    v.editNameUrl = false;
    v.splashVisible = false;
    v.hotKeySelect = 2;
    v.addRemember = 17;
    v.bestLink = 35;
    v.positionLeftTop = false;
    v.positionRightBottom = true;
    v.imagePath = "/pictures/corner.bmp";
    v.lengthItems = 80;
    v.lengthExAcItems = 15;
    v.mouseButton = 2;
    return v;
}

// Returns the bracketed section names in file order, brackets included. It expects each '[' to
// open a header that has its ']'; a '[' inside a value would be listed too.
std::vector<std::string> sectionOrder(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1))
        out.push_back(text.substr(at, text.find(']', at) - at + 1));
    return out;
}

} // namespace

TEST(SettingsOptions, WhatSaveWritesReadsBackTheSame) {
    Fixture f;
    ASSERT_TRUE(f.launcher.startUp());
    SettingsOptions written(f.launcher);
    written.readAtStart();
    // Saving leaves the mark out, so the value read at the start is carried over into the new set
    // instead of being replaced by a default.
    const std::string mark = written.values().mark;
    OptionValues values = unusualValues();
    values.mark = mark;
    written.values() = values;
    written.write();

    // A second object with its own values: what it reports must have come through storage, not
    // from the object that wrote it.
    SettingsOptions read(f.launcher);
    read.readAtStart();
    // Needed for the comparison of the lengths and the mouse button, which readAtStart() leaves at
    // their defaults.
    read.readLate();
    const OptionValues& r = read.values();
    EXPECT_EQ(r.filterTitle, values.filterTitle);
    EXPECT_EQ(r.menuNotSorted, values.menuNotSorted);
    EXPECT_EQ(r.addExecuted, values.addExecuted);
    EXPECT_EQ(r.searchSystems, values.searchSystems);
    EXPECT_EQ(r.quickStart, values.quickStart);
    EXPECT_EQ(r.newCharset, values.newCharset);
    EXPECT_EQ(r.hotKey, values.hotKey);
    EXPECT_EQ(r.editNameUrl, values.editNameUrl);
    EXPECT_EQ(r.splashVisible, values.splashVisible);
    EXPECT_EQ(r.hotKeySelect, values.hotKeySelect);
    EXPECT_EQ(r.addRemember, values.addRemember);
    EXPECT_EQ(r.bestLink, values.bestLink);
    EXPECT_EQ(r.positionLeftTop, values.positionLeftTop);
    EXPECT_EQ(r.positionLeftBottom, values.positionLeftBottom);
    EXPECT_EQ(r.positionRightBottom, values.positionRightBottom);
    EXPECT_EQ(r.positionRightTop, values.positionRightTop);
    EXPECT_EQ(r.imagePath, values.imagePath);
    EXPECT_EQ(r.lengthItems, values.lengthItems);
    EXPECT_EQ(r.lengthExAcItems, values.lengthExAcItems);
    EXPECT_EQ(r.mouseButton, values.mouseButton);
    // The launcher took over what it keeps.
    EXPECT_EQ(f.launcher.rememberCount(), 17);
}

TEST(SettingsOptions, KeysNewToTheFileAreAppendedInSaveOrder) {
    Fixture f;
    ASSERT_TRUE(f.launcher.startUp());
    // Emptied after startUp(), so the file has no sections of its own and their order shows the
    // order in which write() adds them.
    f.writeFile(f.ini(), "");
    SettingsOptions options(f.launcher);
    options.values() = unusualValues();
    options.write();
    EXPECT_EQ(sectionOrder(f.readFile(f.ini())),
              (std::vector<std::string>{"[position]", "[length]", "[mouse]", "[setting]", "[menu]",
                                        "[search_systems]", "[Image]"}));
    // The mark and its position belong to the mark editor: Save leaves them out.
    EXPECT_EQ(f.iniValue("setting", "mark"), "<none>");
    EXPECT_EQ(f.iniValue("setting", "insert"), "<none>");
}

TEST(SettingsOptions, LengthsAndMouseButtonWaitForTheDatafile) {
    Fixture f;
    // Written before startUp(), so the values are there from the beginning and only the time of
    // reading can keep them from being seen.
    f.writeFile(f.ini(), "[length]\r\nitems=80\r\nex_ac_items=15\r\n[mouse]\r\nbutton=0\r\n"
                         "[setting]\r\nbest_link=35\r\n");
    ASSERT_TRUE(f.launcher.startUp());
    SettingsOptions options(f.launcher);
    options.readAtStart();
    // The control value: best_link is read at once, which shows that the file was found while the
    // three below still hold their defaults 50, 30 and 1.
    EXPECT_EQ(options.values().bestLink, 35);
    EXPECT_EQ(options.values().lengthItems, 50);
    EXPECT_EQ(options.values().lengthExAcItems, 30);
    EXPECT_EQ(options.values().mouseButton, 1);
    // The same object now picks up the three postponed values, replacing the defaults.
    options.readLate();
    EXPECT_EQ(options.values().lengthItems, 80);
    EXPECT_EQ(options.values().lengthExAcItems, 15);
    EXPECT_EQ(options.values().mouseButton, 0);
}

TEST(SettingsOptions, ThePictureBoxStartsInTheProgramFolderAndIsWrittenTrimmed) {
    Fixture f;
    ASSERT_TRUE(f.launcher.startUp());
    SettingsOptions options(f.launcher);
    options.readAtStart();
    // The trailing slash is part of the value, so it names the folder's inside and not the folder
    // itself.
    EXPECT_EQ(options.values().imagePath, f.folder().string() + "/");
    // Two spaces in front and one behind; write() must strip both ends before storing the path.
    options.values().imagePath = "  /pictures/corner.bmp ";
    options.write();
    EXPECT_EQ(f.iniValue("Image", "Path"), "/pictures/corner.bmp");
}

} // namespace settings_options_test
} // namespace
