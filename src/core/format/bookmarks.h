#pragma once

#include "core/model/sections.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnimo::format {

// One entry of a browser's bookmark file (the Netscape format every browser exports): a link, or
// a divider line, with the folders it sits in, outermost first.
struct Bookmark {
    std::vector<std::string> folders;
    std::string title;
    std::string url;
    bool divider = false;
    // Marked by our own export as coming from an excluded section or item.
    bool excluded = false;
    bool folderExcluded = false;
};

// The text starts with the bookmark file's doctype (blanks, a byte order mark and letter case
// aside).
bool isBookmarkFileText(std::string_view text);

// The links and dividers of a bookmark file in file order: folders from "<H3>" followed by
// "<DL>", links from "<A HREF>", dividers from "<HR>", references decoded.
std::vector<Bookmark> parseBookmarkFile(std::string_view text);

// The sections as a bookmark file a browser imports: one folder per section, paths as "file://"
// URLs, e-mail addresses as "mailto:", dividers as "<HR>"; excluded sections and items carry an
// attribute that browsers ignore and the import reads back. What the import made reads
// back the same: names keep their tabs, line breaks and outer blanks, paths their separators.
std::string bookmarkFileText(const model::SectionList& list);

} // namespace varnimo::format
