#pragma once

#include "core/model/sections.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace varnimo::settings {

// One change to the sections, able to undo and redo itself. It holds what it changed: the
// sections whose content changed, or the whole list when sections were added, removed or
// reordered.
class SectionsEdit {
public:
    // The change that turned `before` into `after`; nothing when they are equal.
    static std::optional<SectionsEdit> between(const model::SectionList& before,
                                               const model::SectionList& after);
    void undo(model::SectionList& list) const;
    void redo(model::SectionList& list) const;

private:
    struct ChangedSection {
        std::size_t position;
        model::Section before;
        model::Section after;
    };
    std::vector<ChangedSection> m_sections;
    // Set when the list's shape changed.
    std::optional<model::SectionList> m_wholeBefore;
    std::optional<model::SectionList> m_wholeAfter;
    std::optional<std::size_t> m_currentBefore;
    std::optional<std::size_t> m_currentAfter;
};

// The changes since the datafile was loaded, for Undo and Redo. Loading another datafile
// clears it; saving keeps it.
class EditHistory {
public:
    static constexpr std::size_t kLimit = 100;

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
