// Every reader on inputs of one shape at 1x, 10x and 100x the size (the 1x input is about
// 100 KB, so the 100x one is about 10 MB), ordinary pages and the shapes that make a careless
// scan quadratic: unclosed comments and tags, references without ';', one line of 10 MB.
// Prints, per reader and shape, time(100x) / (100 * time(1x)): near 1 is linear.

#include "bench/summary_reporter.h"
#include "core/capture/bookmarks.h"
#include "core/capture/link_file.h"
#include "core/capture/shortcut_files.h"
#include "core/capture/window_capture.h"
#include "core/format/datafile_reader.h"
#include "core/launcher/best_links_table.h"
#include "core/storage/ini_file.h"
#include "core/text/text_encoding.h"
#include "core/text/web_text.h"
#include "core/websearch/search_systems.h"
#include "support/fake_services.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace varnimo;

namespace {

constexpr std::size_t kBaseSize = 100'000;
// The summary in main asks for the figures of 1, 10 and 100 by number, so a change of these scales
// has to be made there as well.
constexpr int kScales[] = {1, 10, 100};

// The piece repeated until the input reaches the size, between a head and a tail.
std::string filled(std::string_view head, std::string_view piece, std::string_view tail,
                   std::size_t size) {
    std::string out(head);
    out.reserve(size + piece.size() + tail.size());
    while (out.size() + tail.size() < size)
        out += piece;
    out += tail;
    return out;
}

// One line of the given size, of ordinary text.
std::string longLine(std::size_t size) {
    return filled("", "Quarterly report for Northwind ", "", size);
}

// Ends inside an opened section, so what a shape appends after it stands in that section.
// datafilePage cuts the text at its a_section tag, so the two have to change together.
const std::string kDatafileHead =
    "<HTML><HEAD><TITLE>Varnimo:(HTML/Data)</TITLE></HEAD><BODY>\r\n"
    "<META NAME=\"Data\" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n"
    "<a_section>Tools<!--(files)-->\r\n";

// A well-formed page of 45 sections of 50 links, the names made longer with the size.
std::string datafilePage(std::size_t size) {
    const std::size_t entries = 45 * 50;
    // About 60 bytes per link are set aside for the markup. The test comes before the subtraction
    // because the type is unsigned and would wrap: 100,000 / 2,250 is 44, so the 1x page asks for
    // a name of 1 byte and gets one "Report "; at 10x, 444 - 60 asks for 384 and gets 385.
    const std::size_t nameLength = size / entries > 60 ? size / entries - 60 : 1;
    const std::string name = filled("", "Report ", "", nameLength);
    // Keeps only the lines before the head's own section, which would otherwise come on top of the
    // 45 written below.
    std::string out = kDatafileHead.substr(0, kDatafileHead.find("<a_section>"));
    for (int s = 0; s < 45; ++s) {
        out += "<a_section>Section " + std::to_string(s) + "<br><!--(files)-->\r\n";
        for (int l = 0; l < 50; ++l)
            out += "<br><a href=\"/home/ann/report" + std::to_string(l) + ".txt\">" + name +
                   "</a>\r\n";
    }
    return out + "</BODY></HTML>\r\n";
}

using Reader = std::function<void(const std::string&)>;
using Maker = std::function<std::string(std::size_t)>;

// The reader and shape texts together form the benchmark's name and the key of its input in main,
// so each pair must be unique; a second one would overwrite the input of the first.
struct Shape {
    std::string reader;
    std::string shape;
    Maker make;
    Reader read;
};

void readDatafile(const std::string& bytes) {
    // Static, so that the fakes are built in the first call only and not in each measured run.
    static fakes::FakeServices fake;
    fake.dialogs.shown.clear();
    // A new list for each run, so that none starts with the sections of the one before.
    model::SectionList list;
    format::readDatafileText(bytes, list);
    benchmark::DoNotOptimize(list);
}

void readBookmarks(const std::string& bytes) {
    // The result is used nowhere else; handing it to DoNotOptimize keeps the compiler from
    // dropping the work being measured.
    benchmark::DoNotOptimize(format::parseBookmarkFile(bytes));
}

// Times the lookups as well as the parsing: each section is read back by name, so a slow search
// among many sections shows in the figure too. The sum makes the result depend on each of those
// reads.
void readIni(const std::string& bytes) {
    const storage::IniFile ini = storage::IniFile::fromBytes(bytes);
    std::size_t values = 0;
    for (const std::string& section : ini.readSections())
        values += ini.readSectionValues(section).size();
    benchmark::DoNotOptimize(values);
}

void readLinkFile(const std::string& bytes) {
    benchmark::DoNotOptimize(format::parseLinkText(bytes));
}

// Two readers get the same bytes and their times are added, so a bad ratio here does not tell
// which of them caused it.
void readShortcut(const std::string& bytes) {
    benchmark::DoNotOptimize(format::urlOfShortcut(bytes));
    benchmark::DoNotOptimize(capture::desktopEntryLink(bytes, "a.desktop", ""));
}

void readRecentFiles(const std::string& bytes) {
    benchmark::DoNotOptimize(capture::newestRecentFile(bytes, "a.txt"));
}

void readSearchSystems(const std::string& bytes) {
    benchmark::DoNotOptimize(format::parseSearchSystems(bytes));
}

// The figure is the sum of three passes over the same input; to find the one that grows too fast,
// time them apart.
void readWebText(const std::string& bytes) {
    benchmark::DoNotOptimize(text::withoutMarkup(bytes));
    benchmark::DoNotOptimize(text::decodeHtmlEntities(bytes));
    benchmark::DoNotOptimize(text::protectLiteralText(bytes, text::PagePlace::Name));
}

void readEditorText(const std::string& bytes) {
    benchmark::DoNotOptimize(text::utf8FromWindowsText(bytes));
}

// bestlink.dbl is read from a file: the input is written to one first.
void readBestLinks(const std::string& bytes) {
    // The process id keeps two benchmarks running at once from sharing a file. main builds the
    // same path again for its own removal, so the two expressions must stay alike.
    static const std::filesystem::path kFile =
        std::filesystem::temp_directory_path() /
        ("varnimo_reader_scaling_" + std::to_string(::getpid()) + ".dbl");
    // Gone when the benchmark ends, however many runs wrote it.
    static const struct RemoveAtExit {
        // kFile is constructed before this object and so destroyed after it, which keeps the path
        // valid here. The error_code overload does not throw, and a file that main has already
        // removed is no error.
        ~RemoveAtExit() {
            std::error_code ignored;
            std::filesystem::remove(kFile, ignored);
        }
    } kRemoveAtExit;
    static std::size_t written = 0;
    // The size stands for the content: the file is written again only when the size changes, so
    // repeated runs on one input measure reading alone, apart from the first. Inputs of different
    // content must therefore differ in size.
    if (written != bytes.size()) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadEntries opens it.
        std::ofstream(kFile, std::ios::binary) << bytes;
        written = bytes.size();
    }
    launcher::BestLinksTable table;
    table.setFileName(kFile);
    table.loadEntries();
    benchmark::DoNotOptimize(table);
}

