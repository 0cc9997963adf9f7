/*
 * Holds shared test data and helpers for the data file tests: a hand-built section list to compare
 * with what the reader returns, the raw bytes of test files, the expected page head and a line
 * splitter. The PrintTo overloads sit in the namespace of the types they print, because GoogleTest
 * finds them by argument-dependent lookup.
 */
#pragma once

#include "core/model/sections.h"
#include "core/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::model {

// Readable failure messages.
inline void PrintTo(const LinkItem& item, std::ostream* os) {
    *os << "{\"" << item.name << "\", \"" << item.link << "\", " << item.included << "}";
}

// PrintToString goes through the items and calls the LinkItem overload above for each one.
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
    // The reader selects the first section of a page that has sections, so the expected model does
    // too.
    list.currentIndex = 0;
    return list;
}

// A file that can't be read gives the same empty string as an empty file, so check for that before
// using the result.
inline std::string testData(const std::string& name) {
    return storage::readWholeFile(std::string(VARNIMO_TEST_DATA) + "/" + name).value_or("");
}

// The head of every page the writer builds, up to the first section.
inline constexpr std::string_view kPageHead =
    "<HTML>\r\n\r\n<HEAD>\r\n\r\n<TITLE>Varnimo:(HTML/Data)</TITLE>\r\n\r\n</HEAD>\r\n\r\n"
    "<BODY>\r\n\r\n<META content=\"text/html; charset=windows-1251\" "
    "http-equiv=Content-Type>\r\n\r\n<BODY bgColor=#dddd99  TEXT=\"#000000\"  "
    "LINK=\"#1B1B7A\" VLINK=\"#1B1B7A\" ALINK=\"#1B1B7A\">\r\n\r\n<META NAME=\"Data\" "
    "CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n\r\n";

// The page's lines, split at each CR LF.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    // The rest after the last CR LF is kept even when empty: "a\r\nb\r\n" gives "a", "b" and "",
    // and an empty text gives one empty line.
    lines.push_back(text.substr(from));
    return lines;
}

} // namespace varnimo::datafile_fixtures
