#include "core/format/datafile_reader.h"

#include "core/model/names.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"
#include "core/text/web_text.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <optional>
#include <vector>

namespace varnimo::format {

namespace {

constexpr std::string_view kSectionTag = "<a_section>";
constexpr std::string_view kSectionStart = "<a_section";
constexpr std::string_view kHref = "<a href=\"";
constexpr std::string_view kAnchorEnd = "</a>";
constexpr std::string_view kMailto = "mailto:";
constexpr std::string_view kTypeOpen = "<!--(";
constexpr std::string_view kTypeClose = ")-->";
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kEntryClose = "a>-->";
using text::kNpos;

// Position of needle in text at or after from, or npos. The search runs on one of the needle's
// rarer characters in HTML, so short searches stay cheap.
std::size_t findFrom(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty() || from > text.size() || text.size() - from < needle.size())
        return kNpos;
    std::size_t anchor = 0;
    for (char rare : {'!', ')', '-'})
        if (const std::size_t at = needle.find(rare); at != kNpos) {
            anchor = at;
            break;
        }
    const char* const base = text.data();
    const char* p = base + from + anchor;
    const char* const last = base + text.size() - needle.size() + anchor;
    while (p <= last) {
        const void* hit = std::memchr(p, needle[anchor], static_cast<std::size_t>(last - p) + 1);
        if (hit == nullptr)
            return kNpos;
        const char* start = static_cast<const char*>(hit) - anchor;
        if (std::memcmp(start, needle.data(), needle.size()) == 0)
            return static_cast<std::size_t>(start - base);
        p = static_cast<const char*>(hit) + 1;
    }
    return kNpos;
}

// Where the markers that run through the whole text were found while preparing it: positions in
// the prepared text, in order.
struct KnownMarkers {
    std::vector<std::size_t> sectionTags;   // "<a_section>"
    std::vector<std::size_t> sectionStarts; // "<a_section", also those with their '>'
    std::vector<std::size_t> hrefs;
    std::vector<std::size_t> anchorEnds;
};

// The first occurrence of a marker in a view of the folded text at or after a position that only
// ever moves forward. The found position is kept until the position passes it, so every byte is
// searched once however often the question is asked; markers found while preparing the text are
// not searched at all.
class ForwardFinder {
public:
    ForwardFinder(std::string_view view, std::string_view needle)
        : m_view(view), m_needle(needle) {}

    // view starts at offset in the folded text; known holds every occurrence there.
    ForwardFinder(std::string_view view, std::string_view needle,
                  const std::vector<std::size_t>& known, std::size_t offset)
        : m_view(view), m_needle(needle), m_known(&known), m_offset(offset),
          m_next(std::lower_bound(known.begin(), known.end(), offset)) {}

    std::size_t from(std::size_t start) {
        if (m_known != nullptr) {
            while (m_next != m_known->end() && *m_next < m_offset + start)
                ++m_next;
            if (m_next == m_known->end() || *m_next + m_needle.size() > m_offset + m_view.size())
                return kNpos;
            return *m_next - m_offset;
        }
        if (!m_searched || (m_found != kNpos && m_found < start)) {
            m_found = findFrom(m_view, m_needle, start);
            m_searched = true;
        }
        return m_found;
    }

private:
    std::string_view m_view;
    std::string_view m_needle;
    const std::vector<std::size_t>* m_known = nullptr;
    std::size_t m_offset = 0;
    std::vector<std::size_t>::const_iterator m_next;
    std::size_t m_found = kNpos;
    bool m_searched = false;
};

bool startsMarker(char next) {
    return next == 'a' || next == 'A' || next == '/' || next == '!';
}

// Position of the next line break, ':' or '<' that may begin a marker or a comment ("<a", "<A",
// "</" or "<!") at or after i, or n.
std::size_t nextSpecial(const char* s, std::size_t i, std::size_t n) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const __m128i lt = _mm_set1_epi8('<'), colon = _mm_set1_epi8(':');
    const __m128i lowerA = _mm_set1_epi8('a'), upperA = _mm_set1_epi8('A');
    const __m128i slash = _mm_set1_epi8('/'), bang = _mm_set1_epi8('!');
    for (; i + 17 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        const __m128i tag = _mm_and_si128(
            _mm_cmpeq_epi8(v, lt),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, lowerA), _mm_cmpeq_epi8(next, upperA)),
                         _mm_or_si128(_mm_cmpeq_epi8(next, slash), _mm_cmpeq_epi8(next, bang))));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                         _mm_or_si128(tag, _mm_cmpeq_epi8(v, colon)));
        if (const int mask = _mm_movemask_epi8(hit); mask != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < n; ++i)
        if (s[i] == '\r' || s[i] == '\n' || s[i] == ':' ||
            (s[i] == '<' && i + 1 < n && startsMarker(s[i + 1])))
            return i;
    return n;
}