// One encoded record is repeated, and since filled adds whole pieces, the file never ends in the
// middle of a record.
std::string bestLinkRecords(std::size_t size, std::size_t textLength) {
    launcher::BestEntry entry{std::string(textLength, 'c'),
                              "/usr/bin/" + std::string(textLength, 'l'), 12, 45000.5};
    const std::string record = format::encodeBestLinkRecord(entry);
    return filled("", record, "", size);
}

// The datafile makers capture by value because they are called after this function has returned;
// references to head and entry would dangle.
std::vector<Shape> shapes() {
    const std::string head = kDatafileHead;
    // An opened link with neither name nor end tag: what a shape puts after it becomes the link's
    // name.
    const std::string entry = "<a href=\"/home/ann/a.txt\">";
    return {
        {"datafile", "well-formed page", datafilePage, readDatafile},
        {"datafile", "unclosed <!--",
         [=](std::size_t n) { return filled(head + entry + "a</a>\r\n", "<!--", "", n); },
         readDatafile},
        {"datafile", "unclosed <!-- in a name",
         [=](std::size_t n) { return filled(head + entry, "<!--", "</a>\r\n", n); }, readDatafile},
        {"datafile", "unclosed <a",
         [=](std::size_t n) { return filled(head, "<a title=\"x\" ", "", n); }, readDatafile},
        {"datafile", "unclosed <a href=\"",
         [=](std::size_t n) { return filled(head, "<a href=\"x", "", n); }, readDatafile},
        {"datafile", "unclosed < in a name",
         [=](std::size_t n) { return filled(head + entry, "<b ", "</a>\r\n", n); }, readDatafile},
        {"datafile", "& without ; in a name",
         [=](std::size_t n) { return filled(head + entry, "&amp", "</a>\r\n", n); }, readDatafile},
        {"datafile", "one line of 10 MB",
         [=](std::size_t n) { return head + entry + longLine(n) + "</a>"; }, readDatafile},
        {"datafile", "many <a_section",
         [=](std::size_t n) { return filled(head, "<a_section ", "", n); }, readDatafile},

        {"bookmarks", "well-formed file",
         [](std::size_t n) {
             // Each piece closes the folder it opens, so the input grows in folders side by side
             // and not in nesting depth; the tail closes the outer list.
             return filled("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n",
                           "<DT><H3>Folder</H3>\n<DL><p>\n<DT><A HREF=\"https://example.com/a\" "
                           "ADD_DATE=\"1\">Example &amp; more</A>\n</DL><p>\n",
                           "</DL><p>\n", n);
         },
         readBookmarks},
        {"bookmarks", "unclosed <!--",
         [](std::size_t n) { return filled("<DL><p>", "<!--", "", n); }, readBookmarks},
        {"bookmarks", "<A> without </A>",
         [](std::size_t n) { return filled("<DL><p>", "<A HREF=\"x\">a", "", n); }, readBookmarks},
        {"bookmarks", "<H3> without </H3>",
         [](std::size_t n) { return filled("<DL><p>", "<H3>a", "", n); }, readBookmarks},
        {"bookmarks", "unclosed <A",
         [](std::size_t n) { return filled("<DL><p>", "<A HREF=\"x\" ", "", n); }, readBookmarks},
        {"bookmarks", "& without ; in a title",
         [](std::size_t n) { return filled("<DL><p><A HREF=\"x\">", "&amp", "</A>", n); },
         readBookmarks},
        {"bookmarks", "one line of 10 MB",
         [](std::size_t n) { return "<DL><p><A HREF=\"x\">" + longLine(n) + "</A>"; },
         readBookmarks},

        {"Setting.ini", "well-formed file",
         [](std::size_t n) {
             // The section and its two keys come back under the same names in each 49-byte piece,
             // 2,041 times at 1x, so this shape also measures how repeated names are handled.
             return filled("", "[section]\r\nkey one=value one\r\nkey two=value two\r\n", "", n);
         },
         readIni},
        {"Setting.ini", "many [ lines", [](std::size_t n) { return filled("", "[\r\n", "", n); },
         readIni},
        {"Setting.ini", "many [x] lines", [](std::size_t n) { return filled("", "[x]\n", "", n); },
         readIni},
        {"Setting.ini", "one key many times",
         [](std::size_t n) { return filled("[s]\n", "key=value\n", "", n); }, readIni},
        {"Setting.ini", "one line of 10 MB",
         [](std::size_t n) { return "[s]\nkey=" + longLine(n); }, readIni},

        {"bestlink.dbl", "short texts", [](std::size_t n) { return bestLinkRecords(n, 20); },
         readBestLinks},
        {"bestlink.dbl", "full texts", [](std::size_t n) { return bestLinkRecords(n, 600); },
         readBestLinks},

        {"link file", "records",
         [](std::size_t n) { return filled("", "Report\r\n/home/ann/report.txt\r\n\r\n", "", n); },
         readLinkFile},
        {"link file", "line breaks only", [](std::size_t n) { return std::string(n, '\r'); },
         readLinkFile},
        {"link file", "one line of 10 MB", longLine, readLinkFile},

        {"shortcut file", "desktop entry",
         [](std::size_t n) {
             // The type and the address stand once in the head; what grows is one translated name,
             // repeated as a duplicate key.
             return filled("[Desktop Entry]\nType=Link\nURL=https://example.com\n",
                           "Name[de]=Beispiel\n", "", n);
         },
         readShortcut},
        {"shortcut file", "many [ lines", [](std::size_t n) { return filled("", "[\n", "", n); },
         readShortcut},
        {"shortcut file", "one Exec line of 10 MB",
         [](std::size_t n) {
             // Each piece is two backslashes, an escaped one, and the quote opened in the head is
             // never closed, so the whole input is one unfinished quoted argument.
             return filled("[Desktop Entry]\nType=Application\nExec=\"", "\\\\", "", n);
         },
         readShortcut},

        {"XBEL", "bookmarks",
         [](std::size_t n) {
             // The name is b.txt while readRecentFiles asks for a.txt, so no match can end the
             // search early.
             return filled("<xbel>",
                           "<bookmark href=\"file:///nowhere/b.txt\" modified=\"2024\">"
                           "<info/></bookmark>\n",
                           "</xbel>", n);
         },
         readRecentFiles},
        {"XBEL", "unclosed <bookmark",
         [](std::size_t n) { return filled("<xbel>", "<bookmark href=\"x\" ", ">", n); },
         readRecentFiles},
        {"XBEL", "one line of 10 MB",
         [](std::size_t n) { return "<bookmark href=\"" + longLine(n) + "\">"; }, readRecentFiles},

        {"search systems", "lines",
         [](std::size_t n) { return filled("", "Example=https://example.com/?q=\r\n", "", n); },
         readSearchSystems},
        {"search systems", "one line of 10 MB", longLine, readSearchSystems},

        {"web text", "unclosed <!--", [](std::size_t n) { return filled("", "<!--", "", n); },
         readWebText},
        {"web text", "unclosed tags", [](std::size_t n) { return filled("", "<a b=\"", "", n); },
         readWebText},
        {"web text", "& without ;", [](std::size_t n) { return filled("", "&amp", "", n); },
         readWebText},

        {"text editor", "UTF-8", longLine, readEditorText},
        {"text editor", "Windows-1251",
         [](std::size_t n) { return filled("", "\xCF\xF0\xE8\xE2\xE5\xF2 ", "", n); },
         readEditorText},
    };
}

