#include "core/capture/bookmarks.h"

#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/text/text_case.h"
#include "core/text/web_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace varnimo::capture {

namespace {

constexpr std::array<std::string_view, 3> kSkippedSchemes = {"javascript:", "place:", "data:"};
using text::kNpos;

} // namespace

namespace {

// The scheme of a link that runs in a browser's page or names its own data, which no section
// can hold.
std::optional<std::string_view> skippedScheme(std::string_view url) {
    for (std::string_view scheme : kSkippedSchemes)
        if (text::sameAscii(url.substr(0, scheme.size()), scheme))
            return scheme;
    return std::nullopt;
}

// A bookmark's address as a link of a section type.
struct Sorted {
    model::SectionType type = model::SectionType::Websites;
    std::string link;
};

std::optional<Sorted> sortLink(const std::string& url,
                               const std::function<bool(const std::string&)>& isFolder) {
    const auto hasScheme = [&url](std::string_view scheme) {
        return text::sameAscii(std::string_view(url).substr(0, scheme.size()), scheme);
    };
    if (hasScheme("mailto:"))
        return Sorted{model::SectionType::Email, url.substr(7)};
    if (hasScheme("file://")) {
        std::string local = "file://" + url.substr(7);
        const std::string_view host = std::string_view(local).substr(7, 10);
        if (text::sameAscii(host, "localhost") || text::sameAscii(host, "localhost/"))
            local.erase(7, 9);
        // No path at all is the root, as browsers read "file://".
        if (local.size() == 7)
            local += '/';
        // A URL that ends with '/' names a folder; its path goes without it.
        const bool folder = local.back() == '/';
        std::string path = text::fileUrlToPath(local);
        if (folder && path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
            path.pop_back();
        return Sorted{folder || isFolder(path) ? model::SectionType::Folder
                                               : model::SectionType::Files,
                      path};
    }
    return Sorted{model::SectionType::Websites, url};
}

std::string joinedPath(const std::vector<std::string>& parts, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (!joined.empty())
            joined += " / ";
        joined += parts[i];
    }
    return joined;
}

// The folder path as a section name within the limit: leading folders give way to "…" first,
// then the last folder's name is cut.
std::string sectionName(std::vector<std::string> parts, std::string_view suffix) {
    const std::size_t limit = model::kMaxSectionName;
    for (std::string& part : parts)
        if (part.empty())
            part = "(no name)";
    const std::size_t room = limit - std::min(limit, text::charCount(suffix));
    std::string name = joinedPath(parts, 0);
    for (std::size_t from = 1; text::charCount(name) > room && from < parts.size(); ++from)
        name = "\xE2\x80\xA6 / " + joinedPath(parts, from);
    if (text::charCount(name) > room) {
        const std::string_view last = parts.empty() ? std::string_view() : parts.back();
        name = text::charCount(last) <= room
                   ? std::string(last)
                   : std::string(text::leftChars(last, room - 1)) + "\xE2\x80\xA6";
    }
    return name + std::string(suffix);
}

// The name with " 2", " 3", ... in the limit.
std::string numberedName(const std::string& name, std::size_t number) {
    const std::string tail = " " + std::to_string(number);
    const std::size_t room = model::kMaxSectionName - tail.size();
    return std::string(text::leftChars(name, room)) + tail;
}

} // namespace