bool sameAsciiIgnoringCase(const char* text, std::string_view lowerMarker) {
    for (char m : lowerMarker) {
        char c = *text++;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != m)
            return false;
    }
    return true;
}

// The '<' marker at the start of text, matched ignoring case, or nothing.
std::string_view markerAt(std::string_view text) {
    if (text.size() < kAnchorEnd.size())
        return {};
    std::string_view candidate;
    if (text[1] == '/')
        candidate = kAnchorEnd;
    else if (text[1] == 'a' || text[1] == 'A')
        candidate = text[2] == '_' ? kSectionTag : kHref;
    else
        return {};
    return text.size() >= candidate.size() && sameAsciiIgnoringCase(text.data(), candidate)
               ? candidate
               : std::string_view();
}

// Where a comment that starts at text[0] ends in the whole text (text starts at `at`), when it is
// one that may hide links: "<!--" followed by anything but the program's own forms around an
// entry ("<!--<a", "<!--0<a", "<!--1<a") and its type marker ("<!--("). 0 for any other.
// noCloseFrom is where the whole text is known to hold no "-->" from on: every unclosed comment
// would search to the end again otherwise.
std::size_t generalCommentEnd(std::string_view text, std::size_t at, std::size_t& noCloseFrom) {
    if (!text.starts_with(kCommentOpen))
        return 0;
    std::string_view after = text.substr(kCommentOpen.size());
    if (!after.empty() && (after[0] == '0' || after[0] == '1'))
        after.remove_prefix(1);
    if (after.starts_with("<a") || after.starts_with("<A") || after.starts_with("("))
        return 0;
    if (at + kCommentOpen.size() >= noCloseFrom)
        return 0;
    const std::size_t close = findFrom(text, kCommentClose, kCommentOpen.size());
    // An unclosed comment hides nothing: no link after it may be lost.
    if (close == kNpos) {
        noCloseFrom = at + kCommentOpen.size();
        return 0;
    }
    return at + close + kCommentClose.size();
}

// An anchor written by hand, as a browser reads it: its link and the length of its tag.
struct WrittenAnchor {
    std::string_view target;
    std::size_t length;
};

// The anchor tag at text[0] when it is not written as the page's own form `<a href="` but a
// browser would follow it: `href` among other attributes, in any case, with blanks around "=", in
// single, double or no quotes. Links within the page ("#...") are no links.
std::optional<WrittenAnchor> writtenAnchor(std::string_view text) {
    if (text.size() < 3 || (text[1] != 'a' && text[1] != 'A') || !text::isTagBlank(text[2]))
        return std::nullopt;
    const std::optional<text::HtmlTag> tag = text::readHtmlTag(text);
    if (!tag || tag->closing)
        return std::nullopt;
    const std::optional<std::string_view> href = tag->attribute("href");
    if (!href || href->starts_with('#'))
        return std::nullopt;
    return WrittenAnchor{*href, tag->length};
}

// A hand-written anchor's target in the own form's place: line ends as the rest of the text has
// them, "mailto:" in lower case, a quote escaped so that the entry's `">` stays the first.
void appendAnchorTarget(std::string& out, std::string_view target) {
    const std::string_view mailWord = kMailto;
    if (target.size() >= mailWord.size() &&
        text::sameAscii(target.substr(0, mailWord.size()), mailWord)) {
        out.append(mailWord);
        target.remove_prefix(mailWord.size());
    }
    for (std::size_t i = 0; i < target.size(); ++i) {
        const char c = target[i];
        if (c == '\r' || c == '\n') {
            out.append("\r\n");
            if (c == '\r' && i + 1 < target.size() && target[i + 1] == '\n')
                ++i;
        } else if (c == '"') {
            out.append("%22");
        } else {
            out.push_back(c);
        }
    }
}

