#include "core/launcher/menu_search.h"

#include "core/launcher/launch_menu_builder.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace varnimo::launcher {

namespace {

// The usual fuzzy-finder scheme: each matched character is worth kScoreMatch, more at the
// start of a word and inside an unbroken run; every gap costs.
constexpr int kScoreMatch = 16;
// A gap of n characters costs 3 + (n - 1): one skipped character costs 3, three cost 5.
constexpr int kGapStart = -3;
constexpr int kGapExtension = -1;
constexpr int kBonusBoundary = kScoreMatch / 2;
constexpr int kBonusBoundaryWhite = kBonusBoundary + 2;
constexpr int kBonusBoundaryDelimiter = kBonusBoundary + 1;
constexpr int kBonusNonWord = kScoreMatch / 2;
constexpr int kBonusCamel = kBonusBoundary + kGapExtension;
// A run of matches earns at least what a gap would have cost.
constexpr int kBonusConsecutive = -(kGapStart + kGapExtension);
// Doubles the place bonus of the first query character only: after a space it is worth 16 + 2 * 10
// = 36, in the middle of a word just 16.
constexpr int kFirstCharMultiplier = 2;
// A match loses a point for each character before its start, up to this many.
constexpr int kMaxStartPenalty = 16;
// A quarter of the lowest int leaves room to add penalties to an unreachable cell without
// overflow, and still lies far below real scores.
constexpr int kNoMatch = std::numeric_limits<int>::min() / 4;

// The values index kBonuses, so a new class also needs kClasses raised.
enum class CharClass : std::uint8_t { White, Delimiter, NonWord, Lower, Upper, Digit };

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence at text[i] when it is well formed, else 1 (a byte of an older
// encoding stands for itself).
std::size_t charLength(std::string_view text, std::size_t i) {
    return std::max<std::size_t>(1, text::utf8Length(text, i));
}

constexpr CharClass asciiClassOf(unsigned char c) {
    if (c <= ' ')
        return CharClass::White;
    if (c >= 'a' && c <= 'z')
        return CharClass::Lower;
    if (c >= 'A' && c <= 'Z')
        return CharClass::Upper;
    if (c >= '0' && c <= '9')
        return CharClass::Digit;
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case ',':
    case ';':
    case '|':
        return CharClass::Delimiter;
    default:
        return CharClass::NonWord;
    }
}

constexpr std::array<CharClass, 128> kAsciiClasses = [] {
    std::array<CharClass, 128> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c)
        classes[c] = asciiClassOf(static_cast<unsigned char>(c));
    return classes;
}();

// The mask keeps any byte inside the 128-entry table, but the class is meaningful only for bytes
// below 0x80.
CharClass asciiClass(unsigned char c) {
    return kAsciiClasses[c & 0x7F];
}

// The class of the character of n bytes at i; a letter is upper case where folding changed it.
CharClass classAt(std::string_view original, std::string_view folded, std::size_t i,
                  std::size_t n) {
    const auto b0 = static_cast<unsigned char>(original[i]);
    // A lone byte from 0x80 up counts as a lower-case letter, so it belongs to a word and does not
    // itself earn the case-change bonus.
    if (n == 1)
        return b0 < 0x80 ? asciiClass(b0) : CharClass::Lower;
    const auto b1 = static_cast<unsigned char>(original[i + 1]);
    if (b0 == 0xC2) // the no-break space and the Latin-1 signs
        return b1 == 0xA0 ? CharClass::White : CharClass::NonWord;
    if (b0 == 0xE2 && (b1 == 0x80 || b1 == 0x81)) // dashes, quotes, bullets, odd spaces
        return CharClass::NonWord;
    // A character that folding leaves alone counts as Lower, even one that has no case.
    return original.substr(i, n) == folded.substr(i, n) ? CharClass::Lower : CharClass::Upper;
}

constexpr bool isWord(CharClass c) {
    return c == CharClass::Lower || c == CharClass::Upper || c == CharClass::Digit;
}

