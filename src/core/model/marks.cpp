/*
 * Adds a mark to the front, the back or both ends of a name, and recognises and strips it again,
 * comparing bytes exactly.
 */
#include "core/model/marks.h"

namespace varnimo::model {

namespace {
bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool endsWith(std::string_view s, std::string_view p) {
    // The size test comes first because the subtraction would wrap for a name shorter than the
    // mark.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
} // namespace

MarkInsert markInsertFromInt(int value) {
    return value == 1 ? MarkInsert::Behind : value == 2 ? MarkInsert::Both : MarkInsert::Frontal;
}

std::string addMark(std::string_view name, std::string_view mark, MarkInsert insert) {
    std::string out(name);
    // Both tests look at the original name, so a mark already there is not doubled.
    if (insert != MarkInsert::Behind && !startsWith(name, mark))
        out = std::string(mark) + out;
    if (insert != MarkInsert::Frontal && !endsWith(name, mark))
        out += mark;
    return out;
}

MarkCheck hasMark(std::string_view name, std::string_view mark, MarkInsert insert) {
    switch (insert) {
    case MarkInsert::Frontal:
        if (startsWith(name, mark))
            return {true, std::string(name.substr(mark.size()))};
        break;
    case MarkInsert::Behind:
        if (endsWith(name, mark))
            return {true, std::string(name.substr(0, name.size() - mark.size()))};
        break;
    case MarkInsert::Both:
        if (startsWith(name, mark) && endsWith(name, mark)) {
            // The marks may overlap: "---" with mark "--" passes both tests, but 3 - 4 would wrap,
            // so the rest is empty.
            if (name.size() <= 2 * mark.size())
                return {true, std::string()};
            return {true, std::string(name.substr(mark.size(), name.size() - 2 * mark.size()))};
        }
        break;
    }
    return {false, std::string(name)};
}

} // namespace varnimo::model
