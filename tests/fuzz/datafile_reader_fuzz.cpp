#include "core/format/datafile_reader.h"
#include "core/format/datafile_writer.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"
#include "fuzz/fuzz_check.h"
#include "support/fake_services.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace varnimo;

namespace {

bool hasLineFeed(const std::string& s) {
    return s.find('\n') != std::string::npos;
}

} // namespace

using varnimo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fakes::FakeServices fake;
    fake.dialogs.shown.clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    model::SectionList list;
    const format::ReadReport report = format::readDatafileText(bytes, list);
    check(fake.dialogs.shown.empty());
    check(report.findings.size() <= format::kMaxFindings &&
          report.findings.size() <= report.findingCount);
    check(list.sections.size() <= model::kMaxSections);
    check(list.currentIndex ==
          (list.sections.empty() ? std::nullopt : std::optional<std::size_t>(0)));
    for (const model::Section& s : list.sections) {
        check(model::realLinkCount(s) <= model::kMaxLinks);
        check(text::charCount(s.name) <= model::kMaxSectionName + 3);
        check(!hasLineFeed(s.name));
        check(text::isValidUtf8(s.name));
        for (const model::LinkItem& item : s.items) {
            // A link may hold line breaks written as references or escapes; a name never.
            check(!hasLineFeed(item.name));
            // Whatever the input's encoding, the names come in as UTF-8 (a path may not be).
            check(text::isValidUtf8(item.name));
        }
    }
    // Over the limits links are kept aside, never dropped.
    for (const format::LinksOverLimit& over : report.overLimit)
        check(over.sectionOverLimit || !over.items.empty());

    // Reading is repeatable, and whatever was read can be written and read again.
    model::SectionList again;
    const format::ReadReport second = format::readDatafileText(bytes, again);
    check(again == list && second.findingCount == report.findingCount);
    const std::string page = format::buildDatafilePage(list, "fuzz.html", "fuzz.files", {});
    check(format::isDatafileText(page));
    format::readDatafileText(page, again);
    return 0;
}
