// The settings window on the largest collection (45 sections of 50 links), with the desktop's
// own file-type icons: the icon refresh of a section of 50 real files of 41 types until the
// list is painted, and a switch to each of the 45 tabs until its list is painted, against
// their target of one frame; F2 until every file is written (the datafile by a job on a
// thread pool, as in the program), against the atomic write (temporary file, fsync, rename)
// of the same files' bytes in the same run.

#include "bench/maximal_model.h"
#include "bench/summary_reporter.h"
#include "core/launcher/icon_cache.h"
#include "core/launcher/launcher.h"
#include "core/storage/atomic_file.h"
#include "core/storage/datafile_store.h"
#include "desktop/qt/qt_icon_provider.h"
#include "desktop/qt/qt_jobs.h"
#include "gui/settings/settings_window.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace varnimo;
namespace fs = std::filesystem;

namespace {

// The fakes, except that icons come from the desktop's MIME database and icon theme.
struct Program {
    fakes::FakeServices fake;
    qtdesktop::QtIconProvider icons;
    qtdesktop::QtJobs jobs;
    platform::Services services{
        fake.folder.path(), fake.shell,   fake.windows, fake.windowContents, fake.browserHistory,
        fake.accessibility, fake.hotKeys, fake.beeper,  fake.clipboard,      fake.clock,
        fake.desktop,       fake.dialogs, icons,        fake.system,         fake.jobs};
    fakes::NullLauncherView corner;
    launcher::Launcher launcher{services, corner};
    QPointer<gui::SettingsWindow> window;
    // Building the window with its first section's icons, the desktop's icons looked up cold.
    double openingMicros = 0;

    Program() {
        const fs::path folder = fake.folder.path();
        model::SectionList list = bench::maximalModel();
        // The first section: 50 files of the 41 cached types, the first nine types twice.
        model::Section& files = list.sections[0];
        files.items.clear();
        for (std::size_t i = 0; i < model::kMaxLinks; ++i) {
            const std::string_view extension =
                launcher::kCachedExtensions[i % launcher::kCachedExtensions.size()];
            const fs::path file =
                folder / "files" / ("file " + std::to_string(i) + "." + std::string(extension));
            fs::create_directories(file.parent_path());
            storage::writeFileAtomically(file, "content " + std::to_string(i));
            files.items.push_back({file.filename().string(), file.string(), true});
        }
        const fs::path datafile = folder / "links.html";
        if (storage::writeDatafile(datafile, list, {}))
            throw std::runtime_error("the datafile was not written");
        storage::writeFileAtomically(folder / "Setting.ini",
                                     "[setting]\r\nsplash_window_visible=0\r\n[DataFile]\r\nPath=" +
                                         datafile.string() + "\r\n");
        launcher.startUp();
        fake.jobs.elsewhere = &jobs;
        QElapsedTimer opening;
        opening.start();
        window = new gui::SettingsWindow(launcher, &icons);
        window->show();
        QCoreApplication::processEvents();
        tabs()->currentWidget()->repaint();
        openingMicros = static_cast<double>(opening.nsecsElapsed()) / 1000;
    }
    ~Program() { delete window.data(); }

