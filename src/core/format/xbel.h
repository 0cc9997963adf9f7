#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnimo::format {

// One <bookmark> of a recently-used list (XBEL): its href with references decoded, and its
// modified and visited times as written (empty when absent).
struct XbelBookmark {
    std::string href;
    std::string modified;
    std::string visited;
    bool operator==(const XbelBookmark&) const = default;
};

// The bookmarks with an href, in file order. Attribute names match as written, values sit in
// single or double quotes. A tag another one starts inside, and everything from a tag with no
// '>' on, is no bookmark.
std::vector<XbelBookmark> parseXbelBookmarks(std::string_view xbel);

} // namespace varnimo::format
