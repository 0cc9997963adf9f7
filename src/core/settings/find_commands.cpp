/*
 * Searches link names and targets for a text, from the current section to the last one, and
 * selects the hit. The dialog's search and the repeat command share search, which reads the text
 * from m_findText and continues from m_resume. Opening the dialog drops the resume position, so a
 * new search starts from the selection. The corner window's keep-on-top timing is changed while
 * the dialog is open and restored when it closes.
 */
#include "core/settings/find_commands.h"

#include "core/launcher/corner_timers.h"
#include "core/launcher/launcher.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/platform/dialogs.h"
#include "core/platform/services.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/settings/settings_options.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <exception>

namespace varnimo::settings {

namespace {

// The corner window's keep-on-top timer while the find dialog is open.
constexpr int kFindDialogTimerInterval = 60000;

} // namespace

void FindCommands::registerCommands(CommandTable& commands) {
    commands.add(
        Command::FindText, [this] { openFindDialog(); },
        [this] {
            const auto& sections = m_document.sections().sections;
            return std::any_of(sections.begin(), sections.end(),
                               [](const model::Section& s) { return !s.items.empty(); });
        });
    // Opening the dialog may fill m_findText from the mark option, which enables this entry before
    // any search has run.
    commands.add(
        Command::SearchAgain, [this] { searchAgain(); }, [this] { return !m_findText.empty(); });
}

std::string FindCommands::startMessage(std::size_t activeTab, const std::string& tabCaption,
                                       std::size_t fromItem) {
    // Items are numbered from 1 here, and 0 means that none is named. A start at the very top of
    // the first tab needs no message; the first tab with item 3 gets one.
    if (activeTab == 0 && fromItem <= 1)
        return {};
    std::string message = "The find is begin from section- [" + tabCaption + "]";
    if (fromItem != 0)
        message += " from item # [" + std::to_string(fromItem) + "]";
    return message;
}

void FindCommands::openFindDialog() {
    // The dialog may be asked for again while it is open; the slowing down is done once until
    // findDialogClosed clears the flag.
    if (!m_dialogOpen)
        m_context.launcher.view().slowDownKeepOnTop();
    m_context.launcher.view().restoreKeepOnTop(kFindDialogTimerInterval);
    m_dialogOpen = true;
    if (m_findText.empty())
        m_findText = m_options.values().mark;
    const model::SectionList& list = m_document.sections();
    if (const model::Section* section = list.current()) {
        const ItemSelection s = m_context.view.itemSelection();
        std::size_t from = 0;
        // The message counts from 1, so a selection at position 0 is announced as item 1; an empty
        // section keeps 0.
        if (!s.selected.empty())
            from = s.selected.front() + 1;
        else if (!section->items.empty())
            from = 1;
        m_context.setMessage(startMessage(*list.currentIndex, section->name, from));
    }
    m_resume.reset();
    m_context.view.refresh();
    m_context.view.showFindDialog(m_findText);
}

void FindCommands::findDialogClosed() {
    // A repeated close must not set the timer interval again.
    if (!m_dialogOpen)
        return;
    m_dialogOpen = false;
    m_context.launcher.view().restoreKeepOnTop(launcher::CornerTimers::kKeepOnTopInterval);
}

void FindCommands::findNext(const std::string& text) {
    m_findText = text;
    search();
}

void FindCommands::searchAgain() {
    search();
}

void FindCommands::search() {
    try {
        // The title stays after a hit and is cleared when the search ends or fails.
        m_title = "Find - [" +
                  model::shortenCaption(m_findText, 100, model::linkKindOf(m_findText)) + "]";
        m_context.view.refresh();
        // Both sides are lowered, so case does not matter. An empty text or no current section
        // goes straight to the end message.
        const std::string needle = text::lowerCase(m_findText);
        model::SectionList& list = m_document.sections();
        const std::optional<std::size_t> active = list.currentIndex;
        if (!needle.empty() && active) {
            std::size_t start = 0;
            // The resume position belongs to the section it was found in.
            if (m_resume && m_resume->section == *active) {
                start = m_resume->item;
            } else {
                // Without a usable resume position the first selected item is itself searched, so
                // it can be the hit.
                const ItemSelection s = m_context.view.itemSelection();
                if (!s.selected.empty())
                    start = s.selected.front();
            }
            // The search does not wrap round: sections before the current one are not visited.
            for (std::size_t i = *active; i < list.sections.size(); ++i) {
                // Sections after the one searched first start at the top.
                if (list.currentIndex != i)
                    start = 0;
                const std::vector<model::LinkItem>& items = list.sections[i].items;
                for (std::size_t p = start; p < items.size(); ++p) {
                    if (text::lowerCase(items[p].name).find(needle) == std::string::npos &&
                        text::lowerCase(items[p].link).find(needle) == std::string::npos)
                        continue;
                    // A hit at item 3 resumes at 4. After a hit on the last item the position
                    // equals the list's size, so the inner loop is skipped and the next section
                    // follows.
                    m_resume = Resume{i, p + 1};
                    // The section is switched before the view is refreshed and the selection set,
                    // because p is a position in that section's list.
                    if (list.currentIndex != i) {
                        m_document.iconRefresh(i);
                        list.currentIndex = i;
                    }
                    m_context.view.closeFindDialog();
                    m_context.view.refresh();
                    m_context.view.setItemSelection({{p}, p});
                    m_context.view.focusItemList();
                    return;
                }
                start = 0;
            }
        }
        // m_resume is kept, so repeating the search in the same section carries on behind the last
        // hit instead of starting over.
        m_context.setMessage("The end.  Searching for is stopped.");
        m_context.view.refresh();
        m_context.beep();
        m_context.view.closeFindDialog();
        m_title.clear();
        m_context.view.refresh();
    } catch (const std::exception&) {
        // The title is cleared before the error is shown, so a failed search does not leave its
        // text behind the message.
        m_title.clear();
        m_context.view.refresh();
        m_context.services().dialogs.showError("Find - ERROR)");
    }
}

} // namespace varnimo::settings
