#pragma once

#include "core/model/link_kind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::model {

enum class SectionType : std::uint8_t {
    Undetermined = 0,
    Files = 1,
    Folder = 2,
    Websites = 3,
    Email = 4
};

inline constexpr std::size_t kMaxSections = 45;
inline constexpr std::size_t kMaxLinks = 50;
inline constexpr std::size_t kMaxSectionName = 30;

struct LinkItem {
    std::string name;
    std::string link;
    bool included = true;
    bool operator==(const LinkItem&) const = default;
};

struct Section {
    std::string name;
    SectionType type = SectionType::Undetermined;
    bool included = true;
    std::vector<LinkItem> items;
    bool operator==(const Section&) const = default;
};

// Captions of the present section types, in the order Files, Folder, Websites, E-Mail; empty
// where no section of that type exists.
struct SectionTypeCaptions {
    std::string files;
    std::string folder;
    std::string websites;
    std::string email;
    bool operator==(const SectionTypeCaptions&) const = default;
};

// The ordered sections (tab order, which is also the datafile order) and the current one.
struct SectionList {
    std::vector<Section> sections;
    std::optional<std::size_t> currentIndex;

    Section* current() { return currentIndex ? &sections[*currentIndex] : nullptr; }
    const Section* current() const { return currentIndex ? &sections[*currentIndex] : nullptr; }
    void clear() {
        sections.clear();
        currentIndex.reset();
    }
    bool operator==(const SectionList&) const = default;
};

LinkItem makeDivider();
bool isDivider(const LinkItem& item);
std::uint8_t realLinkCount(const Section& section);
std::size_t dividerCount(const Section& section);
bool canAddLink(const Section& section);
bool canAddSection(const SectionList& list);
std::optional<std::size_t> findSection(const SectionList& list, std::string_view name);
// Two texts name the same link: a web address's scheme and host and an e-mail domain ignore
// letter case, everything else (paths, queries) is compared as it is.
bool sameLink(std::string_view a, std::string_view b);
std::optional<std::size_t> findLink(const Section& section, std::string_view link,
                                    std::optional<std::size_t> skip = std::nullopt);
SectionTypeCaptions presentTypes(const SectionList& list);

// Literal of a type in the datafile ("files", "folder", ...); empty for type 0.
std::string_view typeLiteral(SectionType type);
// Type named by a datafile literal, matched ignoring case; 0 for anything else.
SectionType typeFromLiteral(std::string_view literal);
// "Files", "Folder", "Websites", "E-Mail"; empty for type 0.
std::string_view typeCaption(SectionType type);
// The link kind a section's type gives its links: files run as files, and so on; undetermined
// for an undetermined section.
LinkKind linkKindOf(SectionType type);
// Index of the section's picture in the shared image list: type + 2, 4 more when excluded.
std::uint8_t sectionImageIndex(SectionType type, bool included);

// A section name as read from a datafile: longer than 30 characters becomes the first 30 + "...".
std::string cutSectionName(std::string_view name);

// Checks a name the user entered for a new or renamed section: trimmed, 1 to 30 characters,
// not only blanks and line breaks, not equal ignoring case to another section's name.
enum class NameProblem { None, Blank, TooLong, Exists };
struct NameCheck {
    NameProblem problem = NameProblem::None;
    std::string name;                 // the trimmed name
    std::size_t existingPosition = 0; // 1-based position of the clashing section
};
NameCheck checkSectionName(const SectionList& list, std::string_view entered,
                           std::optional<std::size_t> renaming = std::nullopt);

// Status and error texts of the model's limits.
namespace texts {
std::string limitSections();                      // "Limit !"
std::string sectionCounter(std::size_t sections); // "S=3  Max S=45"
std::string sectionExistsOnAdd(std::string_view name, std::size_t position);
std::string linksLimit();                        // "Links limit ! Max= 50"
std::string linkCounter(const Section& section); // "L= 2 D= 1 MaxL= 50"
std::string emptyLinkCounter();                  // "L= 0 D= 0 MaxL= 50"
std::string sectionExistsOnRename(std::string_view name);
std::string sectionNameTooLong(std::string_view name);
std::string sectionNameNotPossible();
} // namespace texts

} // namespace varnimo::model
