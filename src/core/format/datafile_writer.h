#pragma once

#include "core/model/sections.h"

#include <functional>
#include <optional>
#include <string>

namespace varnimo::format {

// The datafile page of the list, in UTF-8. The title is the target's file name without its
// extension; the pictures are referred to as F\<type>.jpg with F the picture folder name (may be
// empty). Without a charset the page declares windows-1251 when it is all ASCII (as pages always
// did) and utf-8 otherwise; a given charset is declared as it is.
//
// A section of undetermined type is written with an empty type literal: its marker <!--()-->
// reads back as type 0, its picture is F\.jpg (none exists), and its links are written plainly,
// so they read back unchanged.
//
// `progress`, when given, hears (sections done, sections in all) after each section.
using PageProgress = std::function<void(int done, int total)>;
std::string buildDatafilePage(const model::SectionList& list, const std::string& targetPath,
                              const std::string& pictureFolderName,
                              const std::optional<std::string>& charset,
                              const PageProgress& progress = {});

// The page written as a new default datafile, and the page shown for a missing one.
std::string newEmptyDatafilePage();
std::string missingDatafilePage();

} // namespace varnimo::format
