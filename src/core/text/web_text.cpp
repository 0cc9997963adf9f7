/*
 * Converts between plain text and the forms it takes in web pages and file links: character
 * references, tags, percent escapes and file URLs. Decoding and protecting share one recogniser of
 * references, so text is escaped at an ampersand exactly where the decoder would otherwise change
 * it. Tags are likewise read by one strict reader, which stripping markup also relies on. The
 * scanning loops copy untouched stretches in one piece and remember in an index how far the output
 * has got. Input that does not form a complete construct is kept as literal text.
 */
#include "core/text/web_text.h"

#include "core/text/text_case.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace varnimo::text {

namespace {

// The names of Latin-1's code points 160 to 255, in order.
constexpr std::array<std::string_view, 96> kLatin1Names{
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

struct NamedEntity {
    std::string_view name;
    char32_t code;
};

constexpr std::array<NamedEntity, 21> kOtherNames{
    {{"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},
     {"apos", '\''},     {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},
     {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},
     {"bdquo", 0x201E},  {"bull", 0x2022},   {"hellip", 0x2026}, {"prime", 0x2032},
     {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"euro", 0x20AC},   {"trade", 0x2122},
     {"zwsp", 0x200B}}};

// Names are compared with their letter case, since "Agrave" and "agrave" are different characters.
// In the Latin-1 table the position gives the code: "copy" is at index 9, so it yields 169.
std::optional<char32_t> namedEntity(std::string_view name) {
    for (const NamedEntity& entity : kOtherNames)
        if (entity.name == name)
            return entity.code;
    const auto at = std::find(kLatin1Names.begin(), kLatin1Names.end(), name);
    if (at != kLatin1Names.end())
        return static_cast<char32_t>(160 + (at - kLatin1Names.begin()));
    return std::nullopt;
}

// Writes one to four bytes, six bits in each byte after the first: 0x2022 becomes E2 80 A2. The
// code is not checked here; the values passed in come from referenceAt(), which yields no
// surrogates and nothing beyond Unicode.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The code of a numeric reference's digits ("8226" or "x2022"); nothing for no digits, a code
// beyond Unicode, a surrogate or NUL, which browsers replace and a name must not hold.
std::optional<char32_t> numericEntity(std::string_view digits) {
    const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
    if (hex)
        digits.remove_prefix(1);
    // Eight digits at most keep the sum within 32 bits even in hexadecimal, where FFFFFFFF is the
    // largest value. Leading zeros count towards the eight.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t code = 0;
    for (char c : digits) {
        const int value = hex ? hexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (value < 0)
            return std::nullopt;
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
    }
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

// A decoded reference and the number of characters it takes up in the source, '&' and ';'
// included: 5 for "&amp;".
struct Reference {
    char32_t code;
    std::size_t length;
};

// The character reference at text[0] == '&', or nothing.
std::optional<Reference> referenceAt(std::string_view text) {
    // The longest names are short; a far ';' belongs to something else.
    const std::size_t semicolon = text.substr(0, 11).find(';', 1);
    // The semicolon is required, and may stand at index 10 at the latest, just enough for "&#" and
    // eight decimal digits.
    if (semicolon == std::string_view::npos)
        return std::nullopt;
    const std::string_view body = text.substr(1, semicolon - 1);
    const std::optional<char32_t> code =
        !body.empty() && body[0] == '#' ? numericEntity(body.substr(1)) : namedEntity(body);
    if (!code)
        return std::nullopt;
    return Reference{*code, semicolon + 1};
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters a browser ends an attribute name at.
bool endsAttributeName(char c) {
    return isTagBlank(c) || c == '=' || c == '>' || c == '/' || c == '"' || c == '\'' || c == '<';
}

// The slash is included so that the separators of a path stay readable in the URL; a ':' is not,
// which fileUrlToPath() depends on.
bool isUnreservedInUrl(unsigned char c) {
    return isAsciiLetter(static_cast<char>(c)) || isAsciiDigit(static_cast<char>(c)) || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

// Decodes in a single pass, so the result of one reference is never read as the start of another:
// "&amp;lt;" becomes "&lt;", not "<".
std::string decodeHtmlEntities(std::string_view text) {
    std::string out;
    std::size_t done = 0;
    for (std::size_t amp = text.find('&'); amp != std::string_view::npos;
         amp = text.find('&', amp + 1)) {
        const std::optional<Reference> reference = referenceAt(text.substr(amp));
        // The '&' is not lost: done stays behind it, so it is copied with the next stretch.
        if (!reference)
            continue;
        out.append(text.substr(done, amp - done));
        appendUtf8(out, reference->code);
        done = amp + reference->length;
        // The loop searches from amp + 1, so this resumes right behind the reference.
        amp = done - 1;
    }
    out.append(text.substr(done));
    return out;
}

bool holdsCharacterReference(std::string_view text) {
    for (std::size_t amp = text.find('&'); amp != std::string_view::npos;
         amp = text.find('&', amp + 1))
        if (referenceAt(text.substr(amp)))
            return true;
    return false;
}

// Apostrophes pass unchanged, so in an attribute the result belongs between double quotes.
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// The tags and closed comments of one text, asked for at positions that only move forward.
class MarkupFinder {
public:
    explicit MarkupFinder(std::string_view text) : m_text(text) {}

    // The length of the tag or closed comment at text[at] == '<'; 0 for none.
    std::size_t lengthAt(std::size_t at) {
        // What follows depends on the caller's positions never going back, because a failed
        // comment search is remembered for all later ones.
        const std::string_view rest = m_text.substr(at);
        if (rest.starts_with("<!--")) {
            // Once a search found no "-->", no later comment closes either: searching to the
            // end again for each would make many unclosed comments quadratic.
            if (at + 4 >= m_noCommentCloseFrom)
                return 0;
            // Searching from 4 keeps the opening dashes from serving as the closing ones. In
            // "<!--a-->" the close is found at 5, which gives a length of 8.
            const std::size_t close = rest.find("-->", 4);
            if (close == std::string_view::npos) {
                m_noCommentCloseFrom = at + 4;
                return 0;
            }
            return close + 3;
        }
        // Other constructs that begin with "<!" are no tags to the reader, so they give 0 and stay
        // in the text.
        const std::optional<HtmlTag> tag = readHtmlTag(rest);
        return tag ? tag->length : 0;
    }

private:
    std::string_view m_text;
    std::size_t m_noCommentCloseFrom = std::string_view::npos;
};

} // namespace

namespace {

// The characters that make an HTML parser leave plain text after a '<'; before a blank or a digit
// the '<' is ordinary text.
bool opensMarkup(char next) {
    return isAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

// "--" or "--!" ends right before text[at]: a '>' there would close a comment.
bool closesComment(std::string_view text, std::size_t at) {
    const std::string_view before = text.substr(0, at);
    return before.ends_with("--") || before.ends_with("--!");
}

// A ':' after "mailto" in another letter case: the reader writes that word in lower case.
bool endsOtherCaseMailWord(std::string_view text, std::size_t at) {
    constexpr std::string_view kWord = "mailto";
    if (at < kWord.size())
        return false;
    const std::string_view word = text.substr(at - kWord.size(), kWord.size());
    // True for the ':' of "MailTo:", false for "mailto:", which lower-casing leaves as it is.
    return word != kWord && sameAscii(word, kWord);
}

std::string_view numericReference(char c) {
    static constexpr std::array<std::string_view, 33> kCodes{
        "",      "&#1;",  "&#2;",  "&#3;",  "&#4;",  "&#5;",  "&#6;",  "&#7;",  "&#8;",
        "&#9;",  "&#10;", "&#11;", "&#12;", "&#13;", "&#14;", "&#15;", "&#16;", "&#17;",
        "&#18;", "&#19;", "&#20;", "&#21;", "&#22;", "&#23;", "&#24;", "&#25;", "&#26;",
        "&#27;", "&#28;", "&#29;", "&#30;", "&#31;", "&#32;"};
    // The byte value is the index, so a tab gives "&#9;". NUL and bytes above 32 give an empty
    // view, which the callers take as no reference needed.
    const auto byte = static_cast<unsigned char>(c);
    return byte < kCodes.size() ? kCodes[byte] : std::string_view();
}

} // namespace

namespace {

// The characters that may need a reference in some place; the others are copied as they are.
constexpr std::array<bool, 256> kMayNeedReference = [] {
    std::array<bool, 256> table{};
    // A character missing from this string never reaches the choices in appendProtectedText(), so
    // a new case there needs an entry here too.
    for (const char c : std::string_view("&<>:\"\r\n\t"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// NUL is left out because numericReference() has no form for it and it would vanish from the
// output. The cast keeps bytes from 0x80 up from counting as negative and thus as blanks.
bool isOuterBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ' && c != '\0';
}

} // namespace

// Appends text so that a reader of the page gets the same characters back, with references only
// where the place needs them: "a & b" stays as it is, while "&lt;" becomes "&amp;lt;". Output is
// written in order: leading blanks, middle, trailing blanks.
void appendProtectedText(std::string& out, std::string_view text, PagePlace place) {
    // A section name loses every tag-like run and the blanks at its ends when read.
    std::size_t keepFrom = 0;
    std::size_t keepTo = text.size();
    // For a section name " A " becomes "&#32;A&#32;". If the name is all blanks, the first loop
    // takes every one and nothing is left for the later steps.
    if (place == PagePlace::SectionName) {
        while (keepFrom < keepTo && isOuterBlank(text[keepFrom]))
            out.append(numericReference(text[keepFrom++]));
        while (keepTo > keepFrom && isOuterBlank(text[keepTo - 1]))
            --keepTo;
    }
    std::size_t done = keepFrom;
    for (std::size_t at = keepFrom; at < keepTo; ++at) {
        const char c = text[at];
        if (!kMayNeedReference[static_cast<unsigned char>(c)])
            continue;
        std::string_view reference;
        if (c == '&') {
            // Looks at the whole rest of the text, past keepTo as well, since a reference is
            // judged by what follows it.
            if (referenceAt(text.substr(at)))
                reference = "&amp;";
        } else if (c == '<') {
            if (place == PagePlace::SectionName ||
                (at + 1 < text.size() && opensMarkup(text[at + 1])))
                reference = "&lt;";
        } else if (c == '>') {
            if (closesComment(text, at))
                reference = "&gt;";
        } else if (c == ':') {
            if (endsOtherCaseMailWord(text, at))
                reference = "&#58;";
        } else if (place == PagePlace::Link) {
            // Only a double quote, a tab or a line break can get here; outside a link they are
            // copied unchanged.
            reference = c == '"' ? "&quot;" : numericReference(c);
        }
        // The character needs nothing and joins the stretch that is copied later.
        if (reference.empty())
            continue;
        out.append(text.substr(done, at - done));
        out.append(reference);
        done = at + 1;
    }
    out.append(text.substr(done, keepTo - done));
    for (std::size_t at = keepTo; at < text.size(); ++at)
        out.append(numericReference(text[at]));
}

std::string protectLiteralText(std::string_view text, PagePlace place) {
    std::string out;
    out.reserve(text.size());
    appendProtectedText(out, text, place);
    return out;
}

std::string decodePercentEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hexadecimal digits behind it is copied as it stands. "%41" gives 4 *
        // 16 + 1 = 65, the letter A, and since decoded bytes are not read again, "%2541" gives
        // "%41". A '+' is not turned into a blank.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexDigitValue(text[i + 1]);
            const int low = hexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string fileUrlToPath(std::string_view text) {
    constexpr std::string_view kScheme = "file:///";
    // Text that is no local file URL comes back unchanged, its percent escapes included.
    if (text.size() <= 7 || !text.starts_with(kScheme))
        return std::string(text);
    // "file:///C:/..." comes from a datafile written on Windows and stays a Windows path; a
    // written "%3A" is a Linux path's own colon.
    const bool drive = text.size() >= 10 && isAsciiLetter(text[8]) && text[9] == ':';
    // Starts at the scheme's last slash, which becomes the root of the path. The drive test above
    // had to look at the undecoded text, as "%3A" and ":" are the same afterwards.
    std::string path = decodePercentEscapes(text.substr(kScheme.size() - 1));
    if (drive) {
        path.erase(0, 1);
        std::replace(path.begin(), path.end(), '/', '\\');
    }
    return path;
}

std::string fileUrlFromPath(std::string_view path) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string url = "file://";
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreservedInUrl(byte)) {
            url.push_back(c);
        } else {
            url.push_back('%');
            url.push_back(kHex[byte >> 4]);
            url.push_back(kHex[byte & 0x0F]);
        }
    }
    return url;
}

// The first of several equal names wins. An attribute without a value gives an empty view, while a
// missing one gives nothing.
std::optional<std::string_view> HtmlTag::attribute(std::string_view wanted) const {
    for (const auto& [name, value] : attributes)
        if (sameAscii(name, wanted))
            return value;
    return std::nullopt;
}

// Expects text[0] to be '<' and does not check it. The name and attributes are views into text, so
// the tag must not outlive the characters behind it. Unfinished or malformed input gives nothing,
// so the caller can keep it as text.
std::optional<HtmlTag> readHtmlTag(std::string_view text) {
    HtmlTag tag;
    std::size_t i = 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    if (i >= text.size() || !isAsciiLetter(text[i]))
        return std::nullopt;
    while (i < text.size() && (isAsciiLetter(text[i]) || isAsciiDigit(text[i])))
        ++i;
    tag.name = text.substr(nameStart, i - nameStart);
    const auto skipBlanks = [&] {
        while (i < text.size() && isTagBlank(text[i]))
            ++i;
    };
    for (;;) {
        // Remembered to see whether any blank was skipped, without which no attribute may begin.
        const std::size_t before = i;
        skipBlanks();
        if (i >= text.size())
            return std::nullopt;
        if (text[i] == '>') {
            tag.length = i + 1;
            return tag;
        }
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>') {
            tag.length = i + 2;
            return tag;
        }
        // An attribute must be set off from the name or the value before it.
        if (i == before || endsAttributeName(text[i]))
            return std::nullopt;
        const std::size_t attributeStart = i;
        while (i < text.size() && !endsAttributeName(text[i]))
            ++i;
        const std::string_view name = text.substr(attributeStart, i - attributeStart);
        std::string_view value;
        // Blanks are skipped in search of a '='. If there is none, i returns here, so that in
        // "<input disabled checked>" the next turn still finds the blank it demands before
        // "checked".
        std::size_t afterName = i;
        skipBlanks();
        if (i < text.size() && text[i] == '=') {
            ++i;
            skipBlanks();
            if (i >= text.size())
                return std::nullopt;
            if (text[i] == '"' || text[i] == '\'') {
                // Only the same kind of quote ends the value, so it may hold '>' or the other
                // quote.
                const std::size_t close = text.find(text[i], i + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                value = text.substr(i + 1, close - i - 1);
                i = close + 1;
                // The next attribute or the end must follow the closing quote.
                if (i < text.size() && !isTagBlank(text[i]) && text[i] != '>' && text[i] != '/')
                    return std::nullopt;
            } else {
                const std::size_t valueStart = i;
                // A slash does not end an unquoted value: "<a href=x/>" has the value "x/".
                while (i < text.size() && !isTagBlank(text[i]) && text[i] != '>') {
                    if (text[i] == '"' || text[i] == '\'' || text[i] == '<' || text[i] == '=')
                        return std::nullopt;
                    ++i;
                }
                value = text.substr(valueStart, i - valueStart);
            }
        } else {
            i = afterName;
        }
        tag.attributes.emplace_back(name, value);
    }
}

std::string withoutMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    MarkupFinder markup(text);
    for (std::size_t open = text.find('<'); open != std::string_view::npos;
         open = text.find('<', open + 1)) {
        // A '<' that opens no tag or closed comment stays: "a<b>c" becomes "ac", but "1 < 2" is
        // unchanged.
        const std::size_t length = markup.lengthAt(open);
        if (length == 0)
            continue;
        out.append(text.substr(done, open - done));
        done = open + length;
        // Continues behind the removed piece, so a '<' inside a comment or a quoted value is not
        // examined.
        open = done - 1;
    }
    out.append(text.substr(done));
    return out;
}

// Folds only A to Z, so bytes of UTF-8 sequences must match exactly. The size test comes first
// because std::equal would otherwise read past a shorter b.
bool sameAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
               };
               return lower(x) == lower(y);
           });
}

// The five blanks HTML allows between attributes, fewer than isOuterBlank() accepts: a vertical
// tab, for one, is not among them.
bool isTagBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace varnimo::text
