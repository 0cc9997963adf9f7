#include "core/capture/bookmarks.h"
#include "core/text/text_case.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace varnimo;
using varnimo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto bookmarks = format::parseBookmarkFile(bytes);
    model::SectionList list;
    // Paths ending in "x" count as folders.
    std::set<std::string> asked;
    const auto isFolder = [&asked](const std::string& path) {
        asked.insert(path);
        return !path.empty() && path.back() == 'x';
    };
    const capture::BookmarkImport result =
        capture::importBookmarks(bookmarks, "top", list, isFolder);
    // The paths looked at on the disk before the import are all the import asks about.
    const std::vector<std::string> local = capture::localPathsOf(bookmarks);
    const std::set<std::string> known(local.begin(), local.end());
    for (const std::string& path : asked)
        check(known.contains(path));

    // The limits and the name rules hold whatever came in.
    check(list.sections.size() <= model::kMaxSections);
    std::set<std::string> names;
    for (const model::Section& s : list.sections) {
        check(model::realLinkCount(s) <= model::kMaxLinks);
        check(!s.name.empty() && text::charCount(s.name) <= model::kMaxSectionName);
        check(names.insert(text::lowerCase(s.name)).second);
    }
    // Every link is accounted for once.
    std::size_t links = 0;
    std::size_t skipped = 0;
    for (const auto& b : bookmarks)
        links += b.divider ? 0 : 1;
    for (const auto& [scheme, count] : result.skippedSchemes)
        skipped += count;
    check(result.linksAdded + result.duplicates + result.noAddress + skipped +
              result.leftOver.size() ==
          links);

    // What the summary counts as imported is what the sections hold, and no section is empty.
    std::size_t held = 0;
    for (const model::Section& s : list.sections) {
        check(model::realLinkCount(s) != 0);
        held += model::realLinkCount(s);
    }
    check(held == result.linksAdded);

    // The export reads back as the same sections.
    model::SectionList again;
    capture::importBookmarks(format::parseBookmarkFile(format::bookmarkFileText(list)), "top",
                             again, isFolder);
    check(again.sections == list.sections);
    return 0;
}
