#pragma once

#include "core/format/bookmarks.h"
#include "core/model/sections.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::capture {

using format::Bookmark;

// What an import did, for its summary.
struct BookmarkImport {
    std::size_t linksAdded = 0;
    std::size_t sectionsAdded = 0;
    std::size_t sectionsExtended = 0;
    std::size_t folders = 0; // folders of the file that hold links (the top level counts as one)
    std::size_t duplicates = 0;
    std::size_t noAddress = 0;
    std::map<std::string, std::size_t> skippedSchemes; // "javascript:" and the like
    std::size_t overSectionLimit = 0;                  // links whose section could not be made
    std::size_t overLinkLimit = 0;                     // links beyond a section's limit
    std::size_t foldersOverLimit = 0;
    // The links that did not fit, in file order.
    std::vector<model::LinkItem> leftOver;
    // Sections that were there before and took links.
    std::vector<std::size_t> extendedSections;
};

// Adds the bookmarks to the sections. Each folder becomes a section named by its path ("Work /
// Clients"), shortened to the name limit without two folders sharing a name; links outside any
// folder go to a section named `topName`. A link goes to the section whose type fits it: web
// addresses, "file://" URLs as paths (a folder section when isFolder says the path is one) and
// "mailto:" addresses; a folder of several kinds gives one section per kind. A section there
// already with that name and type takes the links it does not hold yet, so importing one file
// twice adds nothing. "javascript:", "place:" and "data:" links are skipped; what the limits
// refuse is counted and kept in leftOver. A link to "-" that would be named "-" is named " - ",
// so that it stays a link and not a divider.
BookmarkImport importBookmarks(const std::vector<Bookmark>& bookmarks, std::string_view topName,
                               model::SectionList& list,
                               const std::function<bool(const std::string&)>& isFolder);

// The local paths importBookmarks will ask isFolder about, in file order, so that a caller can
// look at the disk before it touches the sections.
std::vector<std::string> localPathsOf(const std::vector<Bookmark>& bookmarks);

// The summary of an import, one fact per line.
std::string importSummary(const BookmarkImport& import);

} // namespace varnimo::capture
