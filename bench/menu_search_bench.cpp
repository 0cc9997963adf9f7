// "Type to search" in the launch menu: each keystroke of a few typed queries ("d", "do", "doc",
// "docu", ...) searched in the maximal datafile (2,250 links) and in a generated set ten times
// larger (22,500 links, some of them Cyrillic), against fzf --filter on the same lines (name, a
// tab, target) in the same run. This measures the search only; painting the results is the
// window's part. Prints the figures and ratios at the end.

#include "bench/large_model.h"
#include "bench/maximal_model.h"
#include "bench/summary_reporter.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/menu_search.h"
#include "core/text/text_case.h"
#include "support/fake_services.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace varnimo;
namespace fs = std::filesystem;

namespace {

const char* const kQueries[] = {"docu", "report", "github", "отчёт"};
// Also part of the reported names that the summary in main looks up.
constexpr int kRepeats = 3;

// One collection in the two forms that are compared: the index for our search and a text file for
// fzf. The label, such as "2250", goes into the file name and the benchmark names.
struct LinkSet {
    std::string label;
    launcher::LaunchMenu menu;
    launcher::BestLinksTable best;
    launcher::MenuSearchIndex index;
    std::size_t size = 0;
    fs::path lines; // name, tab, target: the same entries for fzf
};

// Builds the menu, collects its entries and writes the same entries to both the index and the
// file, so both searches work on equal data. The stream is closed on return, so the file is
// complete before a benchmark reads it.
LinkSet makeSet(const std::string& label, const model::SectionList& sections,
                const fs::path& folder) {
    LinkSet set;
    set.label = label;
    launcher::buildLaunchMenu(set.menu, sections, {}, set.best, {});
    const auto entries = launcher::collectMenuSearchEntries(set.menu, set.best);
    set.size = entries.size();
    set.index = launcher::MenuSearchIndex(entries);
    set.lines = folder / (label + ".txt");
    std::ofstream out(set.lines);
    for (const auto& e : entries)
        out << e.name << '\t' << e.target << '\n';
    return set;
}

// Each prefix of each query, 4 + 6 + 6 + 5 = 21 in all. The prefixes are cut by characters and not
// by bytes, since a Cyrillic letter takes two bytes in UTF-8 and half of one would be no valid
// query.
std::vector<std::string> keystrokes() {
    std::vector<std::string> typed;
    for (const char* query : kQueries)
        for (std::size_t n = 1; n <= text::charCount(query); ++n)
            typed.emplace_back(text::leftChars(query, n));
    return typed;
}

// Walks the directories of PATH. With "/usr/bin:/bin" the first part ends at 8, the second runs
// from 9 to the end at 13, and from = 14 then stops the loop. An empty part gives the bare program
// name, which is looked up in the current directory.
bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "";
    for (std::size_t from = 0; from <= dirs.size();) {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos)
            to = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(from, to - from)) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        from = to + 1;
    }
    return false;
}

// Runs fzf --filter with the file as its input and its output thrown away; false when it did
// not run (it exits with 1 when nothing matches).
bool runFzf(const std::string& query, const fs::path& input) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The rest of this block runs in the child only. FZF_DEFAULT_OPTS is dropped there, so
        // that a user's own options do not change what is measured.
        const int in = ::open(input.c_str(), O_RDONLY);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::unsetenv("FZF_DEFAULT_OPTS");
        static std::string fzf = "fzf";
        static std::string filter = "--filter";
        std::string q = query;
        // execvp wants writable strings and a null pointer at the end, hence the std::string
        // copies instead of literals and the const query.
        char* argv[] = {fzf.data(), filter.data(), q.data(), nullptr};
        ::execvp("fzf", argv);
        ::_exit(127);
    }
    // Waiting for the child puts its whole life, start-up included, into the iteration's time.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal, or one that left with 127 because execvp failed, counts as not
    // run.
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
}

// Used both to register a benchmark and to find its result afterwards, so the two cannot drift
// apart.
std::string searchName(const LinkSet& set, const std::string& query) {
    return "search/" + set.label + "/" + query;
}
std::string fzfName(const LinkSet& set, const std::string& query) {
    return "fzf/" + set.label + "/" + query;
}

} // namespace

