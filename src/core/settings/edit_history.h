#pragma once

#include "core/model/sections.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace varnimo::settings {

// One change to the sections, able to undo and redo itself. It holds only what it changed: the
// sections whose content changed or, when sections were added, removed or moved, the run of
// sections between the unchanged start and the unchanged end of the list.
class SectionsEdit {
public:
    // The change that turned `before` into `after`; nothing when they are equal.
    static std::optional<SectionsEdit> between(const model::SectionList& before,
                                               const model::SectionList& after);
    void undo(model::SectionList& list) const;
    void redo(model::SectionList& list) const;

private:
    // Puts `to` where the run `from` stands in the list.
    void replaceRun(model::SectionList& list, const std::vector<model::Section>& from,
                    const std::vector<model::Section>& to) const;

    struct ChangedSection {
        std::size_t position;
        model::Section before;
        model::Section after;
    };
    std::vector<ChangedSection> m_sections;
    // When the number of sections changed: the run from `m_runStart` as it was and as it became.
    std::size_t m_runStart = 0;
    std::vector<model::Section> m_runBefore;
    std::vector<model::Section> m_runAfter;
    bool m_shapeChanged = false;
    std::optional<std::size_t> m_currentBefore;
    std::optional<std::size_t> m_currentAfter;
};

// Every change since the datafile was loaded, for Undo and Redo; there is no step limit, as a
// step holds only what it changed. Loading another datafile clears it; saving keeps it.
class EditHistory {
public:
    void record(SectionsEdit edit);
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_edits.size(); }
    // False when there is nothing to undo or redo.
    bool undo(model::SectionList& list);
    bool redo(model::SectionList& list);
    void clear();

private:
    std::vector<SectionsEdit> m_edits;
    std::size_t m_done = 0;
};

} // namespace varnimo::settings
