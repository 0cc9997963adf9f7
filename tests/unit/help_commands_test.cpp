// "Help": the manual beside the program, and the way to a copy of it when it is missing.

#include "core/platform/dialogs.h"
#include "core/storage/atomic_file.h"
#include "settings_fixture.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace help_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
namespace answers = platform::answers;

namespace {

struct Helping : Fixture {
    Helping() { start(); }
    fs::path help() const { return folder() / "Help_main.pdf"; }
    // Queues the button for one coming question. Answers are used in the order queued, so they
    // must be given before the command runs and in the order the questions appear.
    void answer(int button) {
        fakes::ScriptedDialogs::Answer a;
        a.button = button;
        fake.dialogs.answers.push_back(a);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : fake.dialogs.shown)
            out.push_back(s.text);
        return out;
    }
    // Counts only openings of the manual beside the program; opening the chosen copy in its own
    // folder would not count.
    std::size_t opened() const {
        std::size_t n = 0;
        for (const auto& call : fake.shell.calls)
            n += call.what == "openPath" && call.target == help().string() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(Help, TheManualBesideTheProgramOpensAtOnce) {
    Helping f;
    f.writeFile(f.help(), "%PDF-1.4");
    f.controller->runCommand(Command::Help);
    EXPECT_EQ(f.opened(), 1u);
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
    // The window must be minimized before anything else is asked of the view.
    EXPECT_EQ(f.view.calls.front(), "minimize");
}

TEST(Help, AManualThatCannotBeOpenedLeadsToTheQuestion) {
    Helping f;
    // There, but the desktop has no program for PDF files.
    f.writeFile(f.help(), "%PDF-1.4");
    // The refusal makes an existing manual count like a missing one: the same question follows,
    // with the same wording.
    f.fake.shell.result = platform::ShellResult::Refused;
    f.answer(answers::kNo);
    f.controller->runCommand(Command::Help);
    const std::string folder = f.folder().string();
    EXPECT_EQ(f.texts(), std::vector<std::string>{"Help file Help_main.pdf not exists\n\rin "
                                                  "folder  " +
                                                  folder + " .\n\r\n\rSearch for by itself ?"});
    EXPECT_EQ(f.fake.dialogs.shown[0].caption, "Message");
    EXPECT_EQ(f.fake.dialogs.shown[0].picture, platform::kHelpPicture);
}

TEST(Help, ACopyIsTakenOnlyUnderItsOwnNameAndOnlyWhenAllowed) {
    struct Case {
        const char* name;
        const char* chosen; // relative to a folder elsewhere
        // Zero means that no question about copying is expected, so no answer for it is queued.
        int copyAnswer;
        // Filled only where the last text is known beforehand. The texts of the other two cases
        // contain the folder, which exists only once the fixture does.
        std::vector<std::string> lastTexts;
        bool copied;
    } const cases[] = {
        {"another name", "manual.pdf", 0, {"Can Not execute file of help !"}, false},
        {"refused copy", "Help_main.pdf", answers::kNo, {}, false},
        {"capitals", "HELP_MAIN.PDF", answers::kYes, {}, true},
    };
    // Each case gets a fresh program folder, or a manual copied by one would already be there for
    // the next.
    for (const auto& c : cases) {
        Helping f;
        fakes::TempFolder elsewhere;
        const fs::path chosen = elsewhere.path() / c.chosen;
        f.writeFile(chosen, "%PDF-1.4 copy");
        f.view.helpFileAnswer = chosen.string();
        // The first yes agrees to look for the file; the next answer, if there is one, is for the
        // copy question.
        f.answer(answers::kYes);
        if (c.copyAnswer != 0)
            f.answer(c.copyAnswer);
        f.controller->runCommand(Command::Help);
        // The check is for Help_main.pdf, so a file chosen as HELP_MAIN.PDF passes the name test
        // in spite of its capitals and is stored under the program's own spelling.
        EXPECT_EQ(fs::exists(f.help()), c.copied) << c.name;
        EXPECT_EQ(f.opened(), c.copied ? 1u : 0u) << c.name;
        const std::string folder = f.folder().string();
        // After a no, a further text explains why the copy is needed, so that text is last. After
        // a yes, the copy question itself stays last because the manual then opens without another
        // message.
        if (c.copyAnswer == answers::kNo)
            EXPECT_EQ(f.texts().back(), "For start the help,\n\r\n\rnecessary to copy(move) file "
                                        "help in file with program -\n\r\n\r" +
                                            folder + " .")
                << c.name;
        else if (c.copyAnswer == answers::kYes)
            EXPECT_EQ(f.texts().back(),
                      "Copy  file of help in a folder " + folder + "\n\rand start help  ?")
                << c.name;
        else
            EXPECT_EQ(f.texts().back(), c.lastTexts.back()) << c.name;
        // Both ways of giving up beep once; success is silent.
        EXPECT_EQ(f.fake.beeper.beeps.size(), c.copied ? 0u : 1u) << c.name;
    }
}

TEST(Help, ACopyThatCannotBeOpenedIsReported) {
    Helping f;
    fakes::TempFolder elsewhere;
    const fs::path chosen = elsewhere.path() / "Help_main.pdf";
    f.writeFile(chosen, "%PDF-1.4 copy");
    f.view.helpFileAnswer = chosen.string();
    f.fake.shell.result = platform::ShellResult::Refused;
    f.answer(answers::kYes);
    f.answer(answers::kYes);
    f.controller->runCommand(Command::Help);
    // The copy stays in place although opening it failed, and the message speaks of the command,
    // not of the copying.
    EXPECT_EQ(f.readFile(f.help()), "%PDF-1.4 copy");
    EXPECT_EQ(f.texts().back(), "Can Not execute command !");
}

} // namespace help_commands_test
} // namespace
