#pragma once

// The largest collection the program takes: 45 sections of 50 links with ordinary names and
// targets of every kind. Shared by the benchmarks that need a full datafile or launch menu.

#include "store/sections.h"

#include <string>

namespace varnimo::bench {

inline store::SectionList maximalModel() {
    using store::SectionType;
    const SectionType types[] = {SectionType::Files, SectionType::Folder, SectionType::Websites,
                                 SectionType::Email};
    const char* clients[] = {"Northwind", "Contoso", "Fabrikam", "Tailspin", "Litware"};
    store::SectionList list;
    for (std::size_t i = 0; i < store::kMaxSections; ++i) {
        store::Section s;
        s.Type = types[i % 4];
        s.Name = std::string(clients[i % 5]) + " " + std::to_string(i);
        for (std::size_t j = 0; j < store::kMaxLinks; ++j) {
            const std::string client = clients[(i + j) % 5];
            const std::string n = std::to_string(i) + "-" + std::to_string(j);
            store::TItemInfo item;
            item.Name = "Quarterly report " + n + " for " + client;
            switch (s.Type) {
            case SectionType::Folder:
                item.Link = "/home/ann/Documents/Clients/" + client + "/Archive " + n;
                break;
            case SectionType::Websites:
                item.Link = "https://intranet." + client + ".example.com/reports?id=" + n;
                break;
            case SectionType::Email:
                item.Link = "ann." + n + "@" + client + ".example.com";
                break;
            default:
                item.Link = "/home/ann/Documents/Clients/" + client + "/report-" + n + ".pdf";
                break;
            }
            s.Items.push_back(std::move(item));
        }
        list.Sections.push_back(std::move(s));
    }
    list.Current = 0;
    return list;
}

} // namespace varnimo::bench