BookmarkImport importBookmarks(const std::vector<Bookmark>& bookmarks, std::string_view topName,
                               model::SectionList& list,
                               const std::function<bool(const std::string&)>& isFolder) {
    BookmarkImport result;
    // Per folder: the kinds it holds, to name the sections of mixed folders, and the section of
    // each kind once decided (none when the limit refused it).
    struct Folder {
        std::vector<model::SectionType> kinds;
        std::vector<std::pair<model::SectionType, std::optional<std::size_t>>> sections;
    };
    std::map<std::vector<std::string>, Folder> folders;
    std::vector<std::optional<Sorted>> sorted;
    std::vector<std::optional<std::string_view>> skipped;
    sorted.reserve(bookmarks.size());
    skipped.reserve(bookmarks.size());
    for (const Bookmark& b : bookmarks) {
        skipped.push_back(b.divider ? std::nullopt : skippedScheme(b.url));
        sorted.push_back(b.divider || skipped.back() ? std::nullopt : sortLink(b.url, isFolder));
        if (!sorted.back() || sorted.back()->link.empty())
            continue;
        std::vector<model::SectionType>& kinds = folders[b.folders].kinds;
        if (std::find(kinds.begin(), kinds.end(), sorted.back()->type) == kinds.end())
            kinds.push_back(sorted.back()->type);
    }

    const std::size_t before = list.sections.size();
    std::vector<bool> claimedSection(list.sections.size(), false);
    const auto sectionFor = [&](const Bookmark& b,
                                model::SectionType type) -> std::optional<std::size_t> {
        Folder& folder = folders[b.folders];
        for (const auto& [kind, index] : folder.sections)
            if (kind == type)
                return index;
        const std::string suffix = folder.kinds.size() > 1
                                       ? " (" + std::string(model::typeCaption(type)) + ")"
                                       : std::string();
        const std::string base = sectionName(
            b.folders.empty() ? std::vector<std::string>{std::string(topName)} : b.folders, suffix);
        std::optional<std::size_t> index;
        for (std::size_t number = 1;; ++number) {
            const std::string name = number == 1 ? base : numberedName(base, number);
            const std::optional<std::size_t> existing = model::findSection(list, name);
            if (!existing) {
                if (!model::canAddSection(list))
                    break;
                list.sections.push_back({name, type, !b.folderExcluded, {}});
                claimedSection.push_back(true);
                index = list.sections.size() - 1;
                ++result.sectionsAdded;
                break;
            }
            // A section another folder of this file took is not this folder's.
            if (list.sections[*existing].type == type && !claimedSection[*existing]) {
                claimedSection[*existing] = true;
                index = existing;
                break;
            }
        }
        if (!index)
            ++result.foldersOverLimit;
        folder.sections.emplace_back(type, index);
        return index;
    };

    // The section of the link before, in the same folder; npos for none.
    std::size_t lastSection = kNpos;
    const std::vector<std::string>* lastFolders = nullptr;
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
        const Bookmark& b = bookmarks[i];
        if (lastFolders == nullptr || *lastFolders != b.folders)
            lastSection = kNpos;
        lastFolders = &b.folders;
        if (b.divider) {
            // Dividers follow the link before them, in the sections this import made.
            if (lastSection != kNpos && lastSection >= before) {
                model::Section& s = list.sections[lastSection];
                if (!s.items.empty() && !model::isDivider(s.items.back()))
                    s.items.push_back(model::makeDivider());
            }
            continue;
        }
        if (skipped[i]) {
            ++result.skippedSchemes[std::string(*skipped[i])];
            continue;
        }
        if (!sorted[i] || sorted[i]->link.empty()) {
            ++result.noAddress;
            continue;
        }
        model::LinkItem item{model::cleanLinkName(b.title, sorted[i]->link), sorted[i]->link,
                             !b.excluded};
        // A link "-" named "-" would be a divider; the blanks keep it the link it is.
        if (model::isDivider(item))
            item.name = " - ";
        const std::optional<std::size_t> section = sectionFor(b, sorted[i]->type);
        lastSection = section.value_or(kNpos);
        if (!section) {
            ++result.overSectionLimit;
            result.leftOver.push_back(item);
            continue;
        }
        model::Section& s = list.sections[*section];
        if (model::findLink(s, item.link)) {
            ++result.duplicates;
            continue;
        }
        if (!model::canAddLink(s)) {
            ++result.overLinkLimit;
            result.leftOver.push_back(item);
            continue;
        }
        s.items.push_back(item);
        ++result.linksAdded;
        if (*section < before &&
            std::find(result.extendedSections.begin(), result.extendedSections.end(), *section) ==
                result.extendedSections.end())
            result.extendedSections.push_back(*section);
    }
    // A divider left at a section's end has nothing to divide.
    for (std::size_t s = before; s < list.sections.size(); ++s)
        if (!list.sections[s].items.empty() && model::isDivider(list.sections[s].items.back()))
            list.sections[s].items.pop_back();
    result.sectionsExtended = result.extendedSections.size();
    for (const auto& [path, folder] : folders)
        result.folders += folder.kinds.empty() ? 0 : 1;
    if (!list.currentIndex && !list.sections.empty())
        list.currentIndex = 0;
    return result;
}

std::vector<std::string> localPathsOf(const std::vector<Bookmark>& bookmarks) {
    std::vector<std::string> paths;
    const std::function<bool(const std::string&)> note = [&paths](const std::string& path) {
        paths.push_back(path);
        return false;
    };
    for (const Bookmark& b : bookmarks)
        if (!b.divider && !skippedScheme(b.url))
            sortLink(b.url, note);
    return paths;
}

std::string importSummary(const BookmarkImport& import) {
    std::string text = "Links imported: " + std::to_string(import.linksAdded) + "\n";
    text += "Folders with links: " + std::to_string(import.folders) + "\n";
    text += "New sections: " + std::to_string(import.sectionsAdded);
    if (import.sectionsExtended != 0)
        text += ", sections that took links: " + std::to_string(import.sectionsExtended);
    text += "\n";
    if (import.duplicates != 0)
        text += "Already there, not added twice: " + std::to_string(import.duplicates) + "\n";
    for (const auto& [scheme, count] : import.skippedSchemes)
        text += "Skipped, " + scheme + " links: " + std::to_string(count) + "\n";
    if (import.noAddress != 0)
        text += "Skipped, without an address: " + std::to_string(import.noAddress) + "\n";
    if (import.overSectionLimit != 0)
        text += "Not taken, no room for " + std::to_string(import.foldersOverLimit) +
                " more sections (limit " + std::to_string(model::kMaxSections) +
                "): " + std::to_string(import.overSectionLimit) + " links\n";
    if (import.overLinkLimit != 0)
        text += "Not taken, sections full (limit " + std::to_string(model::kMaxLinks) +
                " links): " + std::to_string(import.overLinkLimit) + " links\n";
    return text;
}

} // namespace varnimo::capture
