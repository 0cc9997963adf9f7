#include "core/format/office_history.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using varnimo::format::OfficeRecentDocument;
using varnimo::format::parseOfficeRecentDocuments;
using varnimo::fuzz::check;

// LibreOffice's settings file is another program's: whatever it holds, each document read has an
// address, and a well-formed entry after a broken one is still read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<OfficeRecentDocument> found = parseOfficeRecentDocuments(bytes);
    for (const OfficeRecentDocument& document : found)
        check(!document.url.empty());
    const std::string closed = bytes + "</item>\n";
    const std::vector<OfficeRecentDocument> before = parseOfficeRecentDocuments(closed);
    const std::vector<OfficeRecentDocument> after = parseOfficeRecentDocuments(
        closed + "<item oor:path=\"/org.openoffice.Office.Histories/Histories/"
                 "org.openoffice.Office.Histories:HistoryInfo['PickList']/ItemList\"><node "
                 "oor:name=\"file:///fuzz\"></node></item>");
    check(after.size() == before.size() + 1);
    return 0;
}
