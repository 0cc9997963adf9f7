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

// A datafile ready to go to disk: its page, built from the sections, and the picture folder
// beside it (empty when the page refers to none).
struct PreparedDatafile {
    std::filesystem::path target;
    std::string page;
    std::filesystem::path pictureFolder;
    // The folder was made for this save, so a failed write takes it away again.
    bool madeFolder = false;
};

// The fast part of a save, on the thread that owns the sections: makes the picture folder if
// needed and builds the page.
PreparedDatafile prepareDatafile(const std::filesystem::path& target,
                                 const model::SectionList& list, const WriterOptions& options,
                                 const format::PageProgress& progress = {});

// The slow part, which touches nothing but the files: the atomic write with its sync, then the
// missing type pictures. The same result as writeDatafile.
std::optional<std::string> writePreparedDatafile(const PreparedDatafile& prepared,
                                                 std::uint64_t* writtenHash = nullptr);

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
