// The launch menu: building its data from a maximal datafile model, rendering it into QMenus
// as the corner window does (and with every submenu opened), against a bare QMenu of the same
// shape; and one best-links use on a table of 2,000 entries. Prints the ratios at the end.

#include "core/launcher/best_links_table.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "gui/corner/launch_menu_search.h"
#include "gui/corner/menu_mirror.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include "bench/large_model.h"
#include "bench/maximal_model.h"
#include "bench/summary_reporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

using namespace varnimo;

namespace {

using bench::maximalModel;

using NullView = fakes::NullLauncherView;

// Filled by Collector as the runs are reported and read by main for the summary. Looking up a name
// that did not run, as under a filter, gives 0.
std::map<std::string, double> gNs;

// A launcher whose launch menu is filled from the maximal model, ready to be mirrored. The
// launcher is initialised with the services and the view, so both are declared before it and
// destroyed after it.
struct Built {
    fakes::FakeServices fake;
    NullView view;
    launcher::Launcher launcher{fake.services, view};
    Built() {
        launcher.startUp();
        launcher::LaunchMenuSettings settings;
        launcher::buildLaunchMenu(launcher.launchMenu(), maximalModel(), settings,
                                  launcher.bestLinks(), {});
    }
};

// Opens the whole tree without popping anything up, by sending the signal Qt emits just before a
// menu shows. The recursion ends at actions without a submenu. actions() returns its list by
// value, so the loop walks a snapshot even if a handler changes the menu.
void openAll(QMenu& menu) {
    for (QAction* a : menu.actions())
        if (QMenu* sub = a->menu()) {
            // The signal goes out before the recursion, because a submenu may get its entries only
            // in the handler; the other way round openAll could find it empty.
            emit sub->aboutToShow();
            openAll(*sub);
        }
}

void bmBuildLaunchMenuData(benchmark::State& state) {
    const model::SectionList list = maximalModel();
    fakes::TempFolder dir;
    launcher::BestLinksTable best;
    best.setFileName(dir.path() / "bestlink.dbl");
    launcher::LaunchMenuSettings settings;
    for (auto _ : state) {
        // A new menu in each iteration, so that every build starts from nothing; its construction
        // and destruction are part of the measured time.
        launcher::LaunchMenu launchMenu;
        launcher::buildLaunchMenu(launchMenu, list, settings, best, {});
        benchmark::DoNotOptimize(launchMenu);
    }
}

void bmRenderLaunchMenu(benchmark::State& state) {
    Built b;
    for (auto _ : state) {
        // The mirror is made and destroyed in each iteration. No aboutToShow is sent here, so this
        // is the cost before any submenu opens.
        gui::MenuMirror mirror(b.launcher, launcher::Launcher::MenuRoot::Launch);
        benchmark::DoNotOptimize(&mirror.menu());
    }
}

void bmRenderLaunchMenuAllOpened(benchmark::State& state) {
    Built b;
    for (auto _ : state) {
        gui::MenuMirror mirror(b.launcher, launcher::Launcher::MenuRoot::Launch);
        openAll(mirror.menu());
        benchmark::DoNotOptimize(&mirror);
    }
}

// Shown again with nothing changed: every level is only compared with its data.
void bmReshowKeptLaunchMenu(benchmark::State& state) {
    Built b;
    gui::MenuMirror mirror(b.launcher, launcher::Launcher::MenuRoot::Launch);
    // One full opening before the loop keeps the first filling of the submenus out of the measured
    // time.
    openAll(mirror.menu());
    for (auto _ : state) {
        openAll(mirror.menu());
        benchmark::DoNotOptimize(&mirror);
    }
}

// 45 submenus of 50 actions, 2,250 in all, as in maximalModel(). The menu owns its submenus, so
// each iteration also pays for destroying the tree.
void bmBareQMenuBaseline(benchmark::State& state) {
    for (auto _ : state) {
        QMenu menu;
        for (int i = 0; i < 45; ++i) {
            QMenu* sub = menu.addMenu(QStringLiteral("Section %1").arg(i));
            for (int j = 0; j < 50; ++j)
                sub->addAction(QStringLiteral("Quarterly report number %1-%2").arg(i).arg(j));
        }
        benchmark::DoNotOptimize(&menu);
    }
}

void bmRegisterUse2000(benchmark::State& state) {
    fakes::TempFolder dir;
    fakes::FixedClock clock;
    launcher::BestLinksTable best;
    best.setClock(&clock);
    best.setFileName(dir.path() / "bestlink.dbl");
    // The third value runs from 2000 down to 1, so the table starts in descending order and the
    // value fits 16 bits.
    for (int i = 0; i < 2000; ++i)
        best.entries().push_back({"link " + std::to_string(i), "/l" + std::to_string(i),
                                  static_cast<std::int16_t>(2000 - i), 45000.0});
    int n = 0;
    for (auto _ : state) {
        // The number wraps from 1499 to 0, so each use names one of the first 1,500 of the 2,000
        // links filled in above, at a changing position, and not a new link.
        best.registerUse({"link " + std::to_string(n % 1500), "/l" + std::to_string(n % 1500)});
        ++n;
    }
}

BENCHMARK(bmBuildLaunchMenuData)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmRenderLaunchMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmRenderLaunchMenuAllOpened)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmReshowKeptLaunchMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmBareQMenuBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmRegisterUse2000)->Unit(benchmark::kMicrosecond);