    QTabWidget* tabs() const { return window->findChild<QTabWidget*>("PC"); }
    settings::SettingsDocument& document() const { return window->controller().document(); }
    // Lets the rest of a refresh run and paints the current list.
    void paint() const {
        QCoreApplication::processEvents();
        tabs()->currentWidget()->repaint();
    }
};

std::unique_ptr<Program> gProgram;

// F2 as the user presses it, until the datafile and Setting.ini are written and Save has
// ended (the window's repaints it queued are left to the next iteration's start).
void bmSaveAllUntilEveryFileIsWritten(benchmark::State& state) {
    Program& p = *gProgram;
    p.tabs()->setCurrentIndex(0);
    p.paint();
    QWidget* target = p.window->focusWidget() != nullptr ? p.window->focusWidget() : p.window;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
        while (p.document().saving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        p.paint();
        state.ResumeTiming();
    }
    if (p.window->controller().messagePanel() != "OK")
        state.SkipWithError("Save did not end with OK");
}

// The floor: the same bytes of the datafile and Setting.ini, each written atomically.
void bmAtomicWriteOfTheSameFiles(benchmark::State& state) {
    const fs::path folder = gProgram->fake.folder.path();
    const fs::path datafile = folder / "links.html";
    const fs::path ini = folder / "Setting.ini";
    const std::string page = storage::readWholeFile(datafile).value_or("");
    const std::string settings = storage::readWholeFile(ini).value_or("");
    for (auto _ : state) {
        if (storage::writeFileAtomically(datafile, page) ||
            storage::writeFileAtomically(ini, settings))
            state.SkipWithError("a file was not written");
    }
    if (page.size() < 100000)
        state.SkipWithError("the datafile is not the maximal one");
}

void bmIconRefreshOfFiftyFiles(benchmark::State& state) {
    Program& p = *gProgram;
    p.tabs()->setCurrentIndex(0);
    p.paint();
    for (auto _ : state) {
        p.window->controller().document().iconRefresh(0);
        p.paint();
    }
    const auto* list = qobject_cast<QTreeWidget*>(p.tabs()->widget(0));
    if (list == nullptr || list->topLevelItem(49)->icon(0).isNull())
        state.SkipWithError("the last file got no icon");
}

// One iteration: a switch to each tab in turn; the figure is divided by 45 below.
void bmSwitchThroughAllTabs(benchmark::State& state) {
    Program& p = *gProgram;
    const int count = p.tabs()->count();
    for (auto _ : state) {
        for (int tab = 1; tab <= count; ++tab) {
            p.tabs()->setCurrentIndex(tab % count);
            p.paint();
        }
    }
    if (count != static_cast<int>(model::kMaxSections))
        state.SkipWithError("the window does not show the 45 sections");
}

// The targets are set on the median of the repetitions.
BENCHMARK(bmIconRefreshOfFiftyFiles)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(bmSwitchThroughAllTabs)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Save after the tab benchmarks, which leave the window as the user sees it; the floor right
// after it, on the files it wrote.
BENCHMARK(bmSaveAllUntilEveryFileIsWritten)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(bmAtomicWriteOfTheSameFiles)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qtdesktop::ensureIconTheme();
    gProgram = std::make_unique<Program>();
    benchmark::Initialize(&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double opening = gProgram->openingMicros;
    gProgram.reset();
    const double refresh = reporter.micros("bmIconRefreshOfFiftyFiles/repeats:5_median");
    const double switches = reporter.micros("bmSwitchThroughAllTabs/repeats:5_median");
    const double save = reporter.micros("bmSaveAllUntilEveryFileIsWritten/repeats:5_median");
    const double floor = reporter.micros("bmAtomicWriteOfTheSameFiles/repeats:5_median");
    const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    if (save > 0 && floor > 0)
        std::printf("\nF2 -> the datafile and Setting.ini written, Save ended: %.1f us; the same "
                    "bytes written atomically (temp, fsync, rename): %.1f us; ratio %.2fx "
                    "(target at most 2x: %s)\n",
                    save, floor, save / floor, verdict(save <= 2 * floor));
    if (refresh <= 0 || switches <= 0)
        return 0; // filtered runs: nothing more to compare
    const double frame = 16000;
    const double perSwitch = switches / static_cast<double>(model::kMaxSections);
    std::printf("\nicon refresh of 50 files of 41 types, painted: %.1f us at the median (target < "
                "one frame, "
                "16 ms: %s)\n",
                refresh, verdict(refresh < frame));
    std::printf(
        "switch to a tab of 50 links, painted: %.1f us (the median run over the 45 tabs / 45) "
        "(target < 16 ms: %s)\n",
        perSwitch, verdict(perSwitch < frame));
    std::printf("opening the window on 45 sections, the first one's icons looked up cold: "
                "%.1f us (a figure, no target)\n",
                opening);
    return 0;
}
