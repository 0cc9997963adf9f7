/*
 * Stores changes to the section list as small before-and-after pieces and steps back and forth
 * through them. SectionsEdit::between compares two states and yields an edit, which EditHistory
 * keeps in order. Edits refer to sections by position, so they must be undone and redone strictly
 * in turn, on the list state they left behind.
 */
#include "core/settings/edit_history.h"

#include <algorithm>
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
    const std::vector<model::Section>& was = before.sections;
    const std::vector<model::Section>& now = after.sections;
    // With an equal count the sections are compared position by position, so a move is stored as
    // the positions whose content differs.
    if (was.size() == now.size()) {
        for (std::size_t i = 0; i < was.size(); ++i)
            if (was[i] != now[i])
                edit.m_sections.push_back({i, was[i], now[i]});
        return edit;
    }
    // Sections added or removed: only the run between the common start and end is kept.
    const std::size_t shorter = std::min(was.size(), now.size());
    // From A, B, C to A, X, B, C the common start is 1 and the common end 2, which leaves an empty
    // run before and X after. Bounding the end by shorter - start keeps the two from overlapping
    // when equal sections repeat, as from A, A to A, A, A.
    std::size_t start = 0;
    while (start < shorter && was[start] == now[start])
        ++start;
    std::size_t end = 0;
    while (end < shorter - start && was[was.size() - 1 - end] == now[now.size() - 1 - end])
        ++end;
    const auto at = [start](const std::vector<model::Section>& v) {
        return v.begin() + static_cast<std::ptrdiff_t>(start);
    };
    const auto until = [end](const std::vector<model::Section>& v) {
        return v.end() - static_cast<std::ptrdiff_t>(end);
    };
    edit.m_shapeChanged = true;
    edit.m_runStart = start;
    edit.m_runBefore.assign(at(was), until(was));
    edit.m_runAfter.assign(at(now), until(now));
    return edit;
}

void SectionsEdit::replaceRun(model::SectionList& list, const std::vector<model::Section>& from,
                              const std::vector<model::Section>& to) const {
    // A run that does not fit the list is skipped, as erasing it would reach past the end.
    if (m_runStart + from.size() > list.sections.size())
        return;
    const auto first = list.sections.begin() + static_cast<std::ptrdiff_t>(m_runStart);
    list.sections.erase(first, first + static_cast<std::ptrdiff_t>(from.size()));
    // The position is computed afresh because erase invalidates iterators from the erased place
    // on.
    list.sections.insert(list.sections.begin() + static_cast<std::ptrdiff_t>(m_runStart),
                         to.begin(), to.end());
}

// between fills either the run or the changed positions, so one of the two steps has nothing to
// do.
void SectionsEdit::undo(model::SectionList& list) const {
    if (m_shapeChanged)
        replaceRun(list, m_runAfter, m_runBefore);
    for (const ChangedSection& c : m_sections)
        if (c.position < list.sections.size())
            list.sections[c.position] = c.before;
    list.currentIndex = m_currentBefore;
}

void SectionsEdit::redo(model::SectionList& list) const {
    if (m_shapeChanged)
        replaceRun(list, m_runBefore, m_runAfter);
    for (const ChangedSection& c : m_sections)
        if (c.position < list.sections.size())
            list.sections[c.position] = c.after;
    list.currentIndex = m_currentAfter;
}

void EditHistory::record(SectionsEdit edit) {
    // A new change ends what could be redone.
    m_edits.resize(m_done);
    // With five edits and two undone, m_done is 3: the last two are dropped, the new one becomes
    // the fourth and m_done is 4.
    m_edits.push_back(std::move(edit));
    m_done = m_edits.size();
}

bool EditHistory::undo(model::SectionList& list) {
    if (!canUndo())
        return false;
    // Edits below m_done are in effect and those from it on are undone, so undo steps down before
    // indexing and redo steps up after.
    m_edits[--m_done].undo(list);
    return true;
}

bool EditHistory::redo(model::SectionList& list) {
    if (!canRedo())
        return false;
    m_edits[m_done++].redo(list);
    return true;
}

void EditHistory::clear() {
    m_edits.clear();
    // Must be reset together with the edits, or canUndo would allow an index into an empty vector.
    m_done = 0;
}

} // namespace varnimo::settings
