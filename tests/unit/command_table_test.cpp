// The command table: every command has exactly one handler, and a missing one stops the start.

#include "core/settings/command_table.h"
#include "settings_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace command_table_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::CommandTable;
using settings::kCommandCount;

namespace {

// A table with every command registered except `left`.
CommandTable tableWithout(Command left) {
    CommandTable table;
    // Counting starts at 1 and stops before kCommandCount because None and Count mark the ends and
    // add refuses both. Passing None as the command to leave out therefore leaves out nothing and
    // gives a complete table.
    for (std::size_t i = 1; i < kCommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        if (command != left)
            table.add(command, [] {});
    }
    return table;
}

// Returns the message of a std::logic_error, or a fixed text when the action went through. An
// exception of another kind is not caught and fails the test, so callers also learn that the error
// had the right type.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "<no error>";
}

} // namespace

TEST(CommandTable, TheSettingsWindowRegistersEveryCommand) {
    Fixture f;
    f.start();
    EXPECT_TRUE(f.controller->commands().missing().empty());
}

TEST(CommandTable, AMissingCommandIsNamedAndStopsTheStart) {
    const CommandTable table = tableWithout(Command::RenameSection);
    EXPECT_EQ(table.missing(), std::vector<Command>{Command::RenameSection});
    // requireComplete throws where missing() only lists. The message quotes the menu caption,
    // "Rename...", and not the name of the enumerator.
    const std::string error = errorOf([&] { table.requireComplete(); });
    EXPECT_NE(error.find("\"Rename...\""), std::string::npos) << error;
    // A command without a menu entry is named by its number.
    EXPECT_NE(errorOf([] { tableWithout(Command::JumpLast).requireComplete(); }).find('#'),
              std::string::npos);
    // The counterpart to the two failures above: a complete table passes without an error.
    EXPECT_EQ(errorOf([] { tableWithout(Command::None).requireComplete(); }), "<no error>");
}

TEST(CommandTable, ACommandIsRegisteredOnceAndWithAHandler) {
    CommandTable table;
    table.add(Command::About, [] {});
    // A second registration is refused instead of replacing the first, and the next line shows
    // that marking a command as not built counts as a registration too.
    EXPECT_NE(errorOf([&] { table.add(Command::About, [] {}); }), "<no error>");
    EXPECT_NE(errorOf([&] { table.addNotBuilt(Command::About); }), "<no error>");
    // An empty std::function would only fail when the command is run, so add refuses it up front,
    // in the form with modifiers as well as in the one without.
    EXPECT_NE(errorOf([&] { table.add(Command::Help, std::function<void()>()); }), "<no error>");
    EXPECT_NE(
        errorOf([&] { table.add(Command::Help, std::function<void(platform::Modifiers)>()); }),
        "<no error>");
    // A refused add must leave nothing behind. Help is therefore still unregistered, and running
    // it at the end of this test is an error.
    EXPECT_FALSE(table.registered(Command::Help));
    EXPECT_NE(errorOf([&] { table.add(Command::None, [] {}); }), "<no error>");
    EXPECT_NE(errorOf([&] { table.add(Command::Count, [] {}); }), "<no error>");
    EXPECT_NE(errorOf([&] { table.run(Command::Help); }), "<no error>");
}

// Ctrl on the click that chose Copy makes it "Copy and add": the handler and the caption see
// what was held, the commands that ignore it run the same.
TEST(CommandTable, TheHeldModifiersReachTheHandlerAndTheCaption) {
    using platform::Modifiers;
    CommandTable table;
    std::vector<Modifiers> seen;
    // The arguments after the command are the handler, the rule for when it is enabled and the
    // caption. The empty braces skip the rule to reach the caption.
    table.add(
        Command::Copy, [&](Modifiers held) { seen.push_back(held); }, {},
        [](Modifiers held) {
            return std::string(platform::holds(held, Modifiers::Control) ? "Copy and add" : "");
        });
    int plainRuns = 0;
    table.add(Command::Help, [&] { ++plainRuns; });

    table.run(Command::Copy, Modifiers::Control | Modifiers::Shift);
    // Without a second argument the handler receives Modifiers::None, the second value expected in
    // the list below.
    table.run(Command::Copy);
    table.run(Command::Help, Modifiers::Control);
    EXPECT_EQ(seen,
              (std::vector<Modifiers>{Modifiers::Control | Modifiers::Shift, Modifiers::None}));
    EXPECT_EQ(plainRuns, 1);
    EXPECT_EQ(table.caption(Command::Copy, Modifiers::Control), "Copy and add");
    // Shift alone yields an empty caption, which means the entry keeps its plain text.
    EXPECT_EQ(table.caption(Command::Copy, Modifiers::Shift), "");
}

TEST(CommandTable, HandlerRuleAndCaptionAreTheRegisteredOnes) {
    CommandTable table;
    int runs = 0;
    bool allowed = false;
    // The lambdas hold references to the two locals, so the rule is asked anew on each call:
    // setting allowed to true enables the command without registering it again.
    table.add(
        Command::About, [&] { ++runs; }, [&] { return allowed; },
        [] { return std::string("Other"); });
    table.add(Command::Help, [&] { runs += 10; });
    table.addNotBuilt(Command::Statistic, [&] { return allowed; });

    EXPECT_FALSE(table.enabled(Command::About));
    allowed = true;
    EXPECT_TRUE(table.enabled(Command::About));
    EXPECT_TRUE(table.enabled(Command::Help)) << "no rule: always enabled";
    EXPECT_EQ(table.caption(Command::About), "Other");
    EXPECT_EQ(table.caption(Command::Help), "");

    table.run(Command::About);
    table.run(Command::Help);
    // Running a command that is marked as not built is accepted and does nothing, so the total
    // stays at 1 + 10 = 11. An unregistered command would throw here.
    table.run(Command::Statistic);
    EXPECT_EQ(runs, 11);
    EXPECT_TRUE(table.built(Command::Help));
    EXPECT_FALSE(table.built(Command::Statistic));
    // Being built and being enabled are separate: this command follows its rule although it has no
    // handler.
    EXPECT_TRUE(table.enabled(Command::Statistic));
}

TEST(CommandTable, EveryCommandIsBuilt) {
    Fixture f;
    f.start();
    // Running a not-built command raises no error, so the built flag has to be looked at on its
    // own. Collecting the commands in a set shows every gap in one failure.
    std::set<Command> notBuilt;
    for (std::size_t i = 1; i < kCommandCount; ++i)
        if (!f.controller->commands().built(static_cast<Command>(i)))
            notBuilt.insert(static_cast<Command>(i));
    EXPECT_TRUE(notBuilt.empty());
}

} // namespace command_table_test
} // namespace