// Steps one and two in one pass. Every line end (CR LF, lone CR, lone LF) becomes CR LF and an
// unended last line gets one; the four markers are written in lower case wherever they occur in
// any case, and where the section and anchor markers land is noted. No marker holds a line
// break or overlaps itself or another one, so this is what joining the lines and then four
// replace-all passes would give.
std::string prepareText(std::string_view bytes, KnownMarkers& known) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32 + 2);
    const char* const s = bytes.data();
    const std::size_t n = bytes.size();
    const std::string_view mailWord = kMailto.substr(0, kMailto.size() - 1);
    // Bytes from run on are still to be copied; the scan goes on from scan.
    std::size_t run = 0;
    std::size_t scan = 0;
    // The end of the comment the scan is in, or a position before it.
    std::size_t commentEnd = 0;
    std::size_t noCommentCloseFrom = kNpos;
    for (std::size_t i = nextSpecial(s, 0, n); i < n; i = nextSpecial(s, scan, n)) {
        const char c = s[i];
        scan = i + 1;
        if (c == '\r' || c == '\n') {
            out.append(s + run, i - run);
            out.append("\r\n");
            if (c == '\r' && i + 1 < n && s[i + 1] == '\n')
                ++scan;
            run = scan;
        } else if (c == ':') {
            // The word before the colon may lie partly in what was copied already.
            out.append(s + run, i - run);
            run = i;
            const std::size_t word = out.size() - std::min(out.size(), mailWord.size());
            if (out.size() - word == mailWord.size() &&
                sameAsciiIgnoringCase(out.data() + word, mailWord))
                out.replace(word, mailWord.size(), mailWord);
        } else {
            const std::string_view rest(s + i, n - i);
            if (rest[1] == '!') {
                if (i >= commentEnd)
                    commentEnd = generalCommentEnd(rest, i, noCommentCloseFrom);
                continue;
            }
            const std::string_view marker = markerAt(rest);
            if (i >= commentEnd && marker.empty()) {
                if (const std::optional<WrittenAnchor> anchor = writtenAnchor(rest)) {
                    out.append(s + run, i - run);
                    known.hrefs.push_back(out.size());
                    out.append(kHref);
                    appendAnchorTarget(out, anchor->target);
                    out.append("\">");
                    run = scan = i + anchor->length;
                    continue;
                }
            }
            if (marker.empty()) {
                // The open form counts only as written, in lower case.
                if (rest.starts_with(kSectionStart))
                    known.sectionStarts.push_back(out.size() + (i - run));
                continue;
            }
            out.append(s + run, i - run);
            const std::size_t at = out.size();
            if (marker == kHref) {
                // An anchor inside a comment of the page's own is no link.
                if (i >= commentEnd)
                    known.hrefs.push_back(at);
            } else if (marker == kAnchorEnd) {
                known.anchorEnds.push_back(at);
            } else {
                known.sectionTags.push_back(at);
                known.sectionStarts.push_back(at);
            }
            out.append(marker);
            run = scan = i + marker.size();
        }
    }
    out.append(s + run, n - run);
    if (!out.empty() && out.back() != '\n')
        out.append("\r\n");
    return out;
}

// The part after the first start marker up to the first end marker of the whole text; without an
// end marker up to the last character, which is left out; without a start marker the text itself.
std::string_view between(std::string_view text, std::size_t startAt, std::size_t startLength,
                         std::size_t endAt) {
    if (startAt == kNpos)
        return text;
    const std::size_t from = startAt + startLength;
    const std::size_t to =
        endAt == kNpos ? (text.empty() ? 0 : text::charStartAt(text, text.size() - 1)) : endAt;
    return to > from ? text.substr(from, to - from) : std::string_view();
}

std::string_view between(std::string_view text, std::string_view start, std::string_view end) {
    return between(text, text.find(start), start.size(), text.find(end));
}

bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlankOrControl(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlankOrControl(s.back()))
        s.remove_suffix(1);
    return s;
}

// Removes each tag from a '<' to the next '>'. A '<' with no later '>' takes the rest of the
// header with it; a '>' with no '<' before it is kept as it is.
std::string withoutTags(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t open = s.find('<', i);
        out.append(s.substr(i, open == kNpos ? kNpos : open - i));
        if (open == kNpos)
            break;
        const std::size_t close = s.find('>', open + 1);
        if (close == kNpos)
            break;
        i = close + 1;
    }
    return out;
}

