// Writes the maximal datafile the start-up script loads: 45 sections of 50 links, the four
// section types in turn, written by the program's own writer. It reads the page back first, so
// the script never times a start-up that loaded less than it claims.
//
// usage: startup_datafile TARGET.html

#include "bench/maximal_model.h"
#include "core/format/datafile_reader.h"
#include "core/format/datafile_writer.h"
#include "core/storage/atomic_file.h"
#include "support/fake_services.h"

#include <cstdio>
#include <string>

using namespace varnimo;
using bench::maximalModel;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TARGET.html\n", argv[0]);
        return 2;
    }
    const std::string target = argv[1];
    const std::string page =
        format::buildDatafilePage(maximalModel(), target, "datafile.files", {});

    fakes::FakeServices fake;
    model::SectionList back;
    if (!format::readDatafileText(page, back).overLimit.empty() ||
        back.sections.size() != model::kMaxSections) {
        std::fprintf(stderr, "the generated page does not read back with every section\n");
        return 1;
    }
    for (const model::Section& s : back.sections)
        if (model::realLinkCount(s) != model::kMaxLinks) {
            std::fprintf(stderr, "section \"%s\" does not read back whole\n", s.name.c_str());
            return 1;
        }
    if (auto error = storage::writeFileAtomically(target, page)) {
        std::fprintf(stderr, "%s: %s\n", target.c_str(), error->c_str());
        return 1;
    }
    return 0;
}
