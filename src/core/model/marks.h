#pragma once

#include <string>
#include <string_view>

namespace varnimo::model {

// Where the mark text goes: in front of the name, behind it, or both.
enum class MarkInsert { Frontal = 0, Behind = 1, Both = 2 };

struct MarkCheck {
    bool marked = false;
    std::string name; // the name without the mark
};

std::string addMark(std::string_view name, std::string_view mark, MarkInsert insert);
MarkCheck hasMark(std::string_view name, std::string_view mark, MarkInsert insert);
// A stored insert type above 2 counts as 0.
MarkInsert markInsertFromInt(int value);

} // namespace varnimo::model
