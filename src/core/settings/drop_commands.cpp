/*
 * Turns dropped paths into links at the end of the current section, or renames a link that is
 * already there. The whole drop runs inside one recordChanges call. The section is looked up again
 * by position as the loop goes on, because the question about an existing link may change the
 * list.
 */
#include "core/settings/drop_commands.h"

#include "core/model/file_checks.h"
#include "core/settings/item_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/text/text_case.h"

namespace varnimo::settings {

namespace {

// The folder part of a path, without its last separator unless it is the root.
std::string folderOf(const std::string& path) {
    // "/a/b.txt" gives "/a", "/b.txt" gives "/", and a name without a slash comes back unchanged.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return path;
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

void DropCommands::dropFiles(const std::vector<std::string>& paths) {
    if (m_context.viewMode != ViewMode::Sections || m_document.sections().current() == nullptr)
        return;
    m_document.recordChanges([&] {
        model::SectionList& list = m_document.sections();
        const std::size_t position = *list.currentIndex;
        // From here on count follows the paths handled, not the length of the list, so it can run
        // ahead of the links really added.
        std::size_t count = model::realLinkCount(list.sections[position]);
        const std::size_t before = list.sections[position].items.size();
        if (count >= model::kMaxLinks) {
            showLinksLimit(m_context);
        } else {
            for (const std::string& dropped : paths) {
                // With a limit of 50 and 48 links present, two paths are handled and the third
                // brings the message and ends the loop.
                if (count > model::kMaxLinks - 1) {
                    showLinksLimit(m_context);
                    break;
                }
                // Counted before the path is examined, so a blank path uses up a place as well.
                ++count;
                model::Section& section = m_document.sections().sections[position];
                std::string path = text::trim(dropped);
                if (path.empty())
                    continue;
                // The folder replaces the file before the duplicate check, so two files from one
                // folder meet as the same link.
                if (section.type == model::SectionType::Folder && model::fileExists(path))
                    path = folderOf(path);
                const std::optional<std::size_t> existing = model::findLink(section, path);
                if (!existing) {
                    section.items.push_back({path, path, true});
                } else if (askLinkExists(m_context, path, section.items[*existing].name, path,
                                         false)) {
                    // The question may have let the user change the list: look again.
                    model::Section& now = m_document.sections().sections[position];
                    if (*existing < now.items.size())
                        now.items[*existing].name = path;
                }
            }
        }
        const model::Section& section = m_document.sections().sections[position];
        // Growth of the list decides: when links were merely renamed, the icon, counter and
        // selection are left alone. After an addition nothing is selected and the last item has
        // the focus.
        if (section.items.size() > before) {
            m_document.iconRefresh(position);
            m_context.setCounters(model::texts::linkCounter(section));
            m_context.view.refresh();
            m_context.view.setItemSelection({{}, section.items.size() - 1});
        } else {
            m_context.view.refresh();
        }
    });
}

} // namespace varnimo::settings
