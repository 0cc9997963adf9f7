/*
 * Stores changes as states before and after, and moves through them with a cursor. Edits below the
 * cursor are in effect, and those from it onwards can be redone. An edit overwrites sections by
 * position, so edits must be applied in order, to the list state they were recorded from.
 */
#include "core/settings/edit_history.h"

#include <utility>

namespace varnimo::settings {

std::optional<SectionsEdit> SectionsEdit::between(const model::SectionList& before,
                                                  const model::SectionList& after) {
    // Switching tabs alone is no change.
    if (before.sections == after.sections)
        return std::nullopt;
    SectionsEdit edit;
    edit.m_currentBefore = before.currentIndex;
    edit.m_currentAfter = after.currentIndex;
    const bool sameShape = before.sections.size() == after.sections.size();
    // Once the number of sections differs, equal positions no longer mean the same section, so
    // both lists are kept whole.
    if (!sameShape) {
        edit.m_wholeBefore = before;
        edit.m_wholeAfter = after;
        return edit;
    }
    for (std::size_t i = 0; i < before.sections.size(); ++i)
        if (before.sections[i] != after.sections[i])
            edit.m_sections.push_back({i, before.sections[i], after.sections[i]});
    // Two sections that changed places are a reorder: smaller kept whole than twice in pieces.
    if (edit.m_sections.size() * 2 > before.sections.size() && before.sections.size() > 2) {
        // With four sections, two changed ones stay in pieces, since 4 > 4 is false, while three
        // are kept whole. A list of two sections stays in pieces even if both changed.
        edit.m_sections.clear();
        edit.m_wholeBefore = before;
        edit.m_wholeAfter = after;
    }
    return edit;
}

void SectionsEdit::undo(model::SectionList& list) const {
    if (m_wholeBefore) {
        // The copied list brings its own current index, so the assignment at the end is not needed
        // on this path.
        list = *m_wholeBefore;
        return;
    }
    for (const ChangedSection& c : m_sections)
        if (c.position < list.sections.size())
            list.sections[c.position] = c.before;
    list.currentIndex = m_currentBefore;
}

void SectionsEdit::redo(model::SectionList& list) const {
    if (m_wholeAfter) {
        list = *m_wholeAfter;
        return;
    }
    for (const ChangedSection& c : m_sections)
        if (c.position < list.sections.size())
            list.sections[c.position] = c.after;
    list.currentIndex = m_currentAfter;
}

void EditHistory::record(SectionsEdit edit) {
    // A new change ends what could be redone.
    m_edits.resize(m_done);
    m_edits.push_back(std::move(edit));
    // The 101st edit pushes out the oldest, which can then no longer be undone.
    if (m_edits.size() > kLimit)
        m_edits.erase(m_edits.begin());
    // Set after the trimming, so the cursor stands at the end and nothing is left to redo.
    m_done = m_edits.size();
}

bool EditHistory::undo(model::SectionList& list) {
    if (!canUndo())
        return false;
    // The cursor steps back first, because it points one past the last edit in effect.
    m_edits[--m_done].undo(list);
    return true;
}

bool EditHistory::redo(model::SectionList& list) {
    if (!canRedo())
        return false;
    // Here the cursor already points at the edit to redo and moves on afterwards.
    m_edits[m_done++].redo(list);
    return true;
}

void EditHistory::clear() {
    m_edits.clear();
    m_done = 0;
}

} // namespace varnimo::settings
