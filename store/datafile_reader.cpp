#include "store/datafile_reader.h"

#include "common/link_services.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace varnimo::store {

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
constexpr std::size_t npos = std::string_view::npos;

// The first occurrence of a marker at or after a position that only ever moves forward. The
// found position is kept until the position passes it, so every byte is searched once however
// often the question is asked.
class ForwardFinder {
public:
    ForwardFinder(std::string_view text, std::string_view needle)
        : m_text(text), m_needle(needle) {}

    std::size_t from(std::size_t start) {
        if (!m_searched || (m_found != npos && m_found < start)) {
            m_found = m_text.find(m_needle, start);
            m_searched = true;
        }
        return m_found;
    }

private:
    std::string_view m_text;
    std::string_view m_needle;
    std::size_t m_found = npos;
    bool m_searched = false;
};

// Every line end (CR LF, lone CR, lone LF) becomes CR LF, and an unended last line gets one.
std::string joinLines(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32 + 2);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    const char* run = p;
    while (p != end) {
        const char c = *p;
        if (c != '\r' && c != '\n') {
            ++p;
            continue;
        }
        out.append(run, p);
        out.append("\r\n");
        p += (c == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
        run = p;
    }
    out.append(run, end);
    if (!out.empty() && out.back() != '\n')
        out.append("\r\n");
    return out;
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

// Writes the four markers in lower case wherever they occur in any case. No marker can overlap
// itself or another one, so one pass gives what four replace-all passes would.
void foldMarkers(std::string& text) {
    char* p = text.data();
    char* const end = p + text.size();
    while (p != end) {
        const char c = *p;
        std::string_view marker;
        if (c == '<') {
            const std::size_t left = static_cast<std::size_t>(end - p);
            for (std::string_view m : {kSectionTag, kHref, kAnchorEnd})
                if (left >= m.size() && sameAsciiIgnoringCase(p, m)) {
                    marker = m;
                    break;
                }
        } else if ((c == 'm' || c == 'M') && static_cast<std::size_t>(end - p) >= kMailto.size() &&
                   sameAsciiIgnoringCase(p, kMailto)) {
            marker = kMailto;
        }
        if (marker.empty()) {
            ++p;
            continue;
        }
        std::memcpy(p, marker.data(), marker.size());
        p += marker.size();
    }
}

// The part after the first start marker up to the first end marker of the whole text; without an
// end marker up to the last character, which is left out; without a start marker the text itself.
std::string_view between(std::string_view text, std::size_t startAt, std::size_t startLength,
                         std::size_t endAt) {
    if (startAt == npos)
        return text;
    const std::size_t from = startAt + startLength;
    const std::size_t to = endAt == npos ? (text.empty() ? 0 : text.size() - 1) : endAt;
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
        out.append(s.substr(i, open == npos ? npos : open - i));
        if (open == npos)
            break;
        const std::size_t close = s.find('>', open + 1);
        if (close == npos)
            break;
        i = close + 1;
    }
    return out;
}

std::string sectionNameFromHeader(std::string_view header) {
    std::string name = common::DeleteChars(withoutTags(trimmed(header)), "\n\r");
    return CutSectionName(trimmed(name));
}

struct Entry {
    std::string_view text;
    bool included = true;
};

// Scans one section's text for its link entries and appends them as items, up to the limit.
class LinkScanner {
public:
    explicit LinkScanner(std::string_view text)
        : m_text(text), m_href(text, kHref), m_end(text, kAnchorEnd),
          m_excludedHere(text, "<!--<a"), m_excludedThere(text, "<!--0<a"),
          m_entryClose(text, kEntryClose) {}

    enum class Step { End, Skipped, Found };

    // Moves past the next "</a>" of the remaining text and tells whether it closed an entry.
    Step next(bool sectionIncluded, Entry& entry) {
        const std::size_t e = m_end.from(m_rest);
        if (e == npos)
            return Step::End;
        const std::size_t p = m_href.from(m_rest);
        Step step = Step::Skipped;
        if (p != npos && e > p + 10) {
            entry.text = m_text.substr(p + kHref.size(), e - p - kHref.size());
            // In an excluded section "<!--1<a" marks an included entry, like any other form.
            entry.included = sectionIncluded ? !commentedOut(p, e, "<!--<a", m_excludedHere)
                                             : !commentedOut(p, e, "<!--0<a", m_excludedThere);
            step = Step::Found;
        }
        m_rest = std::min(e + kAnchorEnd.size() + 1, m_text.size());
        return step;
    }

private:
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
        return at != npos && close != npos && at + pattern.size() < close;
    }

    std::string_view m_text;
    std::size_t m_rest = 0;
    ForwardFinder m_href;
    ForwardFinder m_end;
    ForwardFinder m_excludedHere;
    ForwardFinder m_excludedThere;
    ForwardFinder m_entryClose;
};

