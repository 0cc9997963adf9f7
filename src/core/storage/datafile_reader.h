#pragma once

#include "core/model/sections.h"
#include "core/platform/services.h"

#include <functional>
#include <string>
#include <string_view>

namespace varnimo::storage {

// Marks a page as a datafile wherever it occurs in the text.
inline constexpr std::string_view kDatafileGuid = "{2D637CA0-2CBF-11D8-B4B4-8749C81E630A}";

enum class ReadOutcome { Ok, TooManySections };

struct ReadEvents {
    // Progress texts for the settings window's message panel.
    std::function<void(const std::string&)> status;
};

bool isDatafileText(std::string_view bytes);

// Fills the list (emptied first) from the bytes of a datafile. The first section becomes current;
// the caller then applies RestoreCurrentSection with its remembered caption. Limit messages go to
// services.dialogs, pending events run between the passes through services.pump. On
// TooManySections the list ends empty and the caller forgets its current datafile.
ReadOutcome readDatafileText(std::string_view bytes, model::SectionList& list,
                             platform::Services& services, const ReadEvents& events = {});

// After reading: the first section named exactly as the remembered caption becomes current when
// the remembered type was present and 0; otherwise the first section; none in an empty list.
void restoreCurrentSection(model::SectionList& list, const std::string& caption,
                           bool typePresentAndZero);

// The texts of the reader's two limit messages.
std::string sectionLimitMessage();
std::string linkLimitMessage(std::string_view sectionName);

} // namespace varnimo::storage
