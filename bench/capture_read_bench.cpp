// What a capture costs on a real desktop: reading the page of a Chromium window and the folder
// of a Thunar window over the accessibility bus, and the page of a Chromium and a Firefox ESR
// window as a capture takes it (from the browser's history), against reading the window
// manager's list of windows that every capture starts with. Runs inside the session
// bench/capture_read.sh makes.

#include "bench/summary_reporter.h"
#include "core/capture/browser_pages.h"
#include "core/capture/window_capture.h"
#include "desktop/atspi/accessibility_reader.h"
#include "desktop/history/sqlite_history.h"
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
history::SqliteHistory gHistory;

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

void capturePage(benchmark::State& state, const char* className) {
    const auto window = windowOfClass(className);
    const capture::KnownWindowClass* kind = window ? capture::knownKindOf(*window) : nullptr;
    if (kind == nullptr) {
        state.SkipWithError("the window is not there");
        return;
    }
    for (auto _ : state)
        if (capture::browserPageAddress(*window, *kind, gReader, gHistory, {}).empty())
            state.SkipWithError(("nothing was read from " + window->title + " pid " +
                                 std::to_string(window->processId))
                                    .c_str());
}

void bmChromiumCapture(benchmark::State& state) {
    capturePage(state, "Chromium");
}

void bmFirefoxCapture(benchmark::State& state) {
    capturePage(state, "firefox-esr");
}

BENCHMARK(bmWindowList)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmBrowserPage)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmFileManagerFolder)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmChromiumCapture)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmFirefoxCapture)->Unit(benchmark::kMicrosecond)->Repetitions(3);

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
    const double chromium = median("bmChromiumCapture");
    const double firefox = median("bmFirefoxCapture");
    if (list <= 0 || page <= 0 || folder <= 0 || chromium <= 0 || firefox <= 0)
        return 1;
    std::printf("\nwindow list %.2f ms; Chromium page %.2f ms (ratio %.1f); Thunar folder %.2f ms "
                "(ratio %.1f)\n",
                list / 1000, page / 1000, page / list, folder / 1000, folder / list);
    std::printf("captured as plainly started: Chromium page %.2f ms (ratio %.1f); Firefox ESR "
                "page %.2f ms (ratio %.1f)\n",
                chromium / 1000, chromium / list, firefox / 1000, firefox / list);
    return 0;
}
