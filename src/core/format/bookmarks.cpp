#include "core/format/bookmarks.h"

#include "core/model/link_services.h"
#include "core/text/text_case.h"
#include "core/text/web_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace varnimo::format {

namespace {

constexpr std::string_view kDoctype = "<!DOCTYPE NETSCAPE-Bookmark-file-1>";
// Our own mark on excluded sections and items; browsers ignore attributes they do not know.
constexpr std::string_view kExcludedAttribute = "VARNIMO_EXCLUDED";
using text::kNpos;

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return text::sameAscii(text.substr(0, start.size()), start);
}

// A tag that begins or ends an entry of the file's structure; no folder's or link's text runs
// past one, as a browser's page ends an unclosed heading or link there.
bool isStructureTag(std::string_view text) {
    for (std::string_view name : {"<DT", "<DL", "</DL", "<H3", "<HR", "<A"})
        if (startsWithIgnoringCase(text, name))
            return text.size() == name.size() || text[name.size()] == '>' ||
                   text::isTagBlank(text[name.size()]);
    return false;
}

// The first tag in the text at or after a position that only moves forward that the test
// accepts. The found position is kept until the position passes it, so every byte is looked at
// once however often the question is asked: a text of many unclosed links searches once.
class TagFinder {
public:
    TagFinder(std::string_view text, bool (*accepts)(std::string_view))
        : m_text(text), m_accepts(accepts) {}

    std::size_t from(std::size_t start) {
        if (m_searched && (m_found == kNpos || m_found >= start))
            return m_found;
        m_searched = true;
        m_found = kNpos;
        for (std::size_t at = m_text.find('<', start); at != kNpos; at = m_text.find('<', at + 1))
            if (m_accepts(m_text.substr(at))) {
                m_found = at;
                break;
            }
        return m_found;
    }

private:
    std::string_view m_text;
    bool (*m_accepts)(std::string_view);
    std::size_t m_found = kNpos;
    bool m_searched = false;
};

// A folder's or link's text as a browser shows it, on one line: the blanks and line breaks of the
// file's layout are blanks, and those at the ends go. References are decoded after that, so a
// tab, a line break or an outer blank written as one stays in the text, as our export writes them.
std::string shownText(std::string_view raw) {
    std::string shown = text::withoutMarkup(raw);
    std::replace_if(shown.begin(), shown.end(), text::isTagBlank, ' ');
    const std::size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    shown.erase(shown.find_last_not_of(' ') + 1);
    shown.erase(0, first);
    return text::decodeHtmlEntities(shown);
}

struct Level {
    std::optional<std::string> folder; // none for the list of the top level
    bool excluded = false;
};

} // namespace

bool isBookmarkFileText(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    return text::sameAscii(text.substr(0, kDoctype.size()), kDoctype);
}

std::vector<Bookmark> parseBookmarkFile(std::string_view text) {
    std::vector<Bookmark> bookmarks;
    std::vector<Level> levels;
    std::optional<std::string> pendingFolder;
    bool pendingExcluded = false;
    const auto current = [&] {
        Bookmark b;
        for (const Level& level : levels)
            if (level.folder) {
                b.folders.push_back(*level.folder);
                b.folderExcluded = b.folderExcluded || level.excluded;
            }
        return b;
    };
    TagFinder folderEnd(text, [](std::string_view t) { return startsWithIgnoringCase(t, "</H3"); });
    TagFinder linkEnd(text, [](std::string_view t) { return startsWithIgnoringCase(t, "</A"); });
    TagFinder structure(text, isStructureTag);
    // The end of a folder's or link's text that starts at from: its end tag, but never past the
    // next tag of the structure.
    const auto textEnd = [&](std::size_t from, std::size_t end) {
        return std::min(end, structure.from(from));
    };
    for (std::size_t at = text.find('<'); at != kNpos; at = text.find('<', at + 1)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            const std::size_t close = text.find("-->", at + 4);
            if (close == kNpos)
                break;
            at = close + 2;
            continue;
        }
        const std::optional<text::HtmlTag> tag = text::readHtmlTag(rest);
        if (!tag)
            continue;
        const auto is = [&](std::string_view name) { return text::sameAscii(tag->name, name); };
        const std::size_t after = at + tag->length;
        if (tag->closing) {
            if (is("DL") && !levels.empty())
                levels.pop_back();
            if (is("DL"))
                pendingFolder.reset();
        } else if (is("H3")) {
            const std::size_t end = textEnd(after, folderEnd.from(after));
            pendingFolder = shownText(text.substr(after, end == kNpos ? kNpos : end - after));
            pendingExcluded = tag->attribute(kExcludedAttribute).has_value();
        } else if (is("DL")) {
            levels.push_back({std::exchange(pendingFolder, std::nullopt), pendingExcluded});
            pendingExcluded = false;
        } else if (is("A")) {
            pendingFolder.reset();
            const std::optional<std::string_view> href = tag->attribute("HREF");
            if (!href)
                continue;
            std::size_t end = linkEnd.from(after);
            end = end == kNpos ? text.find('<', after) : textEnd(after, end);
            Bookmark b = current();
            b.url = text::trim(text::decodeHtmlEntities(*href));
            b.title = shownText(text.substr(after, end == kNpos ? kNpos : end - after));
            b.excluded = tag->attribute(kExcludedAttribute).has_value();
            bookmarks.push_back(std::move(b));
        } else if (is("HR")) {
            pendingFolder.reset();
            Bookmark b = current();
            b.divider = true;
            bookmarks.push_back(std::move(b));
        }
        at = after - 1;
    }
    return bookmarks;
}

