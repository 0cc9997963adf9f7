#include "core/storage/datafile_reader.h"
#include "core/storage/datafile_writer.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"
#include "support/fake_services.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace varnimo;

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

bool hasLineFeed(const std::string& s) {
    return s.find('\n') != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::fake::FakeServices fake;
    fake.dialogs.shown.clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    store::SectionList list;
    const store::ReadOutcome outcome = store::ReadDatafileText(bytes, list, fake.services);
    if (outcome == store::ReadOutcome::TooManySections) {
        check(list.Sections.empty() && !list.Current);
        check(fake.dialogs.shown.size() == 1);
        return 0;
    }
    check(list.Sections.size() <= store::kMaxSections);
    check(list.Current == (list.Sections.empty() ? std::nullopt : std::optional<std::size_t>(0)));
    for (const store::Section& s : list.Sections) {
        check(store::RealLinkCount(s) <= store::kMaxLinks);
        check(common::CharCount(s.Name) <= store::kMaxSectionName + 3);
        check(s.Name.find('<') == std::string::npos && !hasLineFeed(s.Name));
        check(common::IsValidUtf8(s.Name));
        for (const store::TItemInfo& item : s.Items) {
            check(!hasLineFeed(item.Name) && !hasLineFeed(item.Link));
            // Whatever the input's encoding, the names come in as UTF-8.
            check(common::IsValidUtf8(item.Name) && common::IsValidUtf8(item.Link));
        }
    }
    // One limit message at most per section.
    check(fake.dialogs.shown.size() <= list.Sections.size());

    // Reading is repeatable, and whatever was read can be written and read again.
    store::SectionList again;
    check(store::ReadDatafileText(bytes, again, fake.services) == outcome && again == list);
    const std::string page = store::BuildDatafilePage(list, "fuzz.html", "fuzz.files", {});
    check(store::IsDatafileText(page));
    store::ReadDatafileText(page, again, fake.services);
    return 0;
}