// The header's text as a browser shows it: references are decoded after trimming, so that blanks
// written as references stay.
std::string sectionNameFromHeader(std::string_view header) {
    std::string name = model::deleteChars(withoutTags(trimmed(header)), "\n\r");
    std::string_view shown = trimmed(name);
    // A reference to a line break breaks no line.
    if (text::holdsCharacterReference(shown))
        return model::cutSectionName(model::deleteChars(text::decodeHtmlEntities(shown), "\n\r"));
    return model::cutSectionName(shown);
}

// What kept an entry from being read as written.
enum class EntryFault { None, Unclosed, Empty };

struct Entry {
    std::string_view text;
    bool included = true;
    EntryFault fault = EntryFault::None;
    std::size_t at = 0; // where its "<a href=" is in the section's text
};

// Scans one section's text for its link entries and appends them as items, up to the limit.
class LinkScanner {
public:
    LinkScanner(std::string_view text, const KnownMarkers& known, std::size_t offset)
        : m_text(text), m_href(text, kHref, known.hrefs, offset),
          m_end(text, kAnchorEnd, known.anchorEnds, offset),
          m_anchorEnds(static_cast<std::size_t>(
              std::lower_bound(known.anchorEnds.begin(), known.anchorEnds.end(),
                               offset + text.size()) -
              std::lower_bound(known.anchorEnds.begin(), known.anchorEnds.end(), offset))),
          m_excludedHere(text, "<!--<a"), m_excludedThere(text, "<!--0<a"),
          m_entryClose(text, kEntryClose) {}

    enum class Step { End, Skipped, Found };

    // How many "</a>" the section holds, as many as it can have entries.
    std::size_t anchorEnds() const { return m_anchorEnds; }

    // Moves past the next "</a>" of the remaining text and tells whether it closed an entry. A
    // link whose "</a>" is missing ends where the next anchor opens or the section ends.
    Step next(bool sectionIncluded, Entry& entry) {
        const std::size_t e = m_end.from(m_rest);
        const std::size_t p = m_href.from(m_rest);
        if (p == kNpos && e == kNpos)
            return Step::End;
        entry.fault = EntryFault::None;
        entry.at = p;
        Step step = Step::Skipped;
        if (p != kNpos && (e == kNpos || e > p)) {
            const std::size_t from = p + kHref.size();
            const std::size_t to = e == kNpos ? m_text.size() : e;
            // The next link, hand-written ones included, is among the known markers.
            const std::size_t cut = std::min(to, m_href.from(from));
            if (cut != e)
                return unclosed(p, cut, sectionIncluded, entry);
            if (e == from) {
                entry.fault = EntryFault::Empty;
            } else {
                entry.text = m_text.substr(from, e - from);
                // In an excluded section "<!--1<a" marks an included entry, like any other form.
                entry.included = sectionIncluded ? !commentedOut(p, e, "<!--<a", m_excludedHere)
                                                 : !commentedOut(p, e, "<!--0<a", m_excludedThere);
                step = Step::Found;
            }
        }
        // The character after "</a>" goes too, unless it begins the next tag: anchors written
        // on one line ("</a><a href=") would lose every second link.
        std::size_t after = e + kAnchorEnd.size();
        if (after < m_text.size() && m_text[after] != '<')
            ++after;
        m_rest = std::min(after, m_text.size());
        return step;
    }

private:
    // Kept out of next(), which runs for every link of a page and stays small.
    [[gnu::noinline]] Step unclosed(std::size_t p, std::size_t cut, bool sectionIncluded,
                                    Entry& entry) {
        entry.text = trimmed(m_text.substr(p + kHref.size(), cut - p - kHref.size()));
        entry.included = !openedAsExcluded(p, sectionIncluded);
        entry.fault = EntryFault::Unclosed;
        m_rest = cut;
        return Step::Found;
    }

    // An entry without its end: excluded when its "<a href=" follows the excluding comment.
    bool openedAsExcluded(std::size_t p, bool sectionIncluded) const {
        const std::string_view before = m_text.substr(m_rest, p - m_rest);
        return before.ends_with(sectionIncluded ? "<!--" : "<!--0");
    }