// The 'b' of "a b" gets 10, of "a/b" 9 and of "a-b" 8; the 'B' of "fooBar" and the '2' of "v2" get
// 7. Punctuation itself earns 8 whatever stands before it.
constexpr int bonusOf(CharClass prev, CharClass cur) {
    if (isWord(cur)) {
        if (prev == CharClass::White)
            return kBonusBoundaryWhite;
        if (prev == CharClass::Delimiter)
            return kBonusBoundaryDelimiter;
        if (prev == CharClass::NonWord)
            return kBonusBoundary;
        if ((prev == CharClass::Lower && cur == CharClass::Upper) ||
            (prev != CharClass::Digit && cur == CharClass::Digit))
            return kBonusCamel;
        return 0;
    }
    return cur == CharClass::White ? kBonusBoundaryWhite : kBonusNonWord;
}

constexpr std::size_t kClasses = 6;
constexpr std::size_t kClassPairs = kClasses * kClasses;
// One row per previous class, one column per current class. The largest bonus is 10, so a byte
// holds it.
constexpr std::array<std::uint8_t, kClassPairs> kBonuses = [] {
    std::array<std::uint8_t, kClassPairs> bonuses{};
    for (std::size_t prev = 0; prev < kClasses; ++prev)
        for (std::size_t cur = 0; cur < kClasses; ++cur)
            bonuses[prev * kClasses + cur] = static_cast<std::uint8_t>(
                bonusOf(static_cast<CharClass>(prev), static_cast<CharClass>(cur)));
    return bonuses;
}();

std::uint8_t bonusFor(CharClass prev, CharClass cur) {
    return kBonuses[static_cast<std::size_t>(prev) * kClasses + static_cast<std::size_t>(cur)];
}

// The Latin letters with accents of U+00C0..U+017F as their plain small letter, '_' for those
// that have none (æ, ß, þ): "café" is found by "cafe", as users expect of a search.
constexpr std::string_view kPlainLatin = "aaaaaa_ceeeeiiii"
                                         "_nooooo_ouuuuy__"
                                         "aaaaaa_ceeeeiiii"
                                         "_nooooo_ouuuuy_y"
                                         "aaaaaaccccccccdd"
                                         "ddeeeeeeeeeegggg"
                                         "gggghhhhiiiiiiii"
                                         "ii__jjkk_lllllll"
                                         "lllnnnnnn___oooo"
                                         "oo__rrrrrrssssss"
                                         "ssttttttuuuuuuuu"
                                         "uuuuwwyyyzzzzzz_";

// The plain letter of the two-byte character b0 b1, or '\0'.
char plainLatin(unsigned char b0, unsigned char b1) {
    const unsigned code = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
    const char plain = code >= 0xC0 && code < 0x180 ? kPlainLatin[code - 0xC0] : '_';
    return plain == '_' ? '\0' : plain;
}

// Folds what a search takes as one letter in folded (lower-case) text: ё as е, and a Latin
// letter with an accent as the letter without it. With `keepLength`, the plain letter is
// followed by a continuation byte, so that every byte keeps its place (the bonuses are by
// byte) and the scorer skips it as part of the character; a query drops it.
void foldLetters(std::string& text, bool keepLength) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 >= 0xC3 && b0 <= 0xC5 && i + 1 < text.size() && isContinuation(text[i + 1])) {
            if (const char plain = plainLatin(b0, static_cast<unsigned char>(text[i + 1]))) {
                text[out++] = plain;
                if (keepLength)
                    text[out++] = static_cast<char>(0x80);
                i += 2;
                continue;
            }
        }
        if (b0 == 0xD1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x91) {
            text[out++] = static_cast<char>(0xD0); // ё -> е
            text[out++] = static_cast<char>(0xB5);
            i += 2;
            continue;
        }
        text[out++] = text[i++];
    }
    text.resize(out);
}

struct Prepared {
    std::uint64_t bytes = 0; // bit (b % 64) for every byte b
    bool ascii = true;
};

