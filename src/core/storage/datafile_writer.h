#pragma once

#include "core/model/sections.h"
#include "core/platform/services.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace varnimo::storage {

struct WriterOptions {
    bool newCharset = false;              // the option "New charset (html file)"
    std::string charset = "windows-1251"; // [setting] charset
};

// The datafile page of the list, in UTF-8. The title is the target's file name without its
// extension; the pictures are referred to as F\<type>.jpg with F the picture folder name (may be
// empty). Without a charset the page declares windows-1251 when it is all ASCII (as pages always
// did) and utf-8 otherwise; a given charset is declared as it is.
//
// A section of undetermined type is written with an empty type literal: its marker <!--()-->
// reads back as type 0, its picture is F\.jpg (none exists), and its links are written plainly,
// so they read back unchanged.
std::string buildDatafilePage(const model::SectionList& list, const std::string& targetPath,
                              const std::string& pictureFolderName,
                              const std::optional<std::string>& charset);

// Writes the page over the target (atomically) and the missing type pictures into the picture
// folder beside it. Website links starting with "www." are offered for completion first, which
// may change them in the list. Returns the system's error text when the page cannot be written;
// then no pictures are written. Making the target the current datafile is the caller's part.
// `writtenHash`, when given, receives the contentHash of the page written.
std::optional<std::string> writeDatafile(const std::filesystem::path& target,
                                         model::SectionList& list, platform::Services& services,
                                         const WriterOptions& options,
                                         std::uint64_t* writtenHash = nullptr);

// The page written as a new default datafile, and the page shown for a missing one.
std::string newEmptyDatafilePage();
std::string missingDatafilePage();

} // namespace varnimo::storage
