#include "core/model/sections.h"

#include "core/text/text_case.h"

#include <algorithm>

namespace varnimo::model {

LinkItem makeDivider() {
    return {"-", "-", true};
}

// Both fields must be a dash, so a real link that is merely named "-" still counts as a link. The
// pair has to match what makeDivider builds.
bool isDivider(const LinkItem& item) {
    return item.name == "-" && item.link == "-";
}

std::size_t dividerCount(const Section& section) {
    return static_cast<std::size_t>(std::count_if(section.items.begin(), section.items.end(),
                                                  [](const LinkItem& i) { return isDivider(i); }));
}

std::uint8_t realLinkCount(const Section& section) {
    // Kept in one byte, as the counters and the limit checks have always done.
    return static_cast<std::uint8_t>(section.items.size() - dividerCount(section));
}

// Dividers don't use up the limit: 49 links and 10 dividers still leave room for one more link.
bool canAddLink(const Section& section) {
    return realLinkCount(section) < kMaxLinks;
}

bool canAddSection(const SectionList& list) {
    return list.sections.size() < kMaxSections;
}

std::optional<std::size_t> findSection(const SectionList& list, std::string_view name) {
    for (std::size_t i = 0; i < list.sections.size(); ++i)
        if (text::sameText(list.sections[i].name, name))
            return i;
    return std::nullopt;
}

namespace {

// The link with the parts that ignore letter case folded: a web address's scheme and host, an
// e-mail address's domain. Paths, queries and everything else keep their case, as the file
// system and web servers do.
std::string linkKey(std::string_view link) {
    std::string key(link);
    const auto fold = [&key](std::size_t from, std::size_t to) {
        const std::string folded = text::lowerCase(std::string_view(key).substr(from, to - from));
        key.replace(from, to - from, folded);
    };
    const auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::size_t schemeEnd = 0;
    while (schemeEnd < key.size() &&
           (alpha(key[schemeEnd]) || key[schemeEnd] == '+' || key[schemeEnd] == '-' ||
            key[schemeEnd] == '.' ||
            (schemeEnd > 0 && key[schemeEnd] >= '0' && key[schemeEnd] <= '9')))
        ++schemeEnd;
    const std::string_view view(key);
    if (schemeEnd > 0 && alpha(key[0]) && view.substr(schemeEnd, 3) == "://") {
        fold(0, std::min(key.size(), key.find_first_of("/?#", schemeEnd + 3)));
    } else if (text::sameText(view.substr(0, 4), "www.") ||
               text::sameText(view.substr(0, 4), "ftp.")) {
        fold(0, std::min(key.size(), key.find_first_of("/?#")));
    } else if (key.find('/') == std::string::npos && key.find('@') != std::string::npos) {
        // anna@Example.org, mailto:anna@Example.org?subject=Hi
        if (text::sameText(view.substr(0, 7), "mailto:"))
            fold(0, 7);
        const std::size_t at = key.rfind('@', std::min(key.size(), key.find('?')));
        if (at != std::string::npos)
            fold(at + 1, std::min(key.size(), key.find('?', at)));
    }
    return key;
}

} // namespace

bool sameLink(std::string_view a, std::string_view b) {
    return a.size() == b.size() && linkKey(a) == linkKey(b);
}

std::optional<std::size_t> findLink(const Section& section, std::string_view link,
                                    std::optional<std::size_t> skip) {
    for (std::size_t i = 0; i < section.items.size(); ++i) {
        if (skip && *skip == i)
            continue;
        const LinkItem& item = section.items[i];
        if (!isDivider(item) && sameLink(item.link, link))
            return i;
    }
    return std::nullopt;
}

// Several sections of one type just write the same caption again.
SectionTypeCaptions presentTypes(const SectionList& list) {
    SectionTypeCaptions t;
    for (const Section& s : list.sections) {
        switch (s.type) {
        case SectionType::Files:
            t.files = typeCaption(s.type);
            break;
        case SectionType::Folder:
            t.folder = typeCaption(s.type);
            break;
        case SectionType::Websites:
            t.websites = typeCaption(s.type);
            break;
        case SectionType::Email:
            t.email = typeCaption(s.type);
            break;
        case SectionType::Undetermined:
            break;
        }
    }
    return t;
}

std::string_view typeLiteral(SectionType type) {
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

// Compares against typeLiteral, so a spelling changed there is also read back here. Undetermined
// is not in the loop because it has no literal and is the fallback.
SectionType typeFromLiteral(std::string_view literal) {
    for (auto type :
         {SectionType::Files, SectionType::Folder, SectionType::Websites, SectionType::Email})
        if (text::sameText(literal, typeLiteral(type)))
            return type;
    return SectionType::Undetermined;
}

std::string_view typeCaption(SectionType type) {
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

LinkKind linkKindOf(SectionType type) {
    switch (type) {
    case SectionType::Files:
        return LinkKind::File;
    case SectionType::Folder:
        return LinkKind::Folder;
    case SectionType::Websites:
        return LinkKind::Website;
    case SectionType::Email:
        return LinkKind::Email;
    case SectionType::Undetermined:
        break;
    }
    return LinkKind::Undetermined;
}

// Files gives 1 + 2 = 3 when included and 7 when excluded.
std::uint8_t sectionImageIndex(SectionType type, bool included) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(type) + 2 + (included ? 0 : 4));
}

// The dots come on top of the limit: a name of 31 characters comes back with 33, which
// checkSectionName would call TooLong.
std::string cutSectionName(std::string_view name) {
    if (text::charCount(name) <= kMaxSectionName)
        return std::string(name);
    return std::string(text::leftChars(name, kMaxSectionName)) + "...";
}

namespace {
// Strips spaces only, not tabs or line breaks. The result points into the caller's text and must
// not outlive it.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}
} // namespace

// The first problem found wins, in the order Blank, TooLong, Exists. The trimmed name is filled in
// before the tests, so it is there for a message too.
NameCheck checkSectionName(const SectionList& list, std::string_view entered,
                           std::optional<std::size_t> renaming) {
    NameCheck check;
    check.name = std::string(trimBlanks(entered));
    // An empty name also gives npos here, as does one of only tabs and line breaks, which
    // trimBlanks leaves in place.
    if (check.name.find_first_not_of(" \r\n\t") == std::string::npos) {
        check.problem = NameProblem::Blank;
        return check;
    }
    if (text::charCount(check.name) > kMaxSectionName) {
        check.problem = NameProblem::TooLong;
        return check;
    }
    for (std::size_t i = 0; i < list.sections.size(); ++i) {
        // Skipping its own position lets a renamed section change only the case of its name.
        if (renaming && *renaming == i)
            continue;
        if (text::sameText(list.sections[i].name, check.name)) {
            check.problem = NameProblem::Exists;
            check.existingPosition = i + 1;
            return check;
        }
    }
    return check;
}

namespace texts {
std::string limitSections() {
    return "Limit !";
}
std::string sectionCounter(std::size_t sections) {
    return "S=" + std::to_string(sections) + "  Max S=" + std::to_string(kMaxSections);
}
std::string sectionExistsOnAdd(std::string_view name, std::size_t position) {
    return "Section " + std::string(name) + " exists! # " + std::to_string(position);
}
std::string linksLimit() {
    return "Links limit ! Max= " + std::to_string(kMaxLinks);
}
// std::to_string takes the one-byte count as an int, so it prints digits and not a character.
std::string linkCounter(const Section& section) {
    return "L= " + std::to_string(realLinkCount(section)) +
           " D= " + std::to_string(dividerCount(section)) + " MaxL= " + std::to_string(kMaxLinks);
}
std::string emptyLinkCounter() {
    return "L= 0 D= 0 MaxL= " + std::to_string(kMaxLinks);
}
std::string sectionExistsOnRename(std::string_view name) {
    return "Section [" + std::string(name) + "] exists! Rename.";
}
std::string sectionNameTooLong(std::string_view name) {
    return "Length [" + std::string(name) + "]  >  " + std::to_string(kMaxSectionName) +
           " chars.  Rename.";
}
std::string sectionNameNotPossible() {
    return "Not possible name! Rename.";
}
} // namespace texts

} // namespace varnimo::model
