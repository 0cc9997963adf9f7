#pragma once

#include <string>
#include <string_view>

namespace varnimo::store {

// Where the mark text goes: in front of the name, behind it, or both.
enum class MarkInsert { Frontal = 0, Behind = 1, Both = 2 };

struct MarkCheck {
    bool marked = false;
    std::string name; // the name without the mark
};

std::string AddMark(std::string_view name, std::string_view mark, MarkInsert insert);
MarkCheck HasMark(std::string_view name, std::string_view mark, MarkInsert insert);
// A stored insert type above 2 counts as 0.
MarkInsert MarkInsertFromInt(int value);

} // namespace varnimo::store
