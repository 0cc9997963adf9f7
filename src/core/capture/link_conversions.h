#pragma once

#include "core/model/marks.h"
#include "core/model/sections.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::capture {

// The conversions the item popup menu offers for the selected links.
enum class Conversion : std::uint8_t {
    OnlyFileName = 0,      // the name becomes the file name of the link
    FullFilePath = 1,      // the name becomes the link's full path
    UrlFileToUrl = 2,      // a .url file becomes the address it holds
    LnkFileToSource = 3,   // a .lnk file becomes the file it points to
    DesktopFileToLink = 4, // a .desktop file becomes its address or its program
    SaveAsUrlFile = 5,     // web and e-mail links are written as .url files
};

// A menu entry, or a separator when nothing.
struct ConversionEntry {
    Conversion conversion;
    std::string caption;
    bool operator==(const ConversionEntry&) const = default;
};
using ConversionMenu = std::vector<std::optional<ConversionEntry>>;

// The mark text and where it goes, so marked names keep their mark.
struct MarkRule {
    std::string text;
    model::MarkInsert insert = model::MarkInsert::Frontal;
};

// The entries for the items at the selected positions, in three groups (names, shortcut files,
// saving as .url), each after a separator. Empty when nothing is selected.
ConversionMenu conversionEntries(const std::vector<model::LinkItem>& items,
                                 const std::vector<std::size_t>& selected, const MarkRule& mark);

// Applies one of the first five conversions to each selected item whose link is an existing
// file; the positions of the items whose link changed. A marked name stays marked.
std::vector<std::size_t> applyConversion(Conversion conversion, std::vector<model::LinkItem>& items,
                                         const std::vector<std::size_t>& selected,
                                         const MarkRule& mark);

} // namespace varnimo::capture
