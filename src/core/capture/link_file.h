#pragma once

#include "core/model/sections.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::capture {

// A text link file: records of a name line followed by a link line, or of one line that is
// both, separated by empty lines. Lines may end with CR LF, CR or LF; they are not trimmed.
std::vector<model::LinkItem> parseLinkText(std::string_view text);

// The file's text for the items: the name, the link when it differs from the name, an empty
// line; every line ends with CR LF. A divider writes "-" and reads back as one.
std::string linkFileText(const std::vector<model::LinkItem>& items);

// Whether the item reads back from a link file as it is. Not: an empty name or link, a line break
// (it would split the record), bytes that are not UTF-8 (the whole file would read as
// Windows-1251). Lines are plain text with no escape, as files written on Windows have them.
bool fitsLinkFile(const model::LinkItem& item);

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
