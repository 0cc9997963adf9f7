// What a capture costs on a real desktop: reading the page of a Chromium window, the folder of
// each file manager's window and the file of each document viewer's window over the
// accessibility bus, against reading the window manager's list of windows that every capture
// starts with. Runs inside the session bench/capture_read.sh makes; a program without a window
// there is left out.

#include "bench/summary_reporter.h"
#include "desktop/atspi/accessibility_reader.h"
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

BENCHMARK(bmWindowList)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmBrowserPage)->Unit(benchmark::kMicrosecond)->Repetitions(3);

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
    std::printf("\nwindow list %.2f ms", list / 1000);
    if (const double page = median("bmBrowserPage"); page > 0) {
        std::printf("; Chromium page %.2f ms (ratio %.1f)\n", page / 1000, page / list);
    } else {
        std::printf("; Chromium page: nothing was read\n");
        ++unread;
    }
    for (const Reading* reading : measured) {
        const double read = median(reading->name);
        if (read <= 0) {
            std::printf("%s: nothing was read\n", reading->name);
            ++unread;
            continue;
        }
        std::printf("%s %.2f ms (ratio %.1f)\n", reading->name, read / 1000, read / list);
    }
    return unread == 0 ? 0 : 1;
}
