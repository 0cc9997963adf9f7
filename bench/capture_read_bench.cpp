// What a capture costs on a real desktop: reading the page of a Chromium window, the folder of
// each file manager's window and the file of each document viewer's window over the
// accessibility bus, and the page of a Chromium and a Firefox ESR window as a capture takes it
// (from the browser's history), each against the 250 ms a capture may take, beside reading the
// window manager's list of windows that every capture starts with. Runs inside the session
// bench/capture_read.sh makes; a file manager or viewer without a window there is left out.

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
#include <vector>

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

// The file managers and viewers, by the class of their windows.
struct Reading {
    const char* name;
    const char* className;
    platform::ShownAddress what;
};
constexpr Reading kReadings[] = {
    {"Thunar folder", "Thunar", platform::ShownAddress::Folder},
    {"Nemo folder", "Nemo", platform::ShownAddress::Folder},
    {"Caja folder", "Caja", platform::ShownAddress::Folder},
    {"Nautilus folder", "org.gnome.Nautilus", platform::ShownAddress::Folder},
    {"PCManFM folder", "Pcmanfm", platform::ShownAddress::Folder},
    {"Evince document", "Evince", platform::ShownAddress::Document},
};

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
BENCHMARK(bmChromiumCapture)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmFirefoxCapture)->Unit(benchmark::kMicrosecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The first read wakes the browser; it is not what a capture usually costs.
    if (const auto browser = windowOfClass("Chromium"))
        gReader.addressShown(*browser, platform::ShownAddress::WebPage, {});
    std::vector<const Reading*> measured;
    for (const Reading& reading : kReadings) {
        if (!windowOfClass(reading.className))
            continue;
        measured.push_back(&reading);
        benchmark::RegisterBenchmark(reading.name,
                                     [&reading](benchmark::State& state) {
                                         readAddress(state, reading.className, reading.what);
                                     })
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(3);
    }
    benchmark::Initialize(&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto median = [&reporter](const char* name) {
        return reporter.micros(std::string(name) + "/repeats:3_median");
    };
    const double list = median("bmWindowList");
    if (list <= 0)
        return 1;
    int unread = 0;
    // Each capture starts with the window list; a capture is meant to take less than 250 ms
    // in all. The same reads by the screen readers' library are capture_read.sh's baseline.
    const auto read = [](const char* name, double micros) {
        std::printf("%s %.2f ms (target < 250 ms: %s)\n", name, micros / 1000,
                    bench::verdict(micros < 250000));
    };
    std::printf("\nwindow list %.2f ms\n", list / 1000);
    if (const double page = median("bmBrowserPage"); page > 0) {
        read("Chromium page", page);
    } else {
        std::printf("Chromium page: nothing was read\n");
        ++unread;
    }
    for (const Reading* reading : measured) {
        const double micros = median(reading->name);
        if (micros <= 0) {
            std::printf("%s: nothing was read\n", reading->name);
            ++unread;
            continue;
        }
        read(reading->name, micros);
    }
    const double chromium = median("bmChromiumCapture");
    const double firefox = median("bmFirefoxCapture");
    if (chromium <= 0 || firefox <= 0) {
        std::printf("captured as plainly started: a browser's page was not read\n");
        ++unread;
    } else {
        read("captured as plainly started: Chromium page", chromium);
        read("captured as plainly started: Firefox ESR page", firefox);
    }
    return unread == 0 ? 0 : 1;
}
