#include "core/model/sections.h"

#include "core/text/text_case.h"

#include <algorithm>

namespace varnimo::store {

TItemInfo MakeDivider() {
    return {"-", "-", true};
}

bool IsDivider(const TItemInfo& item) {
    return item.Name == "-" && item.Link == "-";
}

std::size_t DividerCount(const Section& section) {
    return static_cast<std::size_t>(std::count_if(section.Items.begin(), section.Items.end(),
                                                  [](const TItemInfo& i) { return IsDivider(i); }));
}

std::uint8_t RealLinkCount(const Section& section) {
    // Kept in one byte, as the counters and the limit checks have always done.
    return static_cast<std::uint8_t>(section.Items.size() - DividerCount(section));
}

bool CanAddLink(const Section& section) {
    return RealLinkCount(section) < kMaxLinks;
}

bool CanAddSection(const SectionList& list) {
    return list.Sections.size() < kMaxSections;
}

std::optional<std::size_t> FindSection(const SectionList& list, std::string_view name) {
    for (std::size_t i = 0; i < list.Sections.size(); ++i)
        if (common::SameText(list.Sections[i].Name, name))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> FindLink(const Section& section, std::string_view link,
                                    std::optional<std::size_t> skip) {
    for (std::size_t i = 0; i < section.Items.size(); ++i) {
        if (skip && *skip == i)
            continue;
        const TItemInfo& item = section.Items[i];
        if (!IsDivider(item) && common::SameText(item.Link, link))
            return i;
    }
    return std::nullopt;
}

TSectionsType PresentTypes(const SectionList& list) {
    TSectionsType t;
    for (const Section& s : list.Sections) {
        switch (s.Type) {
        case SectionType::Files:
            t.Files = TypeCaption(s.Type);
            break;
        case SectionType::Folder:
            t.Folder = TypeCaption(s.Type);
            break;
        case SectionType::Websites:
            t.Websites = TypeCaption(s.Type);
            break;
        case SectionType::Email:
            t.Email = TypeCaption(s.Type);
            break;
        case SectionType::Undetermined:
            break;
        }
    }
    return t;
}

std::string_view TypeLiteral(SectionType type) {
    switch (type) {
    case SectionType::Files:
        return "files";
    case SectionType::Folder:
        return "folder";
    case SectionType::Websites:
        return "websites";
    case SectionType::Email:
        return "e-mail";
    case SectionType::Undetermined:
        break;
    }
    return {};
}

SectionType TypeFromLiteral(std::string_view literal) {
    for (auto type :
         {SectionType::Files, SectionType::Folder, SectionType::Websites, SectionType::Email})
        if (common::SameText(literal, TypeLiteral(type)))
            return type;
    return SectionType::Undetermined;
}

std::string_view TypeCaption(SectionType type) {
    switch (type) {
    case SectionType::Files:
        return "Files";
    case SectionType::Folder:
        return "Folder";
    case SectionType::Websites:
        return "Websites";
    case SectionType::Email:
        return "E-Mail";
    case SectionType::Undetermined:
        break;
    }
    return {};
}

std::uint8_t SectionImageIndex(SectionType type, bool included) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(type) + 2 + (included ? 0 : 4));
}

std::string CutSectionName(std::string_view name) {
    if (common::CharCount(name) <= kMaxSectionName)
        return std::string(name);
    return std::string(common::LeftChars(name, kMaxSectionName)) + "...";
}

namespace {
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}
} // namespace

NameCheck CheckSectionName(const SectionList& list, std::string_view entered,
                           std::optional<std::size_t> renaming) {
    NameCheck check;
    check.name = std::string(trimBlanks(entered));
    if (check.name.find_first_not_of(" \r\n\t") == std::string::npos) {
        check.problem = NameProblem::Blank;
        return check;
    }
    if (common::CharCount(check.name) > kMaxSectionName) {
        check.problem = NameProblem::TooLong;
        return check;
    }
    for (std::size_t i = 0; i < list.Sections.size(); ++i) {
        if (renaming && *renaming == i)
            continue;
        if (common::SameText(list.Sections[i].Name, check.name)) {
            check.problem = NameProblem::Exists;
            check.existingPosition = i + 1;
            return check;
        }
    }
    return check;
}

namespace texts {
std::string LimitSections() {
    return "Limit !";
}
std::string SectionCounter(std::size_t sections) {
    return "S=" + std::to_string(sections) + "  Max S=" + std::to_string(kMaxSections);
}
std::string SectionExistsOnAdd(std::string_view name, std::size_t position) {
    return "Section " + std::string(name) + " exists! # " + std::to_string(position);
}
std::string LinksLimit() {
    return "Links limit ! Max= " + std::to_string(kMaxLinks);
}
std::string LinkCounter(const Section& section) {
    return "L= " + std::to_string(RealLinkCount(section)) +
           " D= " + std::to_string(DividerCount(section)) + " MaxL= " + std::to_string(kMaxLinks);
}
std::string EmptyLinkCounter() {
    return "L= 0 D= 0 MaxL= " + std::to_string(kMaxLinks);
}
std::string SectionExistsOnRename(std::string_view name) {
    return "Section [" + std::string(name) + "] exists! Rename.";
}
std::string SectionNameTooLong(std::string_view name) {
    return "Length [" + std::string(name) + "]  >  " + std::to_string(kMaxSectionName) +
           " chars.  Rename.";
}
std::string SectionNameNotPossible() {
    return "Not possible name! Rename.";
}
} // namespace texts

} // namespace varnimo::store
