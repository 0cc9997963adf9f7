#pragma once

#include "core/model/sections.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnimo::format {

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

// A file's bytes as one part of joined link files: converted from Windows-1251 when they are not
// UTF-8, and ended by a line break and an empty line, so that no record runs on into the next.
void appendLinkFilePart(std::string& joined, std::string_view bytes);

} // namespace varnimo::format
