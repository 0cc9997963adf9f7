// What a capture costs on a real desktop: reading the page of a Chromium window and the folder
// of a Thunar window over the accessibility bus, against reading the window manager's list of
// windows that every capture starts with. Runs inside the session bench/capture_read.sh makes.

#include "bench/summary_reporter.h"
#include "desktop/atspi/accessibility_reader.h"
#include "desktop/x11/x11_window_system.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

using namespace varnimo;

namespace {

x11::X11WindowSystem gWindows;
atspi::AccessibilityReader gReader;

std::optional<platform::TopLevelWindow> windowOfClass(const std::string& className) {
    for (const platform::TopLevelWindow& w : gWindows.managedWindows())
        if (w.className == className)
            return w;
    return std::nullopt;
}

void bmWindowList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(gWindows.managedWindows());
}

void readAddress(benchmark::State& state, const char* className, platform::ShownAddress what) {
    const auto window = windowOfClass(className);
    if (!window) {
        state.SkipWithError("the window is not there");
        return;
    }
    for (auto _ : state)
        if (gReader.addressShown(*window, what, {}).empty())
            state.SkipWithError("nothing was read");
}

void bmBrowserPage(benchmark::State& state) {
    readAddress(state, "Chromium", platform::ShownAddress::WebPage);
}

void bmFileManagerFolder(benchmark::State& state) {
    readAddress(state, "Thunar", platform::ShownAddress::Folder);
}

BENCHMARK(bmWindowList)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmBrowserPage)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmFileManagerFolder)->Unit(benchmark::kMicrosecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The first read wakes the browser; it is not what a capture usually costs.
    if (const auto browser = windowOfClass("Chromium"))
        gReader.addressShown(*browser, platform::ShownAddress::WebPage, {});
    benchmark::Initialize(&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto median = [&reporter](const char* name) {
        return reporter.micros(std::string(name) + "/repeats:3_median");
    };
    const double list = median("bmWindowList");
    const double page = median("bmBrowserPage");
    const double folder = median("bmFileManagerFolder");
    if (list <= 0 || page <= 0 || folder <= 0)
        return 1;
    std::printf("\nwindow list %.2f ms; Chromium page %.2f ms (ratio %.1f); Thunar folder %.2f ms "
                "(ratio %.1f)\n",
                list / 1000, page / 1000, page / list, folder / 1000, folder / list);
    return 0;
}
