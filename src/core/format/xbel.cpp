#include "core/format/xbel.h"

#include "core/text/web_text.h"

#include <optional>

namespace varnimo::format {

namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of an attribute inside one tag's text, or nothing.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (std::size_t pos = tag.find(name); pos != std::string_view::npos;
         pos = tag.find(name, pos + 1)) {
        const bool startsWord = pos > 0 && isXmlSpace(tag[pos - 1]);
        std::size_t at = pos + name.size();
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t'))
            ++at;
        if (!startsWord || at >= tag.size() || tag[at] != '=')
            continue;
        ++at;
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t'))
            ++at;
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\''))
            continue;
        const std::size_t end = tag.find(tag[at], at + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        return tag.substr(at + 1, end - at - 1);
    }
    return std::nullopt;
}

} // namespace

std::vector<XbelBookmark> parseXbelBookmarks(std::string_view xbel) {
    std::vector<XbelBookmark> bookmarks;
    // The first '>' at or after the tag being read, kept while tags start before it.
    std::size_t close = 0;
    for (std::size_t open = xbel.find("<bookmark"); open != std::string_view::npos;
         open = xbel.find("<bookmark", open + 1)) {
        const std::size_t after = open + 9;
        if (after >= xbel.size() || !isXmlSpace(xbel[after]))
            continue; // <bookmark:application ...> and the like
        if (close <= open)
            close = xbel.find('>', open);
        if (close == std::string_view::npos)
            break;
        // A tag that another one starts inside is no well-formed XML and no bookmark; it would
        // also have every tag before the '>' read to its end.
        if (xbel.find('<', after) < close)
            continue;
        const std::string_view tag = xbel.substr(open, close - open);
        const auto href = attribute(tag, "href");
        if (!href)
            continue;
        XbelBookmark bookmark;
        bookmark.href = text::decodeHtmlEntities(*href);
        if (const auto value = attribute(tag, "modified"))
            bookmark.modified = *value;
        if (const auto value = attribute(tag, "visited"))
            bookmark.visited = *value;
        bookmarks.push_back(std::move(bookmark));
    }
    return bookmarks;
}

} // namespace varnimo::format
