#pragma once

#include "core/format/datafile_writer.h"
#include "core/model/sections.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace varnimo::storage {

struct WriterOptions {
    bool newCharset = false;              // the option "New charset (html file)"
    std::string charset = "windows-1251"; // [setting] charset
};

// Writes the page of the list over the target (atomically) and the missing type pictures into
// the picture folder beside it. Returns the system's error text when the page cannot be written;
// then no pictures are written. Completing "www." links and making the target the current
// datafile are the caller's part. `writtenHash`, when given, receives the contentHash of the page
// written; `progress` hears of each section as the page is built.
std::optional<std::string> writeDatafile(const std::filesystem::path& target,
                                         const model::SectionList& list,
                                         const WriterOptions& options,
                                         std::uint64_t* writtenHash = nullptr,
                                         const format::PageProgress& progress = {});

} // namespace varnimo::storage
