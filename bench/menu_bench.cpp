// The launch menu: building its data from a maximal datafile model, rendering it into QMenus
// as the corner window does (and with every submenu opened), against a bare QMenu of the same
// shape; and one best-links use on a table of 2,000 entries. Prints the ratios at the end.

#include "core/launcher/best_link.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "gui/corner/qt_menu.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include "bench/maximal_model.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace varnimo;

namespace {

using bench::maximalModel;

using NullView = fakes::NullLauncherView;

std::map<std::string, double> gNs;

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

void openAll(QMenu& menu) {
    for (QAction* a : menu.actions())
        if (QMenu* sub = a->menu()) {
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
        launcher::LaunchMenu launchMenu;
        launcher::buildLaunchMenu(launchMenu, list, settings, best, {});
        benchmark::DoNotOptimize(launchMenu);
    }
}

void bmRenderLaunchMenu(benchmark::State& state) {
    Built b;
    for (auto _ : state) {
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
    openAll(mirror.menu());
    for (auto _ : state) {
        openAll(mirror.menu());
        benchmark::DoNotOptimize(&mirror);
    }
}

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
    for (int i = 0; i < 2000; ++i)
        best.entries().push_back({"link " + std::to_string(i), "/l" + std::to_string(i),
                                  static_cast<std::int16_t>(2000 - i), 45000.0});
    int n = 0;
    for (auto _ : state) {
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

// Keeps each benchmark's real time per iteration, in nanoseconds, for the summary.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            gNs[r.benchmark_name()] = r.GetAdjustedRealTime() * 1000.0; // reported in us
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = gNs["bmBareQMenuBaseline"];
    std::printf("\nlaunch menu data build: %.3f ms (target < 2 ms)\n",
                gNs["bmBuildLaunchMenuData"] / 1e6);
    if (bare > 0) {
        // The kept menu builds its submenus as they open (or ahead, in the background).
        std::printf("first pop-up, top level only: %.1f us; / bare QMenu of the whole tree: "
                    "%.2fx (target <= 1.3x)\n",
                    gNs["bmRenderLaunchMenu"] / 1e3, gNs["bmRenderLaunchMenu"] / bare);
        std::printf("render with every submenu opened / bare QMenu: %.2fx\n",
                    gNs["bmRenderLaunchMenuAllOpened"] / bare);
        std::printf("kept menu shown again, every submenu opened / bare QMenu build: %.2fx\n",
                    gNs["bmReshowKeptLaunchMenu"] / bare);
    }
    std::printf("RegisterUse on 2,000 entries: %.3f ms (target < 1 ms)\n",
                gNs["bmRegisterUse2000"] / 1e6);
    return 0;
}
