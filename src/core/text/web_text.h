#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnimo::text {

// What a find in a page gives when nothing is found, for the page readers.
inline constexpr std::size_t kNpos = std::string_view::npos;

// Character references as a browser reads them in text and attribute values: "&#8226;",
// "&#x2022;" and the named ones with their ';' (the common ones and all of Latin-1). Anything
// else, a name without ';' included, stays as written: an address such as "?a=1&copy=2" keeps
// its "&copy".
std::string decodeHtmlEntities(std::string_view text);

// Whether decodeHtmlEntities would change the text.
bool holdsCharacterReference(std::string_view text);

// The text with &, <, > and " written as references, for a page's text and attribute values.
std::string escapeHtml(std::string_view text);

// Where a text is written into a page: an anchor's name, a section's name (whose tags and
// end blanks the reader drops), or a link in double quotes.
enum class PagePlace { Name, SectionName, Link };

// The text with what a browser or the datafile reader would read otherwise written as a
// reference: each '&' that starts a reference, each '<' that starts a tag or a comment (in a
// section name every '<'), each '>' that ends a comment, a ':' after "mailto" in capitals; in a
// link each '"' and line break or tab; in a section name the blanks and control characters at
// its ends. Reading the result back gives the text again; a text with none of these stays as it
// is.
std::string protectLiteralText(std::string_view text, PagePlace place);
// The same, appended to out.
void appendProtectedText(std::string& out, std::string_view text, PagePlace place);

// Percent escapes decoded; an escape that is not one stays as written, and "+" stays a plus
// sign, because file names may hold both.
std::string decodePercentEscapes(std::string_view text);

// "file:///..." as a path on this desktop; "file:///C:/..." from a page written on Windows stays
// a Windows path. Any other text comes back as it is.
std::string fileUrlToPath(std::string_view text);
// An absolute path as a "file://" URL, every byte outside the unreserved characters and '/'
// escaped.
std::string fileUrlFromPath(std::string_view path);

// One start or end tag as a browser reads it: a name of letters and digits starting with a
// letter, then attributes (name, optionally "=" with blanks around it and a value in double,
// single or no quotes) up to the '>'.
struct HtmlTag {
    std::string_view name; // as written
    bool closing = false;
    std::vector<std::pair<std::string_view, std::string_view>> attributes; // values as written
    std::size_t length = 0; // from the '<' to the '>' included

    // The first attribute of that name, ignoring ASCII case.
    std::optional<std::string_view> attribute(std::string_view wanted) const;
};

// The tag that starts at text[0] == '<'; nothing when what follows is no well-formed tag, or
// when it has no '>'.
std::optional<HtmlTag> readHtmlTag(std::string_view text);

// The text without its tags and comments, as a browser shows it; a '<' that starts no tag
// (as in "a < b") stays.
std::string withoutMarkup(std::string_view text);

// The blanks that part a tag's name and attributes.
bool isTagBlank(char c);

// Equal ignoring ASCII letter case.
bool sameAscii(std::string_view a, std::string_view b);

} // namespace varnimo::text