// 256 byte values share 64 bits: 'a' (97) and '!' (33) both set bit 33. A clear bit proves that a
// byte is absent, a set bit only allows for it.
std::uint64_t byteBit(char c) {
    return std::uint64_t{1} << (static_cast<unsigned char>(c) & 63u);
}

// Appends the folded text to `folded` and the worth of a match at each of its bytes to `bonus`.
Prepared appendPrepared(std::string_view original, std::string& folded,
                        std::vector<std::uint8_t>& bonus) {
    const std::size_t offset = folded.size();
    folded += text::lowerCase(original);
    const std::string_view lower = std::string_view(folded).substr(offset);
    // Folding keeps every length, so the original shows the case of each folded byte.
    const std::string_view shape = lower.size() == original.size() ? original : lower;
    bonus.resize(folded.size(), 0);
    std::uint8_t* worth = bonus.data() + offset;
    Prepared prepared;
    CharClass prev = CharClass::White; // the start of the text counts as a word start
    for (std::size_t i = 0; i < lower.size();) {
        const char c = lower[i];
        prepared.bytes |= byteBit(c);
        std::size_t n = 1;
        CharClass cls;
        if (static_cast<unsigned char>(c) < 0x80) {
            cls = asciiClass(static_cast<unsigned char>(shape[i]));
        } else {
            prepared.ascii = false;
            n = charLength(lower, i);
            cls = classAt(shape, lower, i, n);
            for (std::size_t k = 1; k < n; ++k)
                prepared.bytes |= byteBit(lower[i + k]);
        }
        worth[i] = bonusFor(prev, cls);
        prev = cls;
        i += n;
    }
    // The letters fold after the classes are known, which go by the text's own letters.
    std::string tail = folded.substr(offset);
    foldLetters(tail, true);
    for (std::size_t i = 0; i < tail.size(); ++i) {
        folded[offset + i] = tail[i];
        prepared.bytes |= byteBit(tail[i]);
        if (static_cast<unsigned char>(tail[i]) >= 0x80)
            prepared.ascii = false;
    }
    return prepared;
}

// The folded query, split into its characters.
struct Pattern {
    std::string folded;
    std::vector<std::size_t> starts; // where each character begins, and the end
    std::uint64_t bytes = 0;

    explicit Pattern(std::string_view query) : folded(text::lowerCase(query)) {
        foldLetters(folded, false);
        for (std::size_t i = 0; i < folded.size(); i += charLength(folded, i))
            starts.push_back(i);
        starts.push_back(folded.size());
        for (const char c : folded)
            bytes |= byteBit(c);
    }
    std::size_t size() const { return starts.size() - 1; }
    std::string_view at(std::size_t i) const {
        return std::string_view(folded).substr(starts[i], starts[i + 1] - starts[i]);
    }
};

// The words of a query, each matched on its own: "2023 budget" finds "Budget 2023 draft".
std::vector<Pattern> termsOf(std::string_view query) {
    std::vector<Pattern> terms;
    std::size_t i = 0;
    while (i < query.size()) {
        while (i < query.size() && static_cast<unsigned char>(query[i]) <= ' ')
            ++i;
        const std::size_t start = i;
        while (i < query.size() && static_cast<unsigned char>(query[i]) > ' ')
            ++i;
        if (i > start)
            terms.emplace_back(query.substr(start, i - start));
    }
    return terms;
}

// A character matches only a whole character of the text, never a piece of a longer one.
bool wholeCharAt(std::string_view text, std::size_t j, std::string_view c) {
    return !isContinuation(text[j]) && charLength(text, j) == c.size();
}

std::size_t findChar(std::string_view text, std::string_view c, std::size_t from) {
    // A byte below 0x80 never occurs inside a longer UTF-8 character, so a plain byte search is
    // enough.
    if (static_cast<unsigned char>(c[0]) < 0x80)
        return text.find(c[0], from);
    for (std::size_t at = text.find(c, from); at != std::string_view::npos;
         at = text.find(c, at + 1))
        if (wholeCharAt(text, at, c))
            return at;
    return std::string_view::npos;
}

