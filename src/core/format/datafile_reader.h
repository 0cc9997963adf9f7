#pragma once

#include "core/model/sections.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::format {

// Marks a page as a datafile wherever it occurs in the text.
inline constexpr std::string_view kDatafileGuid = "{2D637CA0-2CBF-11D8-B4B4-8749C81E630A}";

struct ReadEvents {
    // Progress texts for the settings window's message panel.
    std::function<void(const std::string&)> status;
    // Called after each of the first two of the three passes (done, total), where the caller
    // may let the window repaint.
    std::function<void(int done, int total)> progress;
};

// Something the reader could not take as written, and what it did with it.
struct ReadFinding {
    std::size_t line = 0; // 1 for the file's first line
    std::string text;
};

// Links the limits keep out of the list: those after a section's 50th link, and every link of
// the sections after the 45th.
struct LinksOverLimit {
    std::string sectionName;
    bool sectionOverLimit = false;
    std::vector<model::LinkItem> items;
};

struct ReadReport {
    std::vector<ReadFinding> findings; // the first kMaxFindings of them
    std::size_t findingCount = 0;
    std::vector<LinksOverLimit> overLimit;
};

inline constexpr std::size_t kMaxFindings = 20;

bool isDatafileText(std::string_view bytes);

// Fills the list (emptied first) from the bytes of a datafile. The first section becomes current;
// the caller then applies RestoreCurrentSection with its remembered caption. What the limits keep
// out and what could not be read as written come back in the report; the caller tells the user.
ReadReport readDatafileText(std::string_view bytes, model::SectionList& list,
                            const ReadEvents& events = {});

// After reading: the first section named exactly as the remembered caption becomes current when
// the remembered type was present and 0; otherwise the first section; none in an empty list.
void restoreCurrentSection(model::SectionList& list, const std::string& caption,
                           bool typePresentAndZero);

// The texts of the reader's two limit messages, and of a finding.
std::string sectionLimitMessage();
std::string linkLimitMessage(std::string_view sectionName);
std::string findingText(const ReadFinding& finding);

} // namespace varnimo::format
