/*
 * Collects recent documents from the settings text by plain substring search, without an XML
 * parser. One pass over the items fills a list of documents with their titles and a map from
 * address to place. The two are matched by address only after the pass, so either kind of item may
 * come first in the text. A stable sort by place then gives the final order.
 */
#include "core/format/office_history.h"

#include "core/text/web_text.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace varnimo::format {

namespace {

constexpr std::string_view kPickList = "/org.openoffice.Office.Histories/Histories/"
                                       "org.openoffice.Office.Histories:HistoryInfo['PickList']/";

// The text between `open` and the next `close` at or after `from`; `from` moves past it.
std::string_view between(std::string_view text, std::string_view open, std::string_view close,
                         std::size_t& from, std::size_t limit) {
    // The opening mark has to start before `limit`, the closing one at `limit` at the latest;
    // otherwise the result is empty and `from` stays put.
    const std::size_t start = text.find(open, from);
    if (start == std::string_view::npos || start >= limit)
        return {};
    const std::size_t begin = start + open.size();
    const std::size_t end = text.find(close, begin);
    if (end == std::string_view::npos || end > limit)
        return {};
    from = end + close.size();
    return text.substr(begin, end - begin);
}

// The value of the property `name` inside one item's text.
std::string propertyValue(std::string_view item, std::string_view name) {
    const std::string marker = "<prop oor:name=\"" + std::string(name) + "\"";
    const std::size_t at = item.find(marker);
    if (at == std::string_view::npos)
        return {};
    std::size_t from = at;
    // The search stops at this property's own end, so one without a value reads as empty and does
    // not take the value of the next.
    const std::size_t propEnd = item.find("</prop>", at);
    const std::string_view value =
        between(item, "<value>", "</value>", from,
                propEnd == std::string_view::npos ? item.size() : propEnd);
    return text::decodeHtmlEntities(value);
}

} // namespace

std::vector<OfficeRecentDocument> parseOfficeRecentDocuments(std::string_view xcu) {
    std::vector<OfficeRecentDocument> documents;
    std::map<std::string, std::size_t> order; // address -> place in the pick list
    for (std::size_t at = xcu.find("<item oor:path=\""); at != std::string_view::npos;
         at = xcu.find("<item oor:path=\"", at + 1)) {
        const std::size_t end = xcu.find("</item>", at);
        if (end == std::string_view::npos)
            break;
        const std::string_view item = xcu.substr(at, end - at);
        const std::string_view path = item.substr(16, item.find('"', 16) - 16);
        if (!path.starts_with(kPickList))
            continue;
        std::size_t from = 0;
        // The node's name is the document's address in an ItemList item, but its place in an
        // OrderList item.
        const std::string name =
            text::decodeHtmlEntities(between(item, "<node oor:name=\"", "\"", from, item.size()));
        if (path.substr(kPickList.size()) == "ItemList") {
            if (!name.empty())
                documents.push_back({name, propertyValue(item, "Title")});
        } else if (path.substr(kPickList.size()).starts_with("OrderList")) {
            std::size_t place = 0;
            const auto [ptr, error] =
                std::from_chars(name.data(), name.data() + name.size(), place);
            const std::string url = propertyValue(item, "HistoryItemRef");
            // The whole name has to be a number: "3" is a place, "3a" or an empty name is not. For
            // an address listed twice, emplace keeps the first place.
            if (error == std::errc() && ptr == name.data() + name.size() && !url.empty())
                order.emplace(url, place);
        }
        at = end;
    }
    const auto placeOf = [&order](const OfficeRecentDocument& d) {
        const auto it = order.find(d.url);
        // With b at 0 and a at 1 in the map, an unlisted c gets 2 + 1 = 3, so a, b, c in the file
        // come out as b, a, c.
        return it != order.end() ? it->second : order.size() + 1;
    };
    std::stable_sort(documents.begin(), documents.end(),
                     [&](const auto& a, const auto& b) { return placeOf(a) < placeOf(b); });
    return documents;
}

} // namespace varnimo::format