// j must lie inside the text; only the multi-byte branch checks that enough bytes follow.
bool matchesAt(std::string_view text, std::size_t j, std::string_view c) {
    if (static_cast<unsigned char>(c[0]) < 0x80)
        return text[j] == c[0];
    return j + c.size() <= text.size() && std::memcmp(text.data() + j, c.data(), c.size()) == 0 &&
           wholeCharAt(text, j, c);
}

// Characters before byte `at`, counted up to kMaxStartPenalty.
int startPenalty(std::string_view text, std::size_t at, bool ascii) {
    // In ASCII text the byte offset is the character count: a match at 5 costs 5, one at 40 costs
    // 16.
    if (ascii)
        return static_cast<int>(std::min<std::size_t>(at, kMaxStartPenalty));
    int count = 0;
    for (std::size_t i = 0; i < at && count < kMaxStartPenalty; ++i)
        if (!isContinuation(text[i]))
            ++count;
    return count;
}

// Scores texts against one pattern; its rows are allocated once per search.
class Scorer {
public:
    // Keeps a reference to the pattern, which must outlive the scorer. `longest` must be at least
    // the byte length of every text given to score(), since the rows are indexed by byte offset.
    Scorer(const Pattern& pattern, std::size_t longest)
        : m_pattern(pattern), m_first(pattern.size()), m_stride(longest + 1),
          m_scores(2 * m_stride), m_runs(2 * m_stride) {}

    // Expects folded text, `bonus` pointing at the worth of its first byte, and a pattern of at
    // least one character. The greedy pass from the left settles whether the pattern is a
    // subsequence at all and gives each row its left bound; the last place of the last character
    // gives the right bound.
    int score(std::string_view text, const std::uint8_t* bonus, bool ascii) {
        const std::size_t m = m_pattern.size();
        if (text.size() < m_pattern.folded.size())
            return kNoMatch;
        // The earliest place of each character; no place, no match.
        std::size_t from = 0;
        for (std::size_t i = 0; i < m; ++i) {
            const std::size_t at = findChar(text, m_pattern.at(i), from);
            if (at == std::string_view::npos)
                return kNoMatch;
            m_first[i] = at;
            from = at + m_pattern.at(i).size();
        }
        const std::string_view lastChar = m_pattern.at(m - 1);
        // The last whole place of the last character; the earliest one is known to be whole.
        std::size_t last = lastChar.size() == 1 ? text.rfind(lastChar[0]) : text.rfind(lastChar);
        while (!matchesAt(text, last, lastChar))
            last = text.rfind(lastChar, last - 1);
        if (m == 1)
            return single(text, bonus, ascii, last);
        // ASCII text goes through a copy of the loops without the continuation-byte test; the
        // arithmetic is the same.
        return ascii ? align<true>(text, bonus, last) : align<false>(text, bonus, last);
    }

private:
    int single(std::string_view text, const std::uint8_t* bonus, bool ascii, std::size_t last) {
        const std::string_view c = m_pattern.at(0);
        int best = kNoMatch;
        // After the final place findChar returns npos, which is greater than `last` and ends the
        // loop. For "c" in "my cat" the match at 3 scores 16 + 2 * 10 - 3 = 33.
        for (std::size_t at = m_first[0]; at <= last; at = findChar(text, c, at + c.size()))
            best = std::max(best, kScoreMatch + kFirstCharMultiplier * bonus[at] -
                                      startPenalty(text, at, ascii));
        return best;
    }