// Used both to register a run and to look up its figure, for example "link file: records 10x".
// Options such as Repetitions add a suffix to the registered name, and the lookup would then need
// it too.
std::string benchmarkName(const Shape& shape, int scale) {
    return shape.reader + ": " + shape.shape + " " + std::to_string(scale) + "x";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<Shape> all = shapes();
    // The inputs are made once, before any measuring.
    std::map<std::string, std::string> inputs;
    for (const Shape& shape : all)
        for (const int scale : kScales) {
            const std::string name = benchmarkName(shape, scale);
            // All inputs stay in memory together, about 11 MB for each shape, and are made before
            // the command line is read, so a filter does not shorten this step.
            inputs[name] = shape.make(kBaseSize * static_cast<std::size_t>(scale));
            const Reader read = shape.read;
            // A map does not move its elements when others are added, so the pointer stays good
            // while the loop goes on. The map must live until the benchmarks have run.
            const std::string* input = &inputs[name];
            // Captures copies, since the body runs long after this turn of the loop has ended.
            benchmark::RegisterBenchmark(name.c_str(), [read, input](benchmark::State& state) {
                for (auto _ : state)
                    read(*input);
                // Counts the input's real length, which can differ a little from the size asked
                // for.
                state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                        static_cast<std::int64_t>(input->size()));
            })->Unit(benchmark::kMicrosecond);
        }
    benchmark::Initialize(&argc, argv);
    // Keeps the figures by name for the summary below, so it has to outlive the runs.
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The 10x figure beside it tells a scan that grows with the size from a 10 MB input that no
    // longer fits the caches.
    std::printf("\ntime(100x) / (100 * time(1x)), near 1 is linear; time(10x) / (10 * time(1x)) "
                "beside it:\n");
    for (const Shape& shape : all) {
        const double one = reporter.micros(benchmarkName(shape, 1));
        const double ten = reporter.micros(benchmarkName(shape, 10));
        const double hundred = reporter.micros(benchmarkName(shape, 100));
        // A ratio needs all three figures; a shape that a filter left out, wholly or in part, gets
        // no line. The test also keeps zero out of the divisions.
        if (one <= 0 || ten <= 0 || hundred <= 0)
            continue;
        // With 50 us at 1x, a linear reader takes 500 and 5,000 us and prints 1.00 twice; a
        // quadratic one takes 5,000 and 500,000 us and prints 100.00 with 10.00 beside it.
        std::printf("  %-14s %-26s %6.2f  (10x: %5.2f)\n", shape.reader.c_str(),
                    shape.shape.c_str(), hundred / (100 * one), ten / (10 * one));
    }
    // The error code is ignored on purpose: when no bestlink.dbl run took place there is no file
    // to remove.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::temp_directory_path() /
                                ("varnimo_reader_scaling_" + std::to_string(::getpid()) + ".dbl"),
                            ec);
    return 0;
}
