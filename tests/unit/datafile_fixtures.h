/*
 * Shared helpers for the datafile tests: printers that make failed model comparisons readable, an
 * expected model to compare with a parsed example page, and a loader for files in the test data
 * folder.
 */
#pragma once

#include "core/model/sections.h"
#include "core/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace varnimo::model {

// Readable failure messages.
inline void PrintTo(const LinkItem& item, std::ostream* os) {
    *os << "{\"" << item.name << "\", \"" << item.link << "\", " << item.included << "}";
}

// Found by GoogleTest through the argument's namespace. The items print through the LinkItem
// overload above.
inline void PrintTo(const Section& section, std::ostream* os) {
    *os << "{\"" << section.name << "\", type " << int(section.type) << ", " << section.included
        << ", " << ::testing::PrintToString(section.items) << "}";
}

} // namespace varnimo::model

namespace varnimo::datafile_fixtures {

// The model of tests/data/links.html.
inline model::SectionList linksExampleModel() {
    using model::SectionType;
    model::SectionList list;
    list.sections = {
        {"Tools",
         SectionType::Files,
         true,
         {{"Notepad", "C:\\Windows\\notepad.exe", true},
          {"-", "-", true},
          {"Old editor", "C:\\Old\\ed.exe", false}}},
        {"Archive",
         SectionType::Folder,
         false,
         {{"Projects", "D:\\Projects", true}, {"Backup", "E:\\Backup", false}}},
    };
    list.currentIndex = 0;
    return list;
}

// A file that cannot be read gives an empty string instead of a failure, so a test should check
// for that before using the text.
inline std::string testData(const std::string& name) {
    return storage::readWholeFile(std::string(VARNIMO_TEST_DATA) + "/" + name).value_or("");
}

} // namespace varnimo::datafile_fixtures