TItemInfo itemFromEntry(std::string_view entry, bool email, bool included) {
    if (email && entry.find(kMailto) != npos)
        entry.remove_prefix(kMailto.size());
    const std::size_t q = entry.find("\">");
    TItemInfo item;
    // Without "\">" the link is empty and the name loses the entry's first character.
    const std::size_t nameAt = q == npos ? 1 : q + 2;
    if (q != npos)
        item.Link = common::DeleteChars(std::string(entry.substr(0, q)), "\n\r ");
    item.Name =
        common::DeleteChars(std::string(entry.substr(std::min(nameAt, entry.size()))), "\n\r");
    item.Included = included;
    return item;
}

void pumpEvents(common::Services& services) {
    services.pump.processEvents();
}

void showStatus(const ReadEvents& events, const std::string& text) {
    if (events.status)
        events.status(text);
}

} // namespace

bool IsDatafileText(std::string_view bytes) {
    return bytes.find(kDatafileGuid) != npos;
}

std::string SectionLimitMessage() {
    return "The Number of sections exceeds the limit.\n\rShaping the sections will is stopped !";
}

std::string LinkLimitMessage(std::string_view sectionName) {
    return "Number link in sections[" + std::string(sectionName) +
           "] has max limit and there was is limited !";
}

ReadOutcome ReadDatafileText(std::string_view bytes, SectionList& list, common::Services& services,
                             const ReadEvents& events) {
    list.clear();
    showStatus(events, "Preparing the file to reading...");
    std::string joined = joinLines(bytes);
    foldMarkers(joined);
    pumpEvents(services);

    const std::size_t first = joined.find(kSectionTag);
    if (first == npos)
        return ReadOutcome::Ok;
    // From the first section tag on, without the text's last character.
    const std::string_view text = std::string_view(joined).substr(first, joined.size() - 1 - first);

    showStatus(events, "Create sections...");
    std::vector<std::size_t> tags;
    std::vector<std::string_view> typeTexts;
    ForwardFinder typeOpen(text, kTypeOpen);
    ForwardFinder typeClose(text, kTypeClose);
    ForwardFinder nextTag(text, kSectionTag);
    for (std::size_t at = 0;;) {
        // The rest starts with the second character after the tag, the header with the first.
        const std::size_t rest = std::min(at + kSectionTag.size() + 1, text.size());
        const std::size_t open = typeOpen.from(rest);
        std::string_view header;
        if (open != npos)
            header = text.substr(at + kSectionTag.size(), open - at - kSectionTag.size());
        bool included = true;
        if (header.find(kCommentOpen) != npos) {
            included = false;
            header = between(header, kCommentOpen, kCommentClose);
        }
        std::string name = sectionNameFromHeader(header);
        if (list.Sections.size() == kMaxSections) {
            services.dialogs.ShowErrorAt(SectionLimitMessage(), 0, 0);
            list.clear();
            return ReadOutcome::TooManySections;
        }
        list.Sections.push_back({std::move(name), SectionType::Undetermined, included, {}});
        tags.push_back(at);
        const std::size_t close = typeClose.from(rest);
        typeTexts.push_back(between(text.substr(rest), open == npos ? npos : open - rest,
                                    kTypeOpen.size(), close == npos ? npos : close - rest));
        at = nextTag.from(rest);
        if (at == npos)
            break;
    }
    for (std::size_t i = 0; i < list.Sections.size(); ++i)
        list.Sections[i].Type = TypeFromLiteral(typeTexts[i]);
    pumpEvents(services);

    showStatus(events, "Add links ...");
    ForwardFinder sectionEnd(text, kSectionStart);
    for (std::size_t i = 0; i < list.Sections.size(); ++i) {
        Section& section = list.Sections[i];
        const std::size_t start = tags[i] + kSectionTag.size();
        const std::size_t end = sectionEnd.from(start);
        LinkScanner scanner(text.substr(start, end == npos ? npos : end - start));
        const bool email = section.Type == SectionType::Email;
        Entry entry;
        std::size_t links = 0; // counted here: dividers are unlimited
        for (auto step = scanner.next(section.Included, entry); step != LinkScanner::Step::End;
             step = scanner.next(section.Included, entry)) {
            if (step == LinkScanner::Step::Skipped)
                continue;
            if (links == kMaxLinks) {
                services.dialogs.ShowErrorAt(LinkLimitMessage(section.Name), 0, 0);
                break;
            }
            section.Items.push_back(itemFromEntry(entry.text, email, entry.included));
            if (!IsDivider(section.Items.back()))
                ++links;
        }
    }
    if (!list.Sections.empty())
        list.Current = 0;
    return ReadOutcome::Ok;
}

void RestoreCurrentSection(SectionList& list, const std::string& caption, bool typePresentAndZero) {
    list.Current.reset();
    if (list.Sections.empty())
        return;
    list.Current = 0;
    if (!typePresentAndZero)
        return;
    for (std::size_t i = 0; i < list.Sections.size(); ++i)
        if (list.Sections[i].Name == caption) {
            list.Current = i;
            return;
        }
}

} // namespace varnimo::store
