#include "core/format/xbel.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using varnimo::format::parseXbelBookmarks;
using varnimo::format::XbelBookmark;
using varnimo::fuzz::check;

namespace {

std::size_t occurrences(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

// A recently-used list is written by other programs: whatever it holds, no bookmark runs past
// its own tag, and a broken one never swallows a well-formed one after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<XbelBookmark> found = parseXbelBookmarks(bytes);
    check(found.size() <= occurrences(bytes, "<bookmark"));
    for (const XbelBookmark& bookmark : found)
        for (const std::string& time : {bookmark.modified, bookmark.visited})
            check(time.find_first_of("<>") == std::string::npos);

    std::vector<XbelBookmark> expected = found;
    expected.push_back({"file:///fuzz", "", "2026"});
    check(parseXbelBookmarks(bytes + "\n<bookmark href=\"file:///fuzz\" visited=\"2026\">") ==
          expected);
    return 0;
}
