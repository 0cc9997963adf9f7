/*
 * Builds a section list in memory by drawing words, folders, hosts and extensions from fixed
 * tables with a generator of constant seed. Each section takes its type from its index, and that
 * type decides the form of its 50 links. A serial number that runs through all sections goes into
 * every link, while names may repeat. Every draw advances the same generator, so adding, removing
 * or reordering one changes the entries after it.
 */
#pragma once

// Ten times the largest collection, as a stress figure for the searches: 450 sections of 50 links
// with names, paths and addresses of the kinds people keep, a fifth of them Cyrillic. The limits
// keep a datafile from holding this many; the launch menu's builder takes them all the same.

#include "core/model/sections.h"
#include "core/text/text_case.h"

#include <iterator>
#include <random>
#include <string>

namespace varnimo::bench {

inline model::SectionList largeModel() {
    // The keystroke timing in menu_bench.cpp types "docu", "report", "github" and "отчёт", and
    // text for each of them occurs in these tables. Editing the tables can therefore change how
    // many hits those queries have.
    const char* const words[] = {
        "Annual",   "report",   "Budget",  "Invoice",   "Meeting", "notes",     "Project",
        "plan",     "Holiday",  "photos",  "Tax",       "return",  "Contract",  "draft",
        "Recipe",   "Manual",   "Slides",  "Backup",    "Music",   "Video",     "Letter",
        "Resume",   "Schedule", "Travel",  "Insurance", "Bank",    "statement", "Design",
        "Spec",     "Docs",     "Wiki",    "Forum",     "News",    "Weather",   "Maps",
        "Calendar", "Shop",     "Library", "Kernel",    "Release", "Changelog", "Minutes"};
    const char* const cyrillic[] = {"Отчёт",  "Документы", "Счёт",   "Договор",  "Фото",
                                    "Проект", "Заметки",   "Бюджет", "Письмо",   "Расписание",
                                    "Музыка", "Квартал",   "Налоги", "Черновик", "Поездка"};
    const char* const folders[] = {"/home/ann/Documents",     "/home/ann/Downloads",
                                   "/home/ann/Pictures/2023", "/home/ann/Projects/varnimo",
                                   "/srv/share/Finance",      "/mnt/backup/old_laptop",
                                   "/home/ann/Музыка",        "/home/ann/Документы/Работа",
                                   "/media/ann/USB/Archive",  "/home/ann/.config"};
    const char* const sites[] = {"github.com",       "gitlab.com",
                                 "en.wikipedia.org", "stackoverflow.com",
                                 "docs.python.org",  "news.ycombinator.com",
                                 "www.youtube.com",  "www.openstreetmap.org",
                                 "duckduckgo.com",   "yandex.ru",
                                 "habr.com",         "www.debian.org",
                                 "www.kernel.org",   "www.reddit.com",
                                 "mail.google.com"};
    const char* const extensions[] = {".pdf", ".odt", ".txt", ".ods", ".jpg", ".md", ".docx"};
    const char* const people[] = {"ann", "bob", "ivan.petrov", "maria", "support", "office"};
    const model::SectionType types[] = {model::SectionType::Files, model::SectionType::Folder,
                                        model::SectionType::Websites, model::SectionType::Email};

    // The standard fixes this engine's sequence for a given seed, so repeated runs of one build
    // search the same list.
    std::mt19937 random(2250);
    // Taking the list by reference keeps it an array, which std::size needs. The plain modulo
    // avoids std::uniform_int_distribution, whose results may differ between standard libraries.
    const auto pick = [&random](const auto& list) {
        return std::string(list[random() % std::size(list)]);
    };
    model::SectionList list;
    // It counts from 0 to 22,499 and is not reset per section: link 7 of section 3 gets 3 * 50 + 7
    // = 157.
    int serial = 0;
    for (int s = 0; s < 450; ++s) {
        model::Section section{pick(words) + " " + std::to_string(s), types[s % 4], true, {}};
        for (int l = 0; l < 50; ++l, ++serial) {
            // About one link in five is Cyrillic. Both words come from the same table, so a name
            // never mixes the two, though it may hold the same word twice.
            const bool russian = random() % 5 == 0;
            const std::string first = russian ? pick(cyrillic) : pick(words);
            const std::string second = russian ? pick(cyrillic) : pick(words);
            std::string name = first + " " + text::lowerCase(second);
            // About a third of the names get a year from 2015 to 2024. The second draw happens
            // only for those.
            if (random() % 3 == 0)
                name += " " + std::to_string(2015 + random() % 10);
            const std::string n = std::to_string(serial);
            std::string link;
            switch (section.type) {
            case model::SectionType::Files:
                // With the words "Tax" and "Manual" and serial 157 this can give
                // "/srv/share/Finance/Tax_Manual_157.pdf".
                link = pick(folders) + "/" + first + "_" + second + "_" + n + pick(extensions);
                break;
            case model::SectionType::Folder:
                link = pick(folders) + "/" + first + " " + n;
                break;
            case model::SectionType::Websites:
                link = "https://" + pick(sites) + "/" + text::lowerCase(first) + "/" + n;
                break;
            default:
                link = pick(people) + n + "@" + pick(sites);
                break;
            }
            section.items.push_back({name, link, true});
        }
        list.sections.push_back(std::move(section));
    }
    return list;
}

} // namespace varnimo::bench