    // The tests on the remaining text: the character before "<a href=" and "<a" end like the
    // pattern, "a>-" starts at the "a" of "</a>", and the pattern's first occurrence ends before
    // the first "a>-->". Characters outside the remaining text never match.
    bool commentedOut(std::size_t p, std::size_t e, std::string_view pattern,
                      ForwardFinder& patternFinder) {
        if (p < m_rest + 1 || m_text.substr(p - 1, 3) != pattern.substr(pattern.size() - 3))
            return false;
        if (m_text.substr(e + 2, 3) != "a>-")
            return false;
        const std::size_t at = patternFinder.from(m_rest);
        const std::size_t close = m_entryClose.from(m_rest);
        return at != kNpos && close != kNpos && at + pattern.size() < close;
    }

    std::string_view m_text;
    std::size_t m_rest = 0;
    ForwardFinder m_href;
    ForwardFinder m_end;
    std::size_t m_anchorEnds;
    ForwardFinder m_excludedHere;
    ForwardFinder m_excludedThere;
    ForwardFinder m_entryClose;
};

// A link as a browser follows it: references decoded, a file URL as its path.
std::string linkAsFollowed(std::string link) {
    if (text::holdsCharacterReference(link))
        link = text::decodeHtmlEntities(link);
    if (link.starts_with("file:///"))
        return text::fileUrlToPath(link);
    return link;
}

// A name as a browser shows it: without markup, references decoded. A name written over several
// lines loses the line breaks and the indentation at its ends.
std::string nameAsShown(std::string_view raw) {
    std::string name = model::deleteChars(std::string(raw), "\n\r");
    const bool joined = name.size() != raw.size();
    if (name.find('<') != kNpos)
        name = text::withoutMarkup(name);
    if (text::holdsCharacterReference(name))
        name = model::deleteChars(text::decodeHtmlEntities(name), "\n\r");
    if (joined)
        return text::trim(name);
    return name;
}

// What one pass over an entry finds: where its first quote is, and whether it holds the
// characters that only a page written by hand needs read as a browser reads it, or line feeds.
struct EntryScan {
    std::size_t firstQuote = kNpos;
    bool references = false; // '&' or '<'
    bool lineFeeds = false;
};

EntryScan scanEntry(std::string_view text) {
    EntryScan scan;
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<'), quote = _mm_set1_epi8('"');
    const __m128i lf = _mm_set1_epi8('\n');
    __m128i markup = _mm_setzero_si128(), feeds = _mm_setzero_si128();
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        markup = _mm_or_si128(markup, _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, lt)));
        feeds = _mm_or_si128(feeds, _mm_cmpeq_epi8(v, lf));
        if (scan.firstQuote == kNpos)
            if (const int q = _mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)); q != 0)
                scan.firstQuote =
                    i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(q)));
    }
    scan.references = _mm_movemask_epi8(markup) != 0;
    scan.lineFeeds = _mm_movemask_epi8(feeds) != 0;
#endif
    for (; i < text.size(); ++i) {
        const char c = text[i];
        scan.references = scan.references || c == '&' || c == '<';
        scan.lineFeeds = scan.lineFeeds || c == '\n';
        if (c == '"' && scan.firstQuote == kNpos)
            scan.firstQuote = i;
    }
    return scan;
}

// The target of an own-form anchor that a hand-written attribute follows
// (`<a href="x" target="_blank">`): the entry's text up to its `">` is the rest of the tag.
std::optional<std::string> targetOfLongerTag(std::string_view entry, std::size_t q) {
    const std::string tag = std::string(kHref) + std::string(entry.substr(0, q + 2));
    const std::optional<text::HtmlTag> read = text::readHtmlTag(tag);
    if (!read || read->length != tag.size())
        return std::nullopt;
    const std::optional<std::string_view> href = read->attribute("href");
    return href ? std::optional<std::string>(*href) : std::nullopt;
}

// Without "\">" the text is kept whole: up to a '>' (or a quote) as the link and after it as the
// name, or as both; noLinkEnd tells.
[[gnu::noinline]] model::LinkItem itemWithoutLinkEnd(std::string_view entry, bool included) {
    std::size_t end = entry.find('>');
    if (end == kNpos)
        end = entry.find('"');
    model::LinkItem item;
    item.included = included;
    std::string_view link = end == kNpos ? entry : entry.substr(0, end);
    if (link.ends_with('"'))
        link.remove_suffix(1);
    item.link = linkAsFollowed(model::deleteChars(std::string(link), "\n\r"));
    item.name = end == kNpos ? nameAsShown(entry) : nameAsShown(entry.substr(end + 1));
    if (item.name.empty())
        item.name = item.link;
    return item;
}

