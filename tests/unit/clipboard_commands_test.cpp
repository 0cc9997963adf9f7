// Copy, Cut, Paste and Select all: when they may be chosen, the "Copy and add" caption, and the
// two buffers that carry links between sections.

#include "core/model/sections.h"
#include "core/platform/hot_keys.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace clipboard_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {

// A section with an item is set up before the view is switched, so a disabled entry is due to the
// view and not to an empty document.
void optionsView(Fixture& f) {
    toolsWithItem(f);
    f.controller->windowCommands().switchView();
}

// Adds picture focus on top of the options view, the one difference that lets Cut be chosen there.
void optionsViewPictureFocus(Fixture& f) {
    optionsView(f);
    f.view.pictureFocus = true;
}

} // namespace

class EditMenuClipboardRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EditMenuClipboardRules, EntryFollowsItsRule) {
    expectRule(GetParam());
}

// Each row gives a setup function, the menu to refresh, the command and whether it must be
// enabled. ruleName turns the first field into the test's name, so these names have to be unique
// and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditMenuClipboardRules,
    ::testing::Values(
        RuleCase{"CopyWithoutSection", noSetup, TopMenu::Edit, Command::Copy, false},
        RuleCase{"PasteWithSection", emptySection, TopMenu::Edit, Command::Paste, true},
        RuleCase{"SelectAllInOptionsView", optionsView, TopMenu::Edit, Command::SelectAll, false},
        RuleCase{"CutInOptionsViewPictureFocus", optionsViewPictureFocus, TopMenu::Edit,
                 Command::Cut, true}),
    ruleName);

