#pragma once

#include "core/model/sections.h"
#include "core/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace varnimo::store {

// Readable failure messages.
inline void PrintTo(const TItemInfo& item, std::ostream* os) {
    *os << "{\"" << item.Name << "\", \"" << item.Link << "\", " << item.Included << "}";
}

inline void PrintTo(const Section& section, std::ostream* os) {
    *os << "{\"" << section.Name << "\", type " << int(section.Type) << ", " << section.Included
        << ", " << ::testing::PrintToString(section.Items) << "}";
}

} // namespace varnimo::store

namespace varnimo::datafile_fixtures {

// The model of tests/data/links.html.
inline store::SectionList LinksExampleModel() {
    using store::SectionType;
    store::SectionList list;
    list.Sections = {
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
    list.Current = 0;
    return list;
}

inline std::string TestData(const std::string& name) {
    return common::ReadWholeFile(std::string(VARNIMO_TEST_DATA) + "/" + name).value_or("");
}

} // namespace varnimo::datafile_fixtures
