#pragma once

#include "core/launcher/best_links_table.h"
#include "core/launcher/launch_menu.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::launcher {

// "Type to search" in the launch menu: every runnable entry of the menu tree, once per target,
// matched fuzzily against what was typed.

inline constexpr std::size_t kMaxSearchResults = 50;
inline constexpr int kNoBestScore = std::numeric_limits<int>::min();
inline constexpr std::size_t kNotRecent = std::numeric_limits<std::size_t>::max();

// One runnable entry of the launch menu.
struct MenuSearchEntry {
    std::string name;   // the full link name as the menu has it (a marked link without its mark)
    std::string target; // what running it opens
    std::string place;  // caption of the submenu it sits in; empty for an executed action
    // Indexes from the top of the launch menu, for Launcher::runMenuItem(MenuRoot::Launch, path).
    std::vector<std::size_t> path;
    MenuIcon icon; // as the menu had it when the index was made
    bool checked = false;
    int bestScore = kNoBestScore;        // the best-links score of the target, if it has one
    std::size_t recentRank = kNotRecent; // position among the executed actions, 0 the newest
    bool operator==(const MenuSearchEntry&) const = default;
};

// The entries of the menu, each target once, first place kept in this order: the sections (in
// menu order), "New links", the executed actions, "Best links", "Mark links". A link's own place
// comes first because running it from there is what choosing it in its section does (the section
// becomes a recent section) and it carries the current name and the mark's check; the other
// places only repeat links. Best-links scores are looked up by target as the table compares
// (letter case and outer blanks ignored); the executed actions give the recent use.
std::vector<MenuSearchEntry> collectMenuSearchEntries(const LaunchMenu& launchMenu,
                                                      const BestLinksTable& best);

// How well `query` matches `text`, each of its words (split at blanks, in any order) as a fuzzy
// subsequence, ignoring letter case, accents on Latin letters and ё against е; higher is better,
// nothing when a word does not match (or the query has none).
std::optional<int> fuzzyScore(std::string_view query, std::string_view text);

struct MenuSearchHit {
    std::size_t entry = 0; // index into MenuSearchIndex::entries()
    int score = 0;         // the better of the name's and the target's match
    bool byName = false;   // the name matched at least as well as the target
    bool operator==(const MenuSearchHit&) const = default;
};

// The entries with their names and targets folded and classified once, for searching on every
// keystroke.
class MenuSearchIndex {
public:
    MenuSearchIndex() = default;
    explicit MenuSearchIndex(std::vector<MenuSearchEntry> entries);

    const std::vector<MenuSearchEntry>& entries() const { return m_entries; }

    // Up to `limit` matching entries, best first: match quality (a name match above a
    // target-only match of the same quality), then the higher best-links score, the more recent
    // use, the earlier entry. Each word of the query must match the name or the target, as
    // fuzzyScore has it. An empty query matches nothing.
    std::vector<MenuSearchHit> search(std::string_view query,
                                      std::size_t limit = kMaxSearchResults) const;
    // The same, and how many entries match in all, so that the rest can be offered.
    struct Results {
        std::vector<MenuSearchHit> hits;
        std::size_t matched = 0;
    };
    Results searchCounted(std::string_view query, std::size_t limit = kMaxSearchResults) const;

private:
    struct Candidate {
        std::uint64_t nameBytes = 0; // which byte values (modulo 64) the folded text holds
        std::uint64_t targetBytes = 0;
        std::uint32_t nameOffset = 0;
        std::uint32_t nameLength = 0;
        std::uint32_t targetOffset = 0;
        std::uint32_t targetLength = 0;
        bool nameAscii = true;
        bool targetAscii = true;
    };

    std::vector<MenuSearchEntry> m_entries;
    std::vector<Candidate> m_candidates;
    std::string m_folded;              // every name and target, folded, one after the other
    std::vector<std::uint8_t> m_bonus; // per byte of m_folded: what a match there is worth
    std::size_t m_longest = 0;
};

} // namespace varnimo::launcher