TEST(SettingsFrameMenus, CopyReadsCopyAndAddWhileCtrlIsHeldOverAListNotBeingEdited) {
    struct Case {
        bool ctrl, section, editing;
        const char* caption;
    };
    // The first row meets all three conditions and each later row breaks exactly one of them, so a
    // caption that ignored Ctrl, the section or the editing state would fail in its own row.
    const Case cases[] = {
        {true, true, false, "Copy and add"},
        {false, true, false, "Copy"},
        {true, true, true, "Copy"},
        {true, false, false, "Copy"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.start();
        if (c.section)
            toolsWithItem(f);
        f.view.editing = c.editing;
        f.controller->refreshMenu(TopMenu::Edit, c.ctrl ? platform::Modifiers::Control
                                                        : platform::Modifiers::None);
        const auto& state = f.controller->entryState(Command::Copy);
        // An empty caption stands for the entry's plain text, so it is mapped to "Copy" before
        // comparing.
        EXPECT_EQ(state.caption.empty() ? std::string("Copy") : state.caption, c.caption)
            << c.ctrl << c.section << c.editing;
    }
    // Letting go of Ctrl brings the plain caption back at the next opening.
    Fixture f;
    f.start();
    toolsWithItem(f);
    f.controller->refreshMenu(TopMenu::Edit, platform::Modifiers::Control);
    // This refresh passes no modifiers. The caption has to be worked out anew each time, otherwise
    // "Copy and add" from the line above would stick.
    f.controller->refreshMenu(TopMenu::Edit);
    EXPECT_EQ(f.controller->entryState(Command::Copy).caption, "");
}

namespace {

using model::LinkItem;
using model::SectionType;

// items("t", 3) yields t0, t1, t2 with the addresses /t0, /t1, /t2. Different prefixes never share
// an address, so a link only becomes a duplicate once it has been pasted.
std::vector<LinkItem> items(const char* prefix, std::size_t n) {
    std::vector<LinkItem> out;
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(
            {prefix + std::to_string(i), std::string("/") + prefix + std::to_string(i), true});
    return out;
}

std::vector<std::string> names(const model::Section& s) {
    std::vector<std::string> out;
    for (const LinkItem& i : s.items)
        out.push_back(i.name);
    return out;
}

// Section "From" (f0..f3) and section "To" (t0..t2); "From" is current.
struct Clip : Fixture {
    // The order matters: "To" lands at index 0 and "From" at index 1, the fixed positions that
    // from(), to() and into() rely on. Adding "From" last also leaves it current.
    Clip() {
        start();
        addSection(*this, "To", SectionType::Files, items("t", 3));
        addSection(*this, "From", SectionType::Files, items("f", 4));
    }
    model::Section& from() { return controller->document().sections().sections[1]; }
    model::Section& to() { return controller->document().sections().sections[0]; }
    // Sets the view's selection directly. The first position doubles as the second member, and an
    // empty list leaves that without a value, which makes a paste append.
    void select(std::vector<std::size_t> positions) {
        view.selection = {positions, positions.empty() ? std::nullopt
                                                       : std::optional<std::size_t>(positions[0])};
    }
    // Switches section and selection together, because positions chosen in one list would point at
    // other items in the next.
    void into(std::size_t section, std::vector<std::size_t> positions) {
        controller->document().sections().currentIndex = section;
        select(std::move(positions));
    }
    void run(Command c, platform::Modifiers held = platform::Modifiers::None) {
        controller->runCommand(c, held);
    }
};

fakes::ScriptedDialogs::Answer no() {
    fakes::ScriptedDialogs::Answer a;
    a.button = platform::answers::kNo;
    return a;
}

} // namespace

TEST(ItemClipboard, ACopyPastesAgainAndAgainTheSecondTimeAsDuplicates) {
    Clip c;
    c.select({0, 1, 3});
    c.run(Command::Copy);
    // With nothing selected in "To", the pasted links go behind t2 and keep the order they had in
    // "From".
    c.into(0, {});
    c.run(Command::Paste);
    EXPECT_EQ(names(c.to()), (std::vector<std::string>{"t0", "t1", "t2", "f0", "f1", "f3"}));
    // The answers must be queued before the second paste, one for each of the three links that now
    // exist in "To".
    for (int i = 0; i < 3; ++i)
        c.fake.dialogs.answers.push_back(no());
    c.run(Command::Paste);
    // The count covers both pastes, so three also proves that the first one asked nothing.
    // Answering No leaves the list at 3 + 3 = 6 items.
    EXPECT_EQ(c.fake.dialogs.shown.size(), 3u) << "three link-exists questions";
    EXPECT_EQ(c.to().items.size(), 6u);
    EXPECT_EQ(names(c.from()).size(), 4u) << "a copy leaves the origin alone";
}

TEST(ItemClipboard, ACutArrivesOnce) {
    Clip c;
    c.select({1, 2});
    c.run(Command::Cut);
    // A cut takes the links out of their section at once, without waiting for the paste.
    EXPECT_EQ(names(c.from()), (std::vector<std::string>{"f0", "f3"}));
    c.into(0, {});
    c.run(Command::Paste);
    // The first paste used the cut links up, so this one adds nothing.
    c.run(Command::Paste);
    EXPECT_EQ(names(c.to()), (std::vector<std::string>{"t0", "t1", "t2", "f1", "f2"}));
}

struct BufferCase {
    const char* name;
    std::vector<Command> steps; // each on the selection {0} then {2} alternately
    std::vector<std::string> pasted;
};

class ItemClipboardBuffers : public ::testing::TestWithParam<BufferCase> {};

TEST_P(ItemClipboardBuffers, OnlyTheLastCopyOrCutArrives) {
    const BufferCase& bc = GetParam();
    Clip c;
    std::size_t n = 0;
    for (Command step : bc.steps) {
        // The counter alternates the selection: the first step works on position 0, the second on
        // position 2. Each step returns to "From" with a new selection, because a cut moves the
        // items behind it.
        c.into(1, {n++ % 2 == 0 ? std::size_t{0} : std::size_t{2}});
        c.run(step);
    }
    c.into(0, {});
    c.run(Command::Paste);
    // The paste goes behind the three links "To" started with, so whatever exceeds 3 is what
    // arrived.
    std::vector<std::string> arrived(c.to().items.size() - 3);
    for (std::size_t i = 0; i < arrived.size(); ++i)
        arrived[i] = c.to().items[3 + i].name;
    EXPECT_EQ(arrived, bc.pasted);
}

// In CutThenCopy the cut removes f0 and leaves f1, f2, f3, so position 2 is then f3. A copy
// removes nothing, which is why position 2 is still f2 in the other two rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemClipboardBuffers,
    ::testing::Values(BufferCase{"CopyThenCut", {Command::Copy, Command::Cut}, {"f2"}},
                      // The cut f0 is gone from its list and from the buffers.
                      BufferCase{"CutThenCopy", {Command::Cut, Command::Copy}, {"f3"}},
                      BufferCase{"CopyThenCopy", {Command::Copy, Command::Copy}, {"f2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemClipboard, CopyAndAddWithCtrlHeldAppendsToTheBuffer) {
    Clip c;
    c.select({0});
    c.run(Command::Copy);
    c.select({3});
    // Ctrl makes this Copy add f3 behind the f0 already held; without it f3 would replace f0.
    c.run(Command::Copy, platform::Modifiers::Control);
    EXPECT_EQ(c.controller->commands().caption(Command::Copy, platform::Modifiers::Control),
              "Copy and add");
    c.into(0, {});
    c.run(Command::Paste);
    EXPECT_EQ(names(c.to()), (std::vector<std::string>{"t0", "t1", "t2", "f0", "f3"}));
}

TEST(ItemClipboard, PasteGoesBeforeTheSelectedItemUnlessItIsTheLast) {
    for (const std::size_t selected : {std::size_t{1}, std::size_t{2}}) {
        Clip c;
        c.select({0});
        c.run(Command::Copy);
        c.into(0, {selected});
        c.run(Command::Paste);
        // "To" holds three links. Position 1 is in the middle, so f0 goes before t1; position 2 is
        // the last one, so f0 goes behind t2 and the end of the list stays reachable with an item
        // selected.
        const std::vector<std::string> expected =
            selected == 1 ? std::vector<std::string>{"t0", "f0", "t1", "t2"}
                          : std::vector<std::string>{"t0", "t1", "t2", "f0"};
        EXPECT_EQ(names(c.to()), expected) << "selected " << selected;
    }
}

TEST(ItemClipboard, DividersNeverAskAndTheLimitStopsThePaste) {
    Clip c;
    c.from().items.push_back(model::makeDivider());
    c.from().items.push_back(model::makeDivider());
    // Positions 4 and 5 are the dividers just added behind f0 to f3, so the buffer holds f0, f1
    // and two dividers in that order.
    c.select({0, 1, 4, 5});
    c.run(Command::Copy);
    // Leaves room for exactly two links: 48 count towards the limit and the divider does not.
    // After f0 and f1 there are 50 links in 51 items, and the paste stops there even though a
    // divider would not raise the count.
    c.to().items = items("t", 48);
    c.to().items.push_back(model::makeDivider());
    c.into(0, {});
    c.run(Command::Paste);
    EXPECT_TRUE(c.fake.dialogs.shown.empty());
    EXPECT_EQ(model::realLinkCount(c.to()), 50u);
    EXPECT_EQ(c.controller->messagePanel(), "Links limit ! Max= 50");
    // f0 and f1 went in; the two dividers behind them are still waiting in the buffer.
    EXPECT_EQ(c.to().items.size(), 51u);
}

TEST(ItemClipboard, ANameEditOrTheOptionsViewGetsTheTextCommands) {
    Clip c;
    // While a name is being edited the three commands go to the text field. The item list and its
    // buffers stay untouched, which the item count below confirms for Cut.
    c.view.editing = true;
    c.select({0});
    c.run(Command::Copy);
    c.run(Command::Cut);
    c.run(Command::Paste);
    EXPECT_EQ(c.view.calls, (std::vector<std::string>{"textCopy", "textCut", "textPaste"}));
    EXPECT_EQ(c.from().items.size(), 4u);
    c.view.editing = false;
    c.controller->windowCommands().switchView();
    // Cleared after the switch, so that the log compared next holds only what Paste causes.
    c.view.calls.clear();
    c.run(Command::Paste);
    EXPECT_EQ(c.view.calls, (std::vector<std::string>{"textPaste"}));
}

TEST(ItemClipboard, EditorKeysInTheListRunTheItemClipboard) {
    Clip c;
    c.view.listFocus = true;
    c.select({1});
    // Ctrl+C with Ctrl necessarily down still copies without adding.
    EXPECT_TRUE(
        c.controller->keyPreview({platform::characterKey('C'), platform::Modifiers::Control}));
    // A second press would put f1 into the buffer twice if Ctrl were read here as "Copy and add".
    // The single f1 after the paste shows that it starts the buffer over.
    EXPECT_TRUE(
        c.controller->keyPreview({platform::characterKey('C'), platform::Modifiers::Control}));
    c.into(0, {});
    EXPECT_TRUE(
        c.controller->keyPreview({platform::characterKey('V'), platform::Modifiers::Control}));
    EXPECT_EQ(names(c.to()), (std::vector<std::string>{"t0", "t1", "t2", "f1"}));
    c.into(1, {2});
    EXPECT_TRUE(
        c.controller->keyPreview({platform::characterKey('X'), platform::Modifiers::Control}));
    EXPECT_EQ(names(c.from()), (std::vector<std::string>{"f0", "f1", "f3"}));
    // Selects what the cut left: three items, so positions 0 to 2.
    EXPECT_TRUE(
        c.controller->keyPreview({platform::characterKey('A'), platform::Modifiers::Control}));
    EXPECT_EQ(c.view.selection.selected, (std::vector<std::size_t>{0, 1, 2}));
    // Without the focus on the list the key is turned down, leaving Ctrl+C to whatever control has
    // it.
    c.view.listFocus = false;
    EXPECT_FALSE(
        c.controller->keyPreview({platform::characterKey('C'), platform::Modifiers::Control}));
}

} // namespace clipboard_commands_test
} // namespace
