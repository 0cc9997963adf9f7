// The settings window's link editing on the largest collection (45 sections of 50 links): a
// paste of 50 links, a find that runs from the first item to the last item of the last section,
// and one undo of "Delete all" on 50 links, each through the settings logic as the window runs
// it. The find is set against a plain loop over the same 2,250 names and links, lower-cased.
// Prints the figures and their targets at the end.

#include "bench/maximal_model.h"
#include "bench/summary_reporter.h"
#include "core/launcher/launcher.h"
#include "core/settings/settings_controller.h"
#include "core/text/text_case.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"
#include "support/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace varnimo;

namespace {

// A window that keeps the selection the logic gives it and shows nothing.
class SelectionView : public settings::NoView {
public:
    settings::ItemSelection itemSelection() const override { return selection; }
    void setItemSelection(const settings::ItemSelection& s) override { selection = s; }
    settings::ItemSelection selection;
};

struct Editor {
    fakes::FakeServices fake;
    fakes::NullLauncherView launcherView;
    launcher::Launcher launcher{fake.services, launcherView};
    SelectionView view;
    settings::SettingsController controller{launcher, view};

    Editor() { controller.document().sections() = bench::maximalModel(); }
    model::SectionList& sections() { return controller.document().sections(); }
    void selectAll(std::size_t section) {
        sections().currentIndex = section;
        view.selection = {};
        for (std::size_t i = 0; i < sections().sections[section].items.size(); ++i)
            view.selection.selected.push_back(i);
    }
};

// The needle only the last link of the last section holds.
const char* const kLastLink = "file 44-49.TXT";

void bmPasteFifty(benchmark::State& state) {
    Editor e;
    e.selectAll(0);
    e.controller.runCommand(settings::Command::Copy);
    for (auto _ : state) {
        state.PauseTiming();
        e.sections().sections[44].items.clear();
        e.sections().currentIndex = 44;
        e.view.selection = {};
        state.ResumeTiming();
        e.controller.runCommand(settings::Command::Paste);
    }
    if (e.sections().sections[44].items.size() != 50)
        state.SkipWithError("the paste did not add 50 links");
}

void bmFindToTheLastItem(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        state.PauseTiming();
        e.sections().currentIndex = 0;
        e.view.selection = {};
        state.ResumeTiming();
        e.controller.findCommands().findNext(kLastLink);
    }
    if (e.sections().currentIndex != 44 || e.view.selection.selected.front() != 49)
        state.SkipWithError("the find did not reach the last link");
}

void bmPlainLowerCaseLoop(benchmark::State& state) {
    const model::SectionList list = bench::maximalModel();
    const std::string needle = text::lowerCase(kLastLink);
    for (auto _ : state) {
        std::size_t found = 0;
        for (const model::Section& s : list.sections)
            for (const model::LinkItem& item : s.items)
                if (text::lowerCase(item.name).find(needle) != std::string::npos ||
                    text::lowerCase(item.link).find(needle) != std::string::npos)
                    ++found;
        benchmark::DoNotOptimize(found);
    }
}

void bmUndoDeleteAll(benchmark::State& state) {
    Editor e;
    e.sections().currentIndex = 10;
    for (auto _ : state) {
        state.PauseTiming();
        fakes::ScriptedDialogs::Answer yes;
        yes.button = platform::answers::kYes;
        e.fake.dialogs.answers.push_back(yes);
        e.controller.runCommand(settings::Command::DeleteAllItems);
        state.ResumeTiming();
        e.controller.runCommand(settings::Command::Undo);
    }
    if (e.sections().sections[10].items.size() != 50)
        state.SkipWithError("the undo did not bring the 50 links back");
}

BENCHMARK(bmPasteFifty)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmFindToTheLastItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmPlainLowerCaseLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmUndoDeleteAll)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double paste = reporter.micros("bmPasteFifty");
    const double find = reporter.micros("bmFindToTheLastItem");
    const double loop = reporter.micros("bmPlainLowerCaseLoop");
    const double undo = reporter.micros("bmUndoDeleteAll");
    if (paste <= 0 || find <= 0 || loop <= 0 || undo <= 0)
        return 0; // filtered runs: nothing to compare
    const double frame = 16000;
    std::printf("\npaste of 50 links: %.1f us (target < one frame, 16 ms: %s)\n", paste,
                bench::verdict(paste < frame));
    std::printf("find to the last of 2,250 links: %.1f us, plain loop %.1f us, ratio %.2f "
                "(target <= 2: %s)\n",
                find, loop, find / loop, bench::verdict(find / loop <= 2));
    std::printf("undo of delete all on 50 links: %.1f us (target < 16 ms: %s)\n", undo,
                bench::verdict(undo < frame));
    return 0;
}
