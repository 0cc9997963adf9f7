// Reading and writing the datafile, against reading the bytes alone and against libxml2's HTML
// parser on the same page. Prints the ratios at the end.
//
// "maximal": 45 sections of 50 links with ordinary names and paths (about 300 KB).
// "stress": the same 45 x 50 shape (the limits allow no more sections or links), every section
// name, link name and target made of more repeated pieces until the page is ten times as large.

#include "bench/summary_reporter.h"
#include "core/capture/bookmarks.h"
#include "core/format/datafile_reader.h"
#include "core/format/datafile_writer.h"
#include "core/storage/atomic_file.h"
#include "core/storage/datafile_store.h"
#include "support/fake_services.h"

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace varnimo;

namespace {

// Joins `times` copies of the piece with the separator between them and none at the ends: "a", 3
// and "/" give "a/a/a". One copy is there from the start, so a scale of 1 leaves the text as it
// is.
std::string repeated(const std::string& piece, int times, const std::string& separator) {
    std::string out = piece;
    for (int i = 1; i < times; ++i)
        out += separator + piece;
    return out;
}

// Builds the same shape at each scale; only the repeated parts of the texts grow. Everything
// follows from i and j, so two calls with the same scale give equal lists and runs stay
// comparable.
model::SectionList makeModel(int scale) {
    using model::SectionType;
    // Files stands here twice, so the 45 sections split into 18 of Files and 9 of each other type.
    const SectionType types[] = {SectionType::Files, SectionType::Folder, SectionType::Websites,
                                 SectionType::Email, SectionType::Files};
    const char* clients[] = {"Northwind", "Contoso", "Fabrikam", "Tailspin", "Litware"};
    model::SectionList list;
    for (int i = 0; i < 45; ++i) {
        model::Section s;
        // Type and client name share the index: section 7 takes entry 2 of both and becomes the
        // Websites section "Fabrikam 7".
        s.type = types[i % 5];
        // Sections 3, 10, 17, 24, 31 and 38 are not included, so the page carries both states of
        // the flag.
        s.included = i % 7 != 3;
        s.name = repeated(std::string(clients[i % 5]) + " " + std::to_string(i), scale, " ");
        for (int j = 0; j < 50; ++j) {
            // Adding i shifts the order of the clients from one section to the next: section 0
            // starts with Northwind, section 1 with Contoso.
            const std::string client = clients[(i + j) % 5];
            const std::string n = std::to_string(j);
            model::LinkItem item;
            // Six links in each section are not included: 4, 13, 22, 31, 40 and 49.
            item.included = j % 9 != 4;
            item.name = repeated("Quarterly report " + n + " for " + client, scale, " / ");
            // In each target only the middle is repeated. The beginning and the ending stay
            // single, so a long target still looks like a path, a web address or a mail address.
            switch (s.type) {
            case SectionType::Folder:
                // At scale 1, section 1 with j = 5 gives
                // "/home/ann/Documents/Clients/Contoso/Archive 5/2023-Q2/Working papers"; the
                // quarter is 5 % 4 + 1.
                item.link = "/home/ann/Documents/Clients/" +
                            repeated(client + "/Archive " + n, scale, "/") + "/2023-Q" +
                            std::to_string(j % 4 + 1) + "/Working papers";
                break;
            case SectionType::Websites:
                item.link = "https://intranet." + client + ".example.com/" +
                            repeated("reports/quarterly?year=2023&id=" + n, scale, "/") +
                            "&view=summary";
                break;
            case SectionType::Email:
                item.link = repeated("ann.accounts.payable." + n, scale, ".") + "@" + client +
                            "-holdings.example.com";
                break;
            default:
                item.link = "/home/ann/Documents/Clients/" +
                            repeated(client + "/Reports", scale, "/") + "/2023/quarterly-report-" +
                            n + "-final-version.pdf";
                break;
            }
            s.items.push_back(std::move(item));
            // The two dividers come on top of the 50 links, so a section's list has 52 entries.
            if (j == 19 || j == 39)
                s.items.push_back(model::makeDivider());
        }
        list.sections.push_back(std::move(s));
    }
    return list;
}

std::string pageOf(const model::SectionList& list) {
    return format::buildDatafilePage(list, "datafile.html", "datafile.files", {});
}

// The order of the members matters: they are initialized as declared, so the model is there when
// the maximal page is built from it, and both are there when the constructor's body measures that
// page.
struct Pages {
    Pages() {
        // The page grows more slowly than the scale, because markup and the fixed parts of the
        // targets are not repeated. So the size of each finished page is tested, from scale 2 up,
        // and the first one that is at least ten times as large stays.
        for (int scale = 2; stress.size() < 10 * maximal.size(); ++scale)
            stress = pageOf(makeModel(scale));
    }
    model::SectionList maximalModel = makeModel(1);
    std::string maximal = pageOf(maximalModel);
    std::string stress;
};

// Built on the first call and shared from then on. The shape checks in main make that call, so the
// building falls in no measured loop.
const Pages& pages() {
    static const Pages kP;
    return kP;
}

// One instance serves the whole run. The two benchmarks that use its folder work on different file
// names, so neither touches the other's file.
fakes::FakeServices& fakes() {
    static fakes::FakeServices f;
    return f;
}

// The reader must see the whole shape, or the numbers measure less than they claim.
void checkShape(const std::string& page) {
    model::SectionList list;
    if (!format::readDatafileText(page, list).overLimit.empty() || list.sections.size() != 45) {
        std::fprintf(stderr, "generated page does not read back\n");
        std::exit(1);
    }
    // Dividers must not count as links here: each section holds 50 links and two dividers, and 50
    // is the number asked for.
    for (const auto& s : list.sections)
        if (model::realLinkCount(s) != 50) {
            std::fprintf(stderr, "generated section does not read back whole\n");
            std::exit(1);
        }
}

void readPage(benchmark::State& state, const std::string& page) {
    for (auto _ : state) {
        // A new list for each round, so each read starts from an empty one. Its destruction is
        // part of the measured time.
        model::SectionList list;
        format::readDatafileText(page, list);
        benchmark::DoNotOptimize(list.sections.data());
    }
    // Rounds times page size lets the library report bytes per second, which makes pages of
    // different sizes comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void bmReadMaximal(benchmark::State& state) {
    readPage(state, pages().maximal);
}
void bmReadStress(benchmark::State& state) {
    readPage(state, pages().stress);
}

void bmWriteInMemory(benchmark::State& state) {
    for (auto _ : state) {
        std::string page = format::buildDatafilePage(pages().maximalModel, "/tmp/datafile.html",
                                                     "datafile.files", {});
        benchmark::DoNotOptimize(page.data());
    }
}

void bmWriteToDisk(benchmark::State& state) {
    auto& fake = fakes();
    const auto target = fake.folder.path() / "datafile.html";
    // Copied before the loop, so the copy is not measured.
    model::SectionList list = pages().maximalModel;
    // A result that tests true means the write failed. Each round writes the same target, so from
    // the second round on there is already a file in its place.
    for (auto _ : state)
        if (storage::writeDatafile(target, list, {}))
            state.SkipWithError("write failed");
}

void bmLoadFileBytes(benchmark::State& state) {
    const auto path = fakes().folder.path() / "loaded.html";
    // Written before the loop, so only the loading is measured, and of the same bytes that the
    // reader gets in bmReadMaximal.
    storage::writeFileAtomically(path, pages().maximal);
    for (auto _ : state) {
        auto bytes = storage::readWholeFile(path);
        benchmark::DoNotOptimize(bytes->data());
    }
}

// Walks the siblings in a loop and the children by recursion; a null node ends both and gives 0.
// Only anchors with an href count: of one with href and one with just a name, the result is 1.
int countAnchors(xmlNode* node) {
    int count = 0;
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE &&
            xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>("a")) == 0) {
            // xmlGetProp hands out a copy that the caller must free, or each round would leak one
            // string per link.
            if (xmlChar* href = xmlGetProp(node, reinterpret_cast<const xmlChar*>("href"))) {
                ++count;
                xmlFree(href);
            }
        }
        count += countAnchors(node->children);
    }
    return count;
}

