// The file search on a generated tree of 100,000 files in 5,000 folders, warm cache: a search
// for "*.pdf,*.txt" against GNU find with the same -iname masks, and the whole-disk search for
// a missing file against find -xdev -iname on the same tree. Prints the ratios at the end.

#include "bench/summary_reporter.h"
#include "core/capture/file_search.h"
#include "support/fake_services.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace varnimo;
namespace fs = std::filesystem;

namespace {

// 5,000 folders of 20 files make the 100,000 files; the expected number of hits is worked out from
// the same constants.
constexpr int kFolders = 5000;
constexpr int kFilesPerFolder = 20;
const char* const kExtensions[] = {".pdf", ".TXT", ".odt", ".png", ".c"};

// The folder must be declared before root, which is built from its path.
struct Tree {
    fakes::TempFolder folder;
    fs::path root = folder.path() / "tree";
    Tree() {
        // 50 top folders of 100 folders each, 20 files in every folder.
        for (int f = 0; f < kFolders; ++f) {
            // f / 100 runs from 0 to 49, so folder 250 lies in top2.
            const fs::path dir =
                root / ("top" + std::to_string(f / 100)) / ("folder " + std::to_string(f));
            fs::create_directories(dir);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                // The number runs through the whole tree, so no file name occurs twice. Number 75
                // is folder 3, i = 15, and 15 % 5 picks .pdf: file75.pdf, the one the missing-file
                // search looks for.
                const std::string name = "file" + std::to_string(f * kFilesPerFolder + i) +
                                         kExtensions[i % std::size(kExtensions)];
                // The files stay empty, since the searches go by name alone.
                const int fd = ::open((dir / name).c_str(), O_CREAT | O_WRONLY, 0644);
                if (fd >= 0)
                    ::close(fd);
            }
        }
    }
};

// The benchmark functions receive only their state, so main leaves the tree here before it runs
// them.
Tree* gTree = nullptr;

class SystemClock : public platform::Clock {
public:
    std::chrono::system_clock::time_point now() const override {
        return std::chrono::system_clock::now();
    }
};

// Runs find with its output thrown away; false when it did not run cleanly.
bool runFind(const std::vector<std::string>& args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // From here to the exec only the child runs; its output goes to /dev/null so that printing
        // to a terminal does not slow find down.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        std::vector<char*> argv;
        static std::string find = "find";
        argv.push_back(find.data());
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execvp needs the closing null pointer. If it returns at all, find could not be started,
        // and the child leaves at once with 127 without running the parent's exit handlers.
        argv.push_back(nullptr);
        ::execvp("find", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A find ended by a signal counts as failed, as does any exit code but 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void bmFileSearchTwoMasks(benchmark::State& state) {
    SystemClock clock;
    std::size_t found = 0;
    for (auto _ : state) {
        capture::FileSearch search(clock);
        search.firstFolder = gTree->root.string();
        search.masks = "*.pdf,*.txt";
        search.run();
        found = search.results.size();
    }
    // Two of the five extensions match: 2 * 5000 * 20 / 5 = 40,000 files. The number comes from
    // the last round.
    if (found != 2u * kFolders * kFilesPerFolder / std::size(kExtensions))
        state.SkipWithError("the search did not find every .pdf and .txt file");
}

void bmGnuFindTwoMasks(benchmark::State& state) {
    // The brackets hold the two masks together. Without them -print would belong to the second
    // mask alone and the .pdf files would not be printed. No shell is involved, so nothing needs
    // quoting.
    const std::vector<std::string> args = {
        gTree->root.string(), "(", "-iname", "*.pdf", "-o", "-iname", "*.txt", ")", "-print"};
    for (auto _ : state)
        if (!runFind(args))
            state.SkipWithError("find did not run");
}

void bmMissingFileSearch(benchmark::State& state) {
    fakes::FakeServices fake;
    std::size_t found = 0;
    for (auto _ : state)
        capture::searchAllDrives(
            fake.services, "/old/place/FILE75.pdf", {gTree->root.string()},
            [&found](const std::vector<std::string>& paths) { found = paths.size(); });
    // The old folder is not in the tree; only the file name leads to the hit, and file75.pdf
    // exists once.
    if (found != 1)
        state.SkipWithError("the missing file was not found once");
}

void bmGnuFindMissingFile(benchmark::State& state) {
    // -xdev keeps find on the file system it starts on.
    const std::vector<std::string> args = {gTree->root.string(), "-xdev", "-iname", "FILE75.pdf",
                                           "-print"};
    for (auto _ : state)
        if (!runFind(args))
            state.SkipWithError("find did not run");
}

// Three repetitions make the library add a median under a name such as
// "bmFileSearchTwoMasks/repeats:3_median". main asks for exactly that name, so the 3 must change
// in both places.
BENCHMARK(bmFileSearchTwoMasks)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmGnuFindTwoMasks)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmMissingFileSearch)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(bmGnuFindMissingFile)->Unit(benchmark::kMicrosecond)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // Built before the measuring starts and alive until main returns, so gTree stays valid through
    // all the benchmarks.
    Tree tree;
    gTree = &tree;
    // Warm the cache once before anything is measured.
    runFind({tree.root.string(), "-name", "nothing"});
    benchmark::Initialize(&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto median = [&reporter](const char* name) {
        return reporter.micros(std::string(name) + "/repeats:3_median");
    };
    const double search = median("bmFileSearchTwoMasks");
    const double find = median("bmGnuFindTwoMasks");
    const double missing = median("bmMissingFileSearch");
    const double findMissing = median("bmGnuFindMissingFile");
    if (search <= 0 || find <= 0 || missing <= 0 || findMissing <= 0)
        return 0; // filtered runs: nothing to compare
    // A ratio below 1 means the program is faster than find: 120 ms against 100 ms is 1.20 and
    // still meets the target.
    std::printf("\nsearch of 100,000 files for *.pdf,*.txt: %.1f ms, GNU find %.1f ms, ratio %.2f "
                "(target <= 1.5: %s)\n",
                search / 1000, find / 1000, search / find, bench::verdict(search / find <= 1.5));
    std::printf("search for a missing file: %.1f ms, GNU find -xdev %.1f ms, ratio %.2f "
                "(target <= 1.5: %s)\n",
                missing / 1000, findMissing / 1000, missing / findMissing,
                bench::verdict(missing / findMissing <= 1.5));
    return 0;
}