model::LinkItem itemFromEntry(std::string_view entry, bool email, bool included, bool& noLinkEnd) {
    if (email && entry.find(kMailto) != kNpos)
        entry.remove_prefix(text::leftChars(entry, kMailto.size()).size());
    const EntryScan scan = scanEntry(entry);
    std::size_t q = scan.firstQuote;
    if (q != kNpos && (q + 1 >= entry.size() || entry[q + 1] != '>'))
        q = entry.find("\">", q + 1);
    noLinkEnd = q == kNpos;
    if (noLinkEnd)
        return itemWithoutLinkEnd(entry, included);
    model::LinkItem item;
    item.included = included;
    const std::string_view name = entry.substr(q + 2);
    // An editor's wrapping goes with the line breaks and the indentation after them.
    const char* const wrapping = scan.lineFeeds ? "\n\r " : "\n\r";
    // A page as the program writes it: the link and the name as they stand.
    if (!scan.references && q == scan.firstQuote) {
        item.link = scan.lineFeeds ? model::deleteChars(std::string(entry.substr(0, q)), wrapping)
                                   : std::string(entry.substr(0, q));
        if (item.link.starts_with("file:///"))
            item.link = text::fileUrlToPath(item.link);
        item.name = scan.lineFeeds ? nameAsShown(name) : std::string(name);
        return item;
    }
    std::optional<std::string> target;
    if (scan.firstQuote < q)
        target = targetOfLongerTag(entry, q);
    item.link = linkAsFollowed(
        model::deleteChars(target.value_or(std::string(entry.substr(0, q))), wrapping));
    item.name = nameAsShown(name);
    return item;
}

// Line numbers of positions in the prepared text, where every line ends with CR LF; asked in
// increasing order, each byte is counted once.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : m_text(text) {}

    std::size_t lineAt(std::size_t at) {
        if (at < m_at) {
            m_at = 0;
            m_line = 1;
        }
        at = std::min(at, m_text.size());
        m_line += static_cast<std::size_t>(
            std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_at),
                       m_text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        m_at = at;
        return m_line;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_line = 1;
};

constexpr int kPasses = 3;

void showProgress(const ReadEvents& events, int done) {
    if (events.progress)
        events.progress(done, kPasses);
}

void showStatus(const ReadEvents& events, const std::string& text) {
    if (events.status)
        events.status(text);
}

} // namespace

bool isDatafileText(std::string_view bytes) {
    return bytes.find(kDatafileGuid) != kNpos;
}

std::string sectionLimitMessage() {
    return "The Number of sections exceeds the limit.\n\rShaping the sections will is stopped !";
}

std::string linkLimitMessage(std::string_view sectionName) {
    return "Number link in sections[" + std::string(sectionName) +
           "] has max limit and there was is limited !";
}

std::string findingText(const ReadFinding& finding) {
    return "Line " + std::to_string(finding.line) + ": " + finding.text;
}

