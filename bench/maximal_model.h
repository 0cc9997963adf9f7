#pragma once

// The largest collection the program takes: 45 sections of 50 links with ordinary names and
// targets of every kind (the four section types in turn). Shared by the benchmarks that need a full
// datafile or launch menu.

#include "core/model/sections.h"

#include <string>

namespace varnimo::bench {

inline model::SectionList maximalModel() {
    using model::SectionType;
    const SectionType types[] = {SectionType::Files, SectionType::Folder, SectionType::Websites,
                                 SectionType::Email};
    model::SectionList list;
    for (std::size_t i = 0; i < model::kMaxSections; ++i) {
        model::Section s{"Section " + std::to_string(i), types[i % 4], true, {}};
        for (std::size_t j = 0; j < model::kMaxLinks; ++j) {
            const std::string n = std::to_string(i) + "-" + std::to_string(j);
            std::string link = s.type == SectionType::Websites ? "https://example.org/page/" + n
                               : s.type == SectionType::Email
                                   ? "user" + n + "@example.org"
                                   : "/home/ann/Documents/file " + n + ".txt";
            s.items.push_back({"Quarterly report number " + n, link, true});
        }
        list.sections.push_back(std::move(s));
    }
    list.currentIndex = 0;
    return list;
}

} // namespace varnimo::bench