// Type to search, from a keystroke to its results painted: the real launch menu with its search
// field, the query typed one character at a time. The median over every keystroke but each
// opening's first, which also collects and folds the links once.
struct KeystrokeTimes {
    // Both times are in milliseconds.
    double median = 0;
    double slowest = 0;
};

// Five rounds of four queries. The first letter of each is not timed, which leaves 3 + 5 + 5 + 4 =
// 17 times a round and 85 in all.
KeystrokeTimes searchKeystrokeTimes(const model::SectionList& sections) {
    fakes::FakeServices fake;
    NullView view;
    launcher::Launcher launcher(fake.services, view);
    launcher.startUp();
    launcher::LaunchMenuSettings settings;
    launcher::buildLaunchMenu(launcher.launchMenu(), sections, settings, launcher.bestLinks(), {});
    gui::MenuMirror mirror(launcher, launcher::Launcher::MenuRoot::Launch);
    QMenu& menu = mirror.menu();
    auto* search = new gui::LaunchMenuSearch(menu, launcher, nullptr);
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        for (const QString& query : {QStringLiteral("docu"), QStringLiteral("report"),
                                     QStringLiteral("github"), QStringLiteral("отчёт")}) {
            menu.popup(QPoint(0, 0));
            // The first letter goes to the menu itself, as a key typed into the open menu would;
            // the event's text carries the letter, so the key code can stay unknown. sendEvent
            // delivers directly, so the handling is over when it returns.
            QKeyEvent first(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, query.left(1));
            QCoreApplication::sendEvent(&menu, &first);
            // Painted here, outside the timer, so that the first letter's drawing is not charged
            // to the second.
            search->results()->repaint();
            for (qsizetype n = 2; n <= query.size(); ++n) {
                const auto start = std::chrono::steady_clock::now();
                // The field gets the whole longer prefix, "do", then "doc", then "docu". repaint()
                // draws at once, where update() would only queue the drawing and let the timer
                // stop too early.
                search->field()->setText(query.left(n));
                search->results()->repaint();
                times.push_back(std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
            }
            menu.hide();
        }
    }
    std::sort(times.begin(), times.end());
    // With 85 sorted times the median is the one at index 42. Each query has more than one letter,
    // so the list is not empty.
    return {times[times.size() / 2], times.back()};
}

// Keeps each benchmark's real time per iteration, in nanoseconds, for the summary.
class Collector : public benchmark::ConsoleReporter {
public:
    // The base class still prints the console table. The adjusted time is in the unit a benchmark
    // was registered with, here microseconds for all of them, so 850 becomes 850,000 ns; one
    // registered in another unit would get a wrong figure in the summary.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            gNs[r.benchmark_name()] = r.GetAdjustedRealTime() * 1000.0; // reported in us
    }
};

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the QApplication is constructed, which picks its platform plugin then.
    // With offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = gNs["bmBareQMenuBaseline"];
    const double build = gNs["bmBuildLaunchMenuData"] / 1e6;
    std::printf("\nlaunch menu data build: %.3f ms (target < 2 ms: %s)\n", build,
                bench::verdict(build < 2));
    // The time is 0 when a filter left the baseline out, and the ratios below divide by it.
    if (bare > 0) {
        // The kept menu builds its submenus as they open (or ahead, in the background).
        std::printf("first pop-up, top level only: %.1f us; / bare QMenu of the whole tree: "
                    "%.2fx (target <= 1.3x: %s)\n",
                    gNs["bmRenderLaunchMenu"] / 1e3, gNs["bmRenderLaunchMenu"] / bare,
                    bench::verdict(gNs["bmRenderLaunchMenu"] / bare <= 1.3));
        std::printf("render with every submenu opened / bare QMenu: %.2fx\n",
                    gNs["bmRenderLaunchMenuAllOpened"] / bare);
        std::printf("kept menu shown again, every submenu opened / bare QMenu build: %.2fx\n",
                    gNs["bmReshowKeptLaunchMenu"] / bare);
    }
    const double registerUse = gNs["bmRegisterUse2000"] / 1e6;
    std::printf("RegisterUse on 2,000 entries: %.3f ms (target < 1 ms: %s)\n", registerUse,
                bench::verdict(registerUse < 1));
    // These two are plain calls and not registered benchmarks, so a benchmark filter does not skip
    // them. Their targets are held against the slowest keystroke, not the median.
    const KeystrokeTimes maximal = searchKeystrokeTimes(maximalModel());
    const KeystrokeTimes large = searchKeystrokeTimes(bench::largeModel());
    std::printf("type to search, keystroke to results painted: 2,250 links median %.2f ms, slowest "
                "%.2f ms (target < 5 ms: %s); 22,500 links median %.2f ms, slowest %.2f ms (target "
                "< 16 ms: %s)\n",
                maximal.median, maximal.slowest, bench::verdict(maximal.slowest < 5), large.median,
                large.slowest, bench::verdict(large.slowest < 16));
    return 0;
}