    // The best alignment: scores[j] of row i is the best score of the first i + 1 characters
    // with character i matched at byte j. Rows only run from the earliest place of their
    // character to the last place of the last one.
    template <bool Ascii>
    int align(std::string_view text, const std::uint8_t* bonus, std::size_t last) {
        // Two rows are enough, since row i reads only row i - 1. They need no clearing between
        // texts: each row is written from a start no later than where the next row begins to read.
        int* prev = m_scores.data();
        int* cur = prev + m_stride;
        std::uint8_t* prevRun = m_runs.data(); // the bonus of the first match of the run
        std::uint8_t* curRun = prevRun + m_stride;

        const std::string_view first = m_pattern.at(0);
        int chars = startPenalty(text, m_first[0], Ascii);
        for (std::size_t j = m_first[0]; j <= last; ++j) {
            if (!Ascii && isContinuation(text[j]))
                continue;
            prev[j] = matchesAt(text, j, first) ? kScoreMatch + kFirstCharMultiplier * bonus[j] -
                                                      std::min(chars, kMaxStartPenalty)
                                                : kNoMatch;
            // The first character opens a run, and the run's strength is that character's own
            // bonus.
            prevRun[j] = bonus[j];
            chars = std::min(chars + 1, kMaxStartPenalty);
        }

        const std::size_t m = m_pattern.size();
        int best = kNoMatch;
        // Query "ab" traced: in "ab" the 'a' scores 16 + 2 * 10 = 36 and the 'b' carries the run
        // on for 36 + 16 + 10 = 62. In "a b" the gap leaves 36 - 3 = 33 and the 'b' makes it 33 +
        // 16 + 10 = 59. In "xab" the 'a' scores 16 - 1 = 15 and the 'b' 15 + 16 + 4 = 35.
        for (std::size_t i = 1; i < m; ++i) {
            const std::string_view c = m_pattern.at(i);
            int beforePrevious = kNoMatch; // row i - 1 two characters back
            int previous = kNoMatch;       // and one character back
            int previousRun = 0;
            int gapped = kNoMatch; // the best of row i - 1 with at least one character between
            // Starts at the earliest place of the character before, not of this one, so that
            // earlier placements and their gap costs are already gathered when character i can
            // first match.
            for (std::size_t j = m_first[i - 1]; j <= last; ++j) {
                if (!Ascii && isContinuation(text[j]))
                    continue;
                // Runs for every character, matching or not, so that the extension cost builds up.
                // It uses the value from two characters back, which leaves the adjacent case to
                // the run branch below.
                gapped = std::max(gapped + kGapExtension, beforePrevious + kGapStart);
                int score = kNoMatch;
                int run = 0;
                if (j >= m_first[i] && matchesAt(text, j, c)) {
                    const int b = bonus[j];
                    // An exact comparison works here because unreachable cells are stored as
                    // exactly kNoMatch.
                    if (previous != kNoMatch) {
                        // A word start inside a run starts a better run of its own.
                        if (b >= kBonusBoundary && b > previousRun) {
                            score = previous + kScoreMatch + b;
                            run = b;
                        } else {
                            score = previous + kScoreMatch +
                                    std::max({b, previousRun, kBonusConsecutive});
                            run = previousRun;
                        }
                    }
                    // `gapped` sinks a little below kNoMatch as costs are added to it, so it is
                    // tested against half that value instead of for equality. On a tie the
                    // unbroken run is kept.
                    if (gapped > kNoMatch / 2 && gapped + kScoreMatch + b > score) {
                        score = gapped + kScoreMatch + b;
                        run = b;
                    }
                }
                // The shift comes last, so that place j cannot serve as its own predecessor.
                // Continuation bytes skip it, which keeps "one back" meaning one character and not
                // one byte.
                beforePrevious = previous;
                previous = prev[j];
                previousRun = prevRun[j];
                cur[j] = score;
                curRun[j] = static_cast<std::uint8_t>(run);
                if (i + 1 == m)
                    best = std::max(best, score);
            }
            // From here `prev` holds row i, and the older row is free to be overwritten.
            std::swap(prev, cur);
            std::swap(prevRun, curRun);
        }
        return best;
    }

    const Pattern& m_pattern;
    std::vector<std::size_t> m_first;
    // The two row buffers are sized from this member, so it must stay declared before them.
    std::size_t m_stride;
    std::vector<int> m_scores;
    std::vector<std::uint8_t> m_runs;
};

