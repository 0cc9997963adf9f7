#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::store {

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

struct TItemInfo {
    std::string Name;
    std::string Link;
    bool Included = true;
    bool operator==(const TItemInfo&) const = default;
};

struct Section {
    std::string Name;
    SectionType Type = SectionType::Undetermined;
    bool Included = true;
    std::vector<TItemInfo> Items;
    bool operator==(const Section&) const = default;
};

// Captions of the present section types, in the order Files, Folder, Websites, E-Mail; empty
// where no section of that type exists.
struct TSectionsType {
    std::string Files;
    std::string Folder;
    std::string Websites;
    std::string Email;
    bool operator==(const TSectionsType&) const = default;
};

// The ordered sections (tab order, which is also the datafile order) and the current one.
struct SectionList {
    std::vector<Section> Sections;
    std::optional<std::size_t> Current;

    Section* current() { return Current ? &Sections[*Current] : nullptr; }
    const Section* current() const { return Current ? &Sections[*Current] : nullptr; }
    void clear() {
        Sections.clear();
        Current.reset();
    }
    bool operator==(const SectionList&) const = default;
};

TItemInfo MakeDivider();
bool IsDivider(const TItemInfo& item);
std::uint8_t RealLinkCount(const Section& section);
std::size_t DividerCount(const Section& section);
bool CanAddLink(const Section& section);
bool CanAddSection(const SectionList& list);
std::optional<std::size_t> FindSection(const SectionList& list, std::string_view name);
std::optional<std::size_t> FindLink(const Section& section, std::string_view link,
                                    std::optional<std::size_t> skip = std::nullopt);
TSectionsType PresentTypes(const SectionList& list);

// Literal of a type in the datafile ("files", "folder", ...); empty for type 0.
std::string_view TypeLiteral(SectionType type);
// Type named by a datafile literal, matched ignoring case; 0 for anything else.
SectionType TypeFromLiteral(std::string_view literal);
// "Files", "Folder", "Websites", "E-Mail"; empty for type 0.
std::string_view TypeCaption(SectionType type);
// Index of the section's picture in the shared image list: type + 2, 4 more when excluded.
std::uint8_t SectionImageIndex(SectionType type, bool included);

// A section name as read from a datafile: longer than 30 characters becomes the first 30 + "...".
std::string CutSectionName(std::string_view name);

// Checks a name the user entered for a new or renamed section: trimmed, 1 to 30 characters,
// not only blanks and line breaks, not equal ignoring case to another section's name.
enum class NameProblem { None, Blank, TooLong, Exists };
struct NameCheck {
    NameProblem problem = NameProblem::None;
    std::string name;                 // the trimmed name
    std::size_t existingPosition = 0; // 1-based position of the clashing section
};
NameCheck CheckSectionName(const SectionList& list, std::string_view entered,
                           std::optional<std::size_t> renaming = std::nullopt);

// Status and error texts of the model's limits.
namespace texts {
std::string LimitSections();                      // "Limit !"
std::string SectionCounter(std::size_t sections); // "S=3  Max S=45"
std::string SectionExistsOnAdd(std::string_view name, std::size_t position);
std::string LinksLimit();                        // "Links limit ! Max= 50"
std::string LinkCounter(const Section& section); // "L= 2 D= 1 MaxL= 50"
std::string EmptyLinkCounter();                  // "L= 0 D= 0 MaxL= 50"
std::string SectionExistsOnRename(std::string_view name);
std::string SectionNameTooLong(std::string_view name);
std::string SectionNameNotPossible();
} // namespace texts

} // namespace varnimo::store