void parseWithLibxml2(benchmark::State& state, const std::string& page) {
    for (auto _ : state) {
        // The encoding is given, so libxml2 need not work it out. The bookmark file goes through
        // here too; it is plain ASCII, which reads the same in windows-1251.
        htmlDocPtr doc = htmlReadMemory(
            page.data(), static_cast<int>(page.size()), "datafile.html", "windows-1251",
            HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        // Visiting the whole tree makes the baseline reach each link, and using the count keeps
        // the work from being optimized away.
        benchmark::DoNotOptimize(countAnchors(xmlDocGetRootElement(doc)));
        xmlFreeDoc(doc);
    }
}

void bmLibxml2Maximal(benchmark::State& state) {
    parseWithLibxml2(state, pages().maximal);
}
void bmLibxml2Stress(benchmark::State& state) {
    parseWithLibxml2(state, pages().stress);
}

// A browser's export of 10,000 links in 400 folders of 25, with the attributes browsers write:
// the limits take 45 folders, the rest is counted and kept aside.
const std::string& bookmarkFile() {
    static const std::string kFile = [] {
        std::string out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
                          "CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n"
                          "<H1>Bookmarks</H1>\n<DL><p>\n";
        for (int f = 0; f < 400; ++f) {
            // The escaped ampersands here and in the addresses give the parser entities to decode.
            out += "    <DT><H3 ADD_DATE=\"1765000000\" LAST_MODIFIED=\"1765000100\">Folder " +
                   std::to_string(f) + " &amp; more</H3>\n    <DL><p>\n";
            for (int l = 0; l < 25; ++l)
                out += "        <DT><A HREF=\"https://site" + std::to_string(f) +
                       ".example.com/path/page?id=" + std::to_string(l) +
                       "&amp;lang=en\" ADD_DATE=\"1765000200\" ICON=\"data:image/png;base64,"
                       "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk\">Page " +
                       std::to_string(l) + " of site " + std::to_string(f) + "</A>\n";
            out += "    </DL><p>\n";
        }
        return out + "</DL><p>\n";
    }();
    return kFile;
}

void bmImportBookmarks(benchmark::State& state) {
    for (auto _ : state) {
        model::SectionList list;
        // Parsing the text and sorting the links into the list are measured together.
        const capture::BookmarkImport result =
            capture::importBookmarks(format::parseBookmarkFile(bookmarkFile()), "bookmarks", list,
                                     [](const std::string&) { return false; });
        // Each link must be either added or left over. With 45 folders of 25 taken, that is 1,125
        // and 8,875; only the sum is checked.
        if (result.linksAdded + result.leftOver.size() != 10000)
            state.SkipWithError("the import lost links");
        benchmark::DoNotOptimize(list.sections.data());
    }
}

void bmLibxml2Bookmarks(benchmark::State& state) {
    parseWithLibxml2(state, bookmarkFile());
}

// main looks the results up by these function names, so a new name here must be changed there as
// well.
BENCHMARK(bmReadMaximal)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmImportBookmarks)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmLibxml2Bookmarks)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmReadStress)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmWriteInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmWriteToDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmLoadFileBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmLibxml2Maximal)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmLibxml2Stress)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Both pages are checked before anything is measured; a page that reads back wrongly ends the
    // program with 1.
    checkShape(pages().maximal);
    checkShape(pages().stress);
    benchmark::Initialize(&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double read = reporter.micros("bmReadMaximal");
    const double stress = reporter.micros("bmReadStress");
    const double libxml = reporter.micros("bmLibxml2Maximal");
    // These three are divided by one another below, so each must have a positive time.
    if (read <= 0 || stress <= 0 || libxml <= 0)
        return 0; // filtered runs: nothing to compare
    std::printf("\nmaximal page %zu bytes, stress page %zu bytes (%.1fx)\n", pages().maximal.size(),
                pages().stress.size(),
                double(pages().stress.size()) / double(pages().maximal.size()));
    std::printf("reader, maximal page: %.1f us (target < 1000 us: %s)\n", read,
                bench::verdict(read < 1000));
    std::printf("libxml2 / reader: %.1fx (target >= 10x: %s)\n", libxml / read,
                bench::verdict(libxml / read >= 10));
    // The stress page is a little over ten times as large, so a reader whose time grows with the
    // length lands near 10x; one that grew with the square would land near 100x.
    std::printf("stress / maximal: %.2fx (target <= 12x: %s)\n", stress / read,
                bench::verdict(stress / read <= 12));
    // Looked up apart from the three above, so a run without the bookmark benchmarks still prints
    // the other ratios.
    const double import = reporter.micros("bmImportBookmarks");
    const double libxmlBookmarks = reporter.micros("bmLibxml2Bookmarks");
    if (import > 0 && libxmlBookmarks > 0)
        std::printf("bookmark import, 10,000 links in 400 folders (%zu bytes): %.1f ms (target < "
                    "50 ms: %s); libxml2's parse alone / import: %.1fx\n",
                    bookmarkFile().size(), import / 1000, bench::verdict(import < 50000),
                    libxmlBookmarks / import);
    std::printf("writer in memory %.1f us, to disk %.1f us; loading the bytes %.1f us\n",
                reporter.micros("bmWriteInMemory"), reporter.micros("bmWriteToDisk"),
                reporter.micros("bmLoadFileBytes"));
    // A missed target shows only in the printed verdict; the exit code stays 0.
    return 0;
}
