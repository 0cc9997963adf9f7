#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnimo::format {

// A document of LibreOffice's list of recent documents: its address and the title the
// document gave itself.
struct OfficeRecentDocument {
    std::string url;
    std::string title;
    bool operator==(const OfficeRecentDocument&) const = default;
};

// The recent documents of LibreOffice's user settings (registrymodifications.xcu), the newest
// first: the pick list's order where it names them, the file's order after that. An entry
// cut off or of another shape is left out.
std::vector<OfficeRecentDocument> parseOfficeRecentDocuments(std::string_view xcu);

} // namespace varnimo::format