ReadReport readDatafileText(std::string_view bytes, model::SectionList& list,
                            const ReadEvents& events) {
    list.clear();
    ReadReport report;
    showStatus(events, "Preparing the file to reading...");
    // A page written on Windows in its code page comes in as UTF-8, marks and names whole.
    std::string converted;
    bytes = text::utf8FromWindowsText(bytes, converted);
    KnownMarkers known;
    const std::string joined = prepareText(bytes, known);
    showProgress(events, 1);

    if (known.sectionTags.empty())
        return report;
    const std::size_t first = known.sectionTags.front();
    // From the first section tag on, without the text's last character.
    const std::string_view text = std::string_view(joined).substr(first, joined.size() - 1 - first);
    LineCounter lines(joined);
    const auto note = [&](std::size_t at, std::string what) {
        if (report.findings.size() < kMaxFindings)
            report.findings.push_back({lines.lineAt(first + at), std::move(what)});
        ++report.findingCount;
    };

    showStatus(events, "Create sections...");
    // Sections after the limit are read too, for their links to be kept.
    std::vector<model::Section> sections;
    sections.reserve(std::min(known.sectionTags.size(), 4 * model::kMaxSections));
    std::vector<std::size_t> tags;
    std::vector<std::string_view> typeTexts;
    ForwardFinder typeOpen(text, kTypeOpen);
    ForwardFinder typeClose(text, kTypeClose);
    ForwardFinder nextTag(text, kSectionTag, known.sectionTags, first);
    for (std::size_t at = 0;;) {
        // The rest starts with the second character after the tag, the header with the first.
        const std::size_t rest = std::min(at + kSectionTag.size() + 1, text.size());
        const std::size_t open = typeOpen.from(rest);
        std::string_view header;
        if (open != kNpos)
            header = text.substr(at + kSectionTag.size(), open - at - kSectionTag.size());
        bool included = true;
        if (header.find(kCommentOpen) != kNpos) {
            included = false;
            header = between(header, kCommentOpen, kCommentClose);
        }
        std::string name = sectionNameFromHeader(header);
        sections.push_back({std::move(name), model::SectionType::Undetermined, included, {}});
        tags.push_back(at);
        const std::size_t close = typeClose.from(rest);
        typeTexts.push_back(between(text.substr(rest), open == kNpos ? kNpos : open - rest,
                                    kTypeOpen.size(), close == kNpos ? kNpos : close - rest));
        at = nextTag.from(rest);
        if (at == kNpos)
            break;
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        sections[i].type = model::typeFromLiteral(typeTexts[i]);
        // The program writes "()" for a section of no type; anything else unknown is a fault.
        if (sections[i].type == model::SectionType::Undetermined && !typeTexts[i].empty() &&
            i < model::kMaxSections)
            note(tags[i], "the section \"" + sections[i].name + "\" has the unknown type \"" +
                              std::string(text::leftChars(typeTexts[i], 40)) +
                              "\": it was read as a section of no type");
    }
    showProgress(events, 2);

    showStatus(events, "Add links ...");
    ForwardFinder sectionEnd(text, kSectionStart, known.sectionStarts, first);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        model::Section& section = sections[i];
        const bool overSectionLimit = i >= model::kMaxSections;
        const std::size_t start = tags[i] + kSectionTag.size();
        const std::size_t end = sectionEnd.from(start);
        LinkScanner scanner(text.substr(start, end == kNpos ? kNpos : end - start), known,
                            first + start);
        const bool email = section.type == model::SectionType::Email;
        section.items.reserve(std::min<std::size_t>(scanner.anchorEnds(), 4 * model::kMaxLinks));
        std::vector<model::LinkItem> over;
        Entry entry;
        std::size_t links = 0; // counted here: dividers are unlimited
        for (auto step = scanner.next(section.included, entry); step != LinkScanner::Step::End;
             step = scanner.next(section.included, entry)) {
            if (entry.fault == EntryFault::Empty && !overSectionLimit)
                note(start + entry.at, "an empty link was left out");
            if (step == LinkScanner::Step::Skipped)
                continue;
            bool noLinkEnd = false;
            model::LinkItem item = itemFromEntry(entry.text, email, entry.included, noLinkEnd);
            if (!overSectionLimit) {
                if (entry.fault == EntryFault::Unclosed)
                    note(start + entry.at, "the link \"" + item.name +
                                               "\" has no </a>: it was read up to the next link");
                if (noLinkEnd)
                    note(start + entry.at, "the link \"" + item.name +
                                               "\" has no \">: its text was kept as its link");
            }
            if (overSectionLimit || links == model::kMaxLinks || !over.empty()) {
                over.push_back(std::move(item));
                continue;
            }
            section.items.push_back(std::move(item));
            if (!model::isDivider(section.items.back()))
                ++links;
        }
        if (!over.empty() || overSectionLimit)
            report.overLimit.push_back({section.name, overSectionLimit, std::move(over)});
    }
    if (sections.size() > model::kMaxSections)
        sections.resize(model::kMaxSections);
    list.sections = std::move(sections);
    if (!list.sections.empty())
        list.currentIndex = 0;
    return report;
}

void restoreCurrentSection(model::SectionList& list, const std::string& caption,
                           bool typePresentAndZero) {
    list.currentIndex.reset();
    if (list.sections.empty())
        return;
    list.currentIndex = 0;
    if (!typePresentAndZero)
        return;
    for (std::size_t i = 0; i < list.sections.size(); ++i)
        if (list.sections[i].name == caption) {
            list.currentIndex = i;
            return;
        }
}

} // namespace varnimo::format