struct Ranked {
    int score = 0;
    bool byName = false;
    int bestScore = kNoBestScore;
    std::size_t recentRank = kNotRecent;
    std::size_t entry = 0;
};

// The entry index settles the last ties, so two different entries never rank equal and the order
// of the results is fully determined.
bool ranksBefore(const Ranked& a, const Ranked& b) {
    if (a.score != b.score)
        return a.score > b.score;
    if (a.byName != b.byName)
        return a.byName;
    if (a.bestScore != b.bestScore)
        return a.bestScore > b.bestScore;
    if (a.recentRank != b.recentRank)
        return a.recentRank < b.recentRank;
    return a.entry < b.entry;
}

// ---- collecting the entries

bool isNewLinksMenu(const LaunchMenuItem& item) {
    return item.role == MenuRole::NewLinks;
}
bool isBestLinksMenu(const LaunchMenuItem& item) {
    return item.role == MenuRole::BestLinks;
}
bool isMarkLinksMenu(const LaunchMenuItem& item) {
    return item.role == MenuRole::MarkLinks;
}

bool isRunnable(const LaunchMenuItem& item) {
    return item.click == ClickKind::RunMenuItem && item.enabled && !item.isDivider() &&
           item.items.empty();
}

// The table's way of matching links.
std::string bestKey(std::string_view link) {
    return text::trim(text::lowerCase(link));
}

// Submenus and dividers are counted too, which makes this an upper bound for the number of
// entries.
std::size_t countItems(const std::vector<LaunchMenuItem>& items) {
    std::size_t count = items.size();
    for (const LaunchMenuItem& item : items)
        count += countItems(item.items);
    return count;
}

class Collector {
public:
    explicit Collector(std::size_t items) {
        entries.reserve(items);
        m_byTarget.reserve(items);
    }

    void add(const LaunchMenuItem& item, const std::vector<std::size_t>& path,
             const std::string& place) {
        if (!isRunnable(item))
            return;
        const auto [seen, added] = m_byTarget.try_emplace(item.target, entries.size());
        if (!added) {
            // The same link elsewhere may already have its icon.
            MenuSearchEntry& kept = entries[seen->second];
            if (!kept.icon.chosen())
                kept.icon = item.icon;
            return;
        }
        MenuSearchEntry entry;
        entry.name = item.fullCaption.empty() ? item.caption : item.fullCaption;
        entry.target = item.target;
        entry.place = place;
        entry.path = path;
        entry.icon = item.icon;
        entry.checked = item.checked;
        entries.push_back(std::move(entry));
    }

    // On entry `path` leads to `submenu`, and it is the same again on return, so one vector serves
    // the whole recursion.
    void walk(const LaunchMenuItem& submenu, std::vector<std::size_t>& path) {
        for (std::size_t k = 0; k < submenu.items.size(); ++k) {
            const LaunchMenuItem& child = submenu.items[k];
            path.push_back(k);
            // A child without items may be a link or an empty submenu; add() tells them apart
            // through isRunnable.
            if (child.items.empty())
                add(child, path, submenu.caption);
            else if (child.enabled) // a disabled submenu does not open
                walk(child, path);
            path.pop_back();
        }
    }

    std::vector<MenuSearchEntry> entries;

private:
    // Views of the menu's own targets, which outlive the collection.
    std::unordered_map<std::string_view, std::size_t> m_byTarget;
};

} // namespace