int main(int argc, char** argv) {
    // Has to last until the runs are over: fzf opens the files in it anew in each iteration.
    fakes::TempFolder folder;
    // Both sets are added before any benchmark is registered. The lambdas below keep references to
    // the elements, and a later push_back could move them.
    std::vector<LinkSet> sets;
    sets.push_back(makeSet("2250", bench::maximalModel(), folder.path()));
    sets.push_back(makeSet("22500", bench::largeModel(), folder.path()));
    const fs::path empty = folder.path() / "empty.txt";
    std::ofstream(empty).close();
    const std::vector<std::string> typed = keystrokes();
    const bool haveFzf = onPath("fzf");
    // Every benchmark runs on real time: fzf works in a child process, which the parent's CPU
    // clock does not see.

    for (const LinkSet& set : sets) {
        // What opening the menu adds: the entries collected, their texts folded once.
        benchmark::RegisterBenchmark(
            ("index/" + set.label).c_str(),
            [&set](benchmark::State& state) {
                // Collecting and indexing are both repeated in each iteration, since both are
                // needed when the menu opens.
                for (auto _ : state)
                    benchmark::DoNotOptimize(launcher::MenuSearchIndex(
                        launcher::collectMenuSearchEntries(set.menu, set.best)));
            })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Repetitions(kRepeats)
            ->ReportAggregatesOnly(true);
        for (const std::string& query : typed) {
            benchmark::RegisterBenchmark(searchName(set, query).c_str(),
                                         [&set, query](benchmark::State& state) {
                                             for (auto _ : state)
                                                 benchmark::DoNotOptimize(set.index.search(query));
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->Repetitions(kRepeats)
                ->ReportAggregatesOnly(true);
            if (!haveFzf)
                continue;
            benchmark::RegisterBenchmark(fzfName(set, query).c_str(),
                                         [&set, query](benchmark::State& state) {
                                             for (auto _ : state)
                                                 if (!runFzf(query, set.lines))
                                                     state.SkipWithError("fzf did not run");
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->Repetitions(kRepeats)
                ->ReportAggregatesOnly(true);
        }
    }
    // An empty input leaves fzf nothing to match, so this time is taken as its start-up and
    // subtracted further down. It exits with 1 here, which runFzf accepts.
    if (haveFzf)
        benchmark::RegisterBenchmark("fzf/startup",
                                     [&empty](benchmark::State& state) {
                                         for (auto _ : state)
                                             if (!runFzf("d", empty))
                                                 state.SkipWithError("fzf did not run");
                                     })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Repetitions(kRepeats)
            ->ReportAggregatesOnly(true);

    benchmark::Initialize(&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The library adds the repetitions, the real-time mark and the aggregate to a name:
    // "search/2250/d" is reported as "search/2250/d/repeats:3/real_time_median". A change to
    // kRepeats is followed here, but dropping UseRealTime above would make the lookups miss. The
    // result is in microseconds.
    const auto median = [&reporter](const std::string& name) {
        return reporter.micros(name + "/repeats:" + std::to_string(kRepeats) + "/real_time_median");
    };
    // Milliseconds, by position in sets: 5 for the 2,250 links and 16 for the 22,500. A further
    // set needs its own target here.
    const double targets[] = {5, 16};
    std::printf("\n");
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const LinkSet& set = sets[s];
        std::vector<double> times;
        std::string slowest;
        for (const std::string& query : typed) {
            const double t = median(searchName(set, query));
            if (t <= 0)
                continue;
            // Compared before t is added, so the maximum is that of the earlier queries; the empty
            // check comes first because there is no maximum to read yet.
            if (times.empty() || t > *std::max_element(times.begin(), times.end()))
                slowest = query;
            times.push_back(t);
        }
        if (times.empty())
            continue; // filtered runs: nothing to print
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        // With all 21 keystrokes this is index 10, the exact middle; for an even number it is the
        // upper of the two. Dividing by 1000 turns microseconds into milliseconds.
        const double middle = sorted[sorted.size() / 2] / 1000;
        const double worst = sorted.back() / 1000;
        std::printf("search of %zu links per keystroke: median %.3f ms, slowest %.3f ms (\"%s\"; "
                    "target < %.0f ms: %s)\n",
                    set.size, middle, worst, slowest.c_str(), targets[s],
                    bench::verdict(worst < targets[s]));
    }
    if (median("index/" + sets[1].label) > 0)
        std::printf("index when the menu opens (collected and folded once): %.2f ms for %zu links, "
                    "%.2f ms for %zu\n",
                    median("index/" + sets[0].label) / 1000, sets[0].size,
                    median("index/" + sets[1].label) / 1000, sets[1].size);
    if (!haveFzf) {
        std::printf("fzf not found: no comparison with fzf --filter\n");
        return 0;
    }
    const double startup = median("fzf/startup");
    if (startup <= 0)
        return 0; // filtered runs: nothing to compare
    std::printf("fzf --filter start-up (empty input): %.2f ms\n", startup / 1000);
    for (const LinkSet& set : sets) {
        double ours = 0, fzf = 0, fzfMatching = 0;
        for (const std::string& query : typed) {
            const double o = median(searchName(set, query));
            const double f = median(fzfName(set, query));
            // A keystroke counts only when both sides were measured, so the sums below cover the
            // same queries.
            if (o <= 0 || f <= 0)
                continue;
            ours += o;
            fzf += f;
            // At least 1 us is counted, since noise can bring a short run below the start-up time:
            // with a start-up of 3,000 us and a run of 2,990 us this adds 1 and not -10, and the
            // divisor stays above zero.
            fzfMatching += std::max(f - startup, 1.0);
        }
        if (fzf <= 0)
            continue;
        std::printf("matching %zu lines, %zu keystrokes, ours / fzf --filter: %.3f raw, %.3f "
                    "without its start-up (ours %.1f ms, fzf %.1f ms; target <= 1.0: %s)\n",
                    set.size, typed.size(), ours / fzf, ours / fzfMatching, ours / 1000, fzf / 1000,
                    bench::verdict(ours / fzfMatching <= 1.0));
    }
    return 0;
}