namespace {

// "C:\Docs", "C:" and the like: what the import makes of a "file:///C:..." URL.
bool isWindowsPath(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// An item's link as a browser's address, written so that the import gives the same link back.
std::string addressOf(const model::Section& section, const std::string& link) {
    // Always the scheme first: the import takes exactly one "mailto:" off again.
    if (section.type == model::SectionType::Email)
        return "mailto:" + link;
    if (section.type == model::SectionType::Undetermined && model::isEmail(link))
        return text::sameAscii(std::string_view(link).substr(0, 7), "mailto:") ? link
                                                                               : "mailto:" + link;
    if (section.type == model::SectionType::Websites)
        return link;
    std::string address = link;
    if (link.starts_with('/')) {
        address = text::fileUrlFromPath(link);
    } else if (isWindowsPath(link)) {
        // The drive's colon as written: an escaped one is a Linux path's own.
        std::string path = link.substr(2);
        std::replace(path.begin(), path.end(), '\\', '/');
        address = "file:///" + link.substr(0, 2) + text::fileUrlFromPath(path).substr(7);
    }
    // A folder's URL ends with '/', as browsers write one; the import takes one '/' off a path
    // longer than the root, so a folder path ending in '/' gets a second one.
    if (section.type == model::SectionType::Folder && link != "/")
        address += '/';
    // A file's URL must not end with '/', or it reads back as a folder.
    if (section.type == model::SectionType::Files && address != link && address.ends_with('/'))
        address.replace(address.size() - 1, 1, "%2F");
    return address;
}

// A name as page text that reads back as itself: markup characters, and the blanks and line
// breaks the reader would take for the file's layout, as references.
std::string pageText(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool outerBlank = c == ' ' && (i == 0 || i + 1 == name.size());
        if (outerBlank || (c != ' ' && text::isTagBlank(c)))
            out += "&#" + std::to_string(static_cast<int>(c)) + ';';
        else if (c == '&' || c == '<' || c == '>' || c == '"')
            out += text::escapeHtml(name.substr(i, 1));
        else
            out.push_back(c);
    }
    return out;
}

} // namespace

std::string bookmarkFileText(const model::SectionList& list) {
    std::string out;
    out += kDoctype;
    out += "\n<!-- This is an automatically generated file.\n"
           "     It will be read and overwritten.\n"
           "     DO NOT EDIT! -->\n"
           "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
           "<TITLE>Bookmarks</TITLE>\n"
           "<H1>Bookmarks</H1>\n"
           "<DL><p>\n";
    const std::string excluded = " " + std::string(kExcludedAttribute) + "=\"1\"";
    for (const model::Section& section : list.sections) {
        out += "    <DT><H3";
        if (!section.included)
            out += excluded;
        out += ">" + pageText(section.name) + "</H3>\n    <DL><p>\n";
        for (const model::LinkItem& item : section.items) {
            if (model::isDivider(item)) {
                out += "        <HR>\n";
                continue;
            }
            out +=
                "        <DT><A HREF=\"" + text::escapeHtml(addressOf(section, item.link)) + "\"";
            if (!item.included)
                out += excluded;
            out += ">" + pageText(item.name) + "</A>\n";
        }
        out += "    </DL><p>\n";
    }
    out += "</DL><p>\n";
    return out;
}

} // namespace varnimo::format