std::vector<MenuSearchEntry> collectMenuSearchEntries(const LaunchMenu& launchMenu,
                                                      const BestLinksTable& best) {
    const auto& top = launchMenu.items();
    // Paths are built from this index while the items are read through go(), so go() has to be the
    // fourth item from the end. The subtraction is unsigned and needs at least four top-level
    // items.
    const std::size_t goIndex = top.size() - 4;
    const LaunchMenuItem& go = launchMenu.go();
    Collector collector(countItems(launchMenu.items()));
    std::vector<std::size_t> path{goIndex};
    // Collects what lies inside each wanted child; a plain link directly under go() has no items
    // and adds nothing.
    const auto walkChildren = [&](const auto& wanted) {
        for (std::size_t k = 0; k < go.items.size(); ++k) {
            if (!wanted(go.items[k]))
                continue;
            path.push_back(k);
            collector.walk(go.items[k], path);
            path.pop_back();
        }
    };
    walkChildren([](const LaunchMenuItem& item) {
        return !isNewLinksMenu(item) && !isBestLinksMenu(item) && !isMarkLinksMenu(item);
    });
    walkChildren(isNewLinksMenu);
    const std::size_t executed = launchMenu.executedCount();
    // The executed actions are the first items of the top level, so their path is a single index.
    for (std::size_t i = 0; i < executed; ++i)
        collector.add(top[i], {i}, std::string());
    walkChildren(isBestLinksMenu);
    walkChildren(isMarkLinksMenu);

    std::unordered_map<std::string_view, std::size_t> recent;
    // The first position wins, so a target listed twice keeps its more recent rank. Unlike the
    // score lookup, this one compares targets exactly.
    for (std::size_t i = 0; i < executed; ++i)
        recent.try_emplace(top[i].target, i);
    std::unordered_map<std::string, int> scores;
    // Folding keeps lengths: a target of a length no entry has needs no folding.
    std::vector<bool> lengths;
    // Links that differ only in letter case or outer blanks share a key and keep the higher score.
    // `lengths` marks which key lengths occur.
    for (const BestEntry& e : best.entries()) {
        std::string key = bestKey(e.link);
        if (key.size() >= lengths.size())
            lengths.resize(key.size() + 1);
        lengths[key.size()] = true;
        const auto [at, added] = scores.try_emplace(std::move(key), e.score);
        if (!added)
            at->second = std::max(at->second, int{e.score});
    }
    // Has to drop the same outer characters as text::trim does in bestKey, or the length test
    // could skip a target that has a score.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    for (MenuSearchEntry& entry : collector.entries) {
        if (const auto it = recent.find(entry.target); it != recent.end())
            entry.recentRank = it->second;
        std::string_view target = entry.target;
        while (!target.empty() && isBlank(target.front()))
            target.remove_prefix(1);
        while (!target.empty() && isBlank(target.back()))
            target.remove_suffix(1);
        // If the keys are 12 and 20 bytes long, a target of 15 bytes is passed over here without
        // being folded.
        if (target.size() >= lengths.size() || !lengths[target.size()])
            continue;
        if (const auto it = scores.find(bestKey(target)); it != scores.end())
            entry.bestScore = it->second;
    }
    // A member of a local object is not moved implicitly; without std::move the whole vector would
    // be copied.
    return std::move(collector.entries);
}

std::optional<int> fuzzyScore(std::string_view query, std::string_view text) {
    const std::vector<Pattern> terms = termsOf(query);
    if (terms.empty())
        return std::nullopt;
    std::string folded;
    std::vector<std::uint8_t> bonus;
    const Prepared prepared = appendPrepared(text, folded, bonus);
    int total = 0;
    for (const Pattern& term : terms) {
        Scorer scorer(term, folded.size());
        const int score = scorer.score(folded, bonus.data(), prepared.ascii);
        if (score == kNoMatch)
            return std::nullopt;
        total += score;
    }
    return total;
}

