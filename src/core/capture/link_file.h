#pragma once

#include "core/format/link_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::capture {

// The texts of the files joined in the given order, each converted from Windows-1251 when it
// is not UTF-8 and ended by a line break and an empty line, so that no record spans two files.
struct JoinedLinkFiles {
    std::string text;
    // Every file was empty.
    bool empty = true;
    // The first file that could not be read, and the system's reason; nothing else is read
    // after it.
    std::optional<std::filesystem::path> unreadable;
    std::string error;
};
JoinedLinkFiles readLinkFiles(const std::vector<std::filesystem::path>& files);

// Where links that did not fit are kept: "<name> - left over.txt" in the folder, numbered when
// that name is taken. With a text, a file of those names that holds it already is the place:
// reading the same datafile again keeps its extra links in the one file.
struct LeftOverPlace {
    std::filesystem::path file;
    bool holdsTextAlready = false;
};
LeftOverPlace leftOverFile(const std::filesystem::path& folder, const std::string& name,
                           std::optional<std::string_view> text = std::nullopt);

} // namespace varnimo::capture
