#include "core/capture/link_conversions.h"

#include "core/capture/shortcut_files.h"
#include "core/model/file_checks.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/text/text_case.h"

#include <array>

namespace varnimo::capture {

namespace {

std::string lowerExtension(const std::string& link) {
    return text::lowerCase(model::extensionOf(link));
}

// The file-name part of the name without its mark differs from that name: it holds a path.
bool nameHoldsPath(const std::string& name, const MarkRule& mark) {
    const std::string bare = model::hasMark(name, mark.text, mark.insert).name;
    return model::fileNamePart(bare) != bare;
}

} // namespace

ConversionMenu conversionEntries(const std::vector<model::LinkItem>& items,
                                 const std::vector<std::size_t>& selected, const MarkRule& mark) {
    // The index is the place in the entries table below, not the enum value: places 5 and 6 both
    // stand for SaveAsUrlFile. Flags are only ever set, so one fitting item is enough to offer an
    // entry.
    std::array<bool, 7> offered{};
    for (std::size_t p : selected) {
        if (p >= items.size())
            continue;
        const model::LinkItem& item = items[p];
        if (model::fileExists(item.link)) {
            // A name holding a path can be shortened, any other can be lengthened. A mixed
            // selection sets both flags and offers both entries.
            offered[nameHoldsPath(item.name, mark) ? 0 : 1] = true;
            const std::string extension = lowerExtension(item.link);
            offered[2] = offered[2] || extension == ".url";
            offered[3] = offered[3] || extension == ".lnk";
            offered[4] = offered[4] || extension == ".desktop";
        }
        offered[5] = offered[5] || model::isUrl(item.link);
        offered[6] = offered[6] || model::isEmail(item.link);
    }
    const std::array<ConversionEntry, 7> entries{{
        {Conversion::OnlyFileName, "Only file name"},
        {Conversion::FullFilePath, "Full file path"},
        {Conversion::UrlFileToUrl, "*.url file to URL string"},
        {Conversion::LnkFileToSource, "*.lnk file to source file"},
        {Conversion::DesktopFileToLink, "*.desktop file to link or program"},
        {Conversion::SaveAsUrlFile, "Save as *.url file"},
        {Conversion::SaveAsUrlFile, "Save as *.url file(e-mail)"},
    }};
    // Half-open ranges over the table: {2, 5} covers places 2, 3 and 4. Adding or moving an entry
    // means changing these bounds and the flag indexes together.
    const std::array<std::pair<std::size_t, std::size_t>, 3> groups{{{0, 2}, {2, 5}, {5, 7}}};
    ConversionMenu menu;
    for (const auto& [first, end] : groups) {
        bool separated = false;
        for (std::size_t i = first; i < end; ++i) {
            if (!offered[i])
                continue;
            // The separator waits for the first offered entry of its group, so an empty group
            // leaves none behind. With flags 1 and 5 set the menu is separator, full path,
            // separator, save as.
            if (!separated)
                menu.push_back(std::nullopt);
            separated = true;
            menu.push_back(entries[i]);
        }
    }
    return menu;
}

std::vector<std::size_t> applyConversion(Conversion conversion, std::vector<model::LinkItem>& items,
                                         const std::vector<std::size_t>& selected,
                                         const MarkRule& mark) {
    std::vector<std::size_t> relinked;
    for (std::size_t p : selected) {
        if (p >= items.size() || !model::fileExists(items[p].link))
            continue;
        model::LinkItem& item = items[p];
        const bool marked = model::hasMark(item.name, mark.text, mark.insert).marked;
        const std::string extension = lowerExtension(item.link);
        bool changed = false;
        switch (conversion) {
        case Conversion::OnlyFileName:
            item.name = std::string(model::fileNamePart(item.link));
            break;
        case Conversion::FullFilePath:
            item.name = item.link;
            break;
        case Conversion::UrlFileToUrl:
            if (extension == ".url") {
                const ShortcutLink shortcut = readUrlFile(item.link);
                item.name = shortcut.name;
                item.link = shortcut.link;
                changed = true;
            }
            break;
        case Conversion::LnkFileToSource:
            if (extension == ".lnk") {
                item.link = shellLinkTarget(item.link);
                item.name = item.link;
                changed = true;
            }
            break;
        case Conversion::DesktopFileToLink:
            if (extension == ".desktop") {
                if (const std::optional<ShortcutLink> entry = readDesktopEntry(item.link)) {
                    item.name = entry->name;
                    item.link = entry->link;
                    changed = true;
                }
            }
            break;
        case Conversion::SaveAsUrlFile:
            return relinked;
        }
        if (marked)
            item.name = model::addMark(item.name, mark.text, mark.insert);
        if (changed)
            relinked.push_back(p);
    }
    return relinked;
}

} // namespace varnimo::capture