// m_candidates[i] describes m_entries[i], so the two must stay in step. Offsets are 32 bits wide,
// which limits all folded names and targets together to less than 4 GiB.
MenuSearchIndex::MenuSearchIndex(std::vector<MenuSearchEntry> entries)
    : m_entries(std::move(entries)) {
    m_candidates.reserve(m_entries.size());
    std::size_t bytes = 0;
    for (const MenuSearchEntry& entry : m_entries)
        bytes += entry.name.size() + entry.target.size();
    m_folded.reserve(bytes);
    m_bonus.reserve(bytes);
    for (const MenuSearchEntry& entry : m_entries) {
        Candidate c;
        c.nameOffset = static_cast<std::uint32_t>(m_folded.size());
        // The length must be taken before the target is appended. Each append starts from a white
        // class, so the first character of a target counts as a word start although the name
        // directly precedes it.
        const Prepared name = appendPrepared(entry.name, m_folded, m_bonus);
        c.nameLength = static_cast<std::uint32_t>(m_folded.size() - c.nameOffset);
        c.targetOffset = static_cast<std::uint32_t>(m_folded.size());
        const Prepared target = appendPrepared(entry.target, m_folded, m_bonus);
        c.targetLength = static_cast<std::uint32_t>(m_folded.size() - c.targetOffset);
        c.nameBytes = name.bytes;
        c.nameAscii = name.ascii;
        c.targetBytes = target.bytes;
        c.targetAscii = target.ascii;
        m_longest = std::max({m_longest, std::size_t{c.nameLength}, std::size_t{c.targetLength}});
        m_candidates.push_back(c);
    }
}

std::vector<MenuSearchHit> MenuSearchIndex::search(std::string_view query,
                                                   std::size_t limit) const {
    return searchCounted(query, limit).hits;
}

MenuSearchIndex::Results MenuSearchIndex::searchCounted(std::string_view query,
                                                        std::size_t limit) const {
    const std::vector<Pattern> terms = termsOf(query);
    if (terms.empty() || limit == 0)
        return {};
    Results results;
    std::vector<Scorer> scorers;
    scorers.reserve(terms.size());
    for (const Pattern& term : terms)
        scorers.emplace_back(term, m_longest);
    const std::string_view folded = m_folded;
    // The best `limit` so far as a heap whose top is the weakest of them.
    std::vector<Ranked> kept;
    kept.reserve(std::min(limit, m_candidates.size()) + 1);
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
        const Candidate& c = m_candidates[i];
        // Every word must match, each in the name or the target: the sum of the best matches
        // ranks, and the name counts as matched when all of them match there as well as in
        // the target.
        int score = 0;
        int nameScore = 0;
        int targetScore = 0;
        for (std::size_t t = 0; t < terms.size(); ++t) {
            const std::uint64_t bytes = terms[t].bytes;
            const int name = (c.nameBytes & bytes) == bytes
                                 ? scorers[t].score(folded.substr(c.nameOffset, c.nameLength),
                                                    m_bonus.data() + c.nameOffset, c.nameAscii)
                                 : kNoMatch;
            const int target =
                (c.targetBytes & bytes) == bytes
                    ? scorers[t].score(folded.substr(c.targetOffset, c.targetLength),
                                       m_bonus.data() + c.targetOffset, c.targetAscii)
                    : kNoMatch;
            if (name == kNoMatch && target == kNoMatch) {
                score = kNoMatch;
                break;
            }
            score += std::max(name, target);
            nameScore = name == kNoMatch || nameScore == kNoMatch ? kNoMatch : nameScore + name;
            targetScore =
                target == kNoMatch || targetScore == kNoMatch ? kNoMatch : targetScore + target;
        }
        if (score == kNoMatch)
            continue;
        ++results.matched;
        const bool byName = nameScore != kNoMatch && nameScore >= targetScore;
        const Ranked ranked{score, byName, m_entries[i].bestScore, m_entries[i].recentRank, i};
        if (kept.size() < limit) {
            kept.push_back(ranked);
            std::push_heap(kept.begin(), kept.end(), ranksBefore);
        } else if (ranksBefore(ranked, kept.front())) {
            std::pop_heap(kept.begin(), kept.end(), ranksBefore);
            kept.back() = ranked;
            std::push_heap(kept.begin(), kept.end(), ranksBefore);
        }
    }
    std::sort_heap(kept.begin(), kept.end(), ranksBefore);
    results.hits.reserve(kept.size());
    for (const Ranked& r : kept)
        results.hits.push_back({r.entry, r.score, r.byName});
    return results;
}

} // namespace varnimo::launcher
