/*
 * Checks the helpers for HTML text and file URLs: decoding character references, reading a single
 * tag, dropping markup, and turning paths into URLs and back. The rule that ties them together is
 * a round trip. Text written by protectLiteralText must come back unchanged, a name through
 * withoutMarkup and then decodeHtmlEntities, a link through decodeHtmlEntities alone. The last
 * test repeats the round trip for names on very long runs of unclosed markup.
 */
#include "core/text/web_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace web_text_test {

using namespace varnimo;

// Decoding is a single pass, so "&amp;amp;" ends as "&amp;" and is not decoded again. The number
// 55296 is 0xD800, the first surrogate, and 1114112 is 0x110000, one above the largest code point;
// neither is a character, so both stay as written.
TEST(WebText, CharacterReferences) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"R&amp;D &lt;b&gt; &quot;q&quot; &apos;", "R&D <b> \"q\" '"},
        {"&#8226;&#x2022;&#X41;", "\xE2\x80\xA2\xE2\x80\xA2"
                                  "A"},
        {"&eacute;&Eacute;&nbsp;&yuml;&hellip;", "\xC3\xA9\xC3\x89\xC2\xA0\xC3\xBF\xE2\x80\xA6"},
        // Without ';', unknown, empty or out of range: kept as written.
        {"?a=1&copy=2&b", "?a=1&copy=2&b"},
        {"&bogus; &; &#; &#x; &#0; &#55296; &#1114112;",
         "&bogus; &; &#; &#x; &#0; &#55296; &#1114112;"},
        {"&amp;amp;", "&amp;"},
        {"a & b;", "a & b;"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(text::decodeHtmlEntities(text), decoded) << text;
}

TEST(WebText, TagsAsABrowserReadsThem) {
    const auto tag = text::readHtmlTag("<A class=x\r\n HREF = 'a b' data-x target=\"_blank\">rest");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->name, "A");
    EXPECT_FALSE(tag->closing);
    // The length runs from '<' through the closing '>', so a caller can go on at "rest".
    EXPECT_EQ(tag->length,
              std::string("<A class=x\r\n HREF = 'a b' data-x target=\"_blank\">").size());
    EXPECT_EQ(tag->attribute("href"), "a b");
    EXPECT_EQ(tag->attribute("CLASS"), "x");
    // An attribute without a value gives an empty string, which differs from the nullopt of an
    // absent one.
    EXPECT_EQ(tag->attribute("data-x"), "");
    EXPECT_EQ(tag->attribute("title"), std::nullopt);

    const auto closing = text::readHtmlTag("</DL>");
    ASSERT_TRUE(closing);
    EXPECT_TRUE(closing->closing);
    EXPECT_EQ(closing->name, "DL");
    EXPECT_EQ(text::readHtmlTag("<br/>")->length, 5u);

    // Not a tag: these stay text.
    for (const std::string text : {"< b>", "<1>", "<a href=\"x", "<a href=\"x\"y>", "<a href=x\"y>",
                                   "<a", "<a href=\"x\"target=y>", "<>"})
        EXPECT_FALSE(text::readHtmlTag(text)) << text;
}

// A '<' before a space or a digit opens no tag, and a '>' inside a quoted value does not close
// one, so the whole img tag goes and "z" is left.
TEST(WebText, MarkupIsDroppedButLooseBracketsStay) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<b>Bold</b> <i class=x>it</i>", "Bold it"},
        {"a < b > c", "a < b > c"},
        {"x<!-- note -->y<!-- open", "xy<!-- open"},
        {"<img src=\"a>b.png\">z", "z"},
        {"1<2", "1<2"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(text::withoutMarkup(text), shown) << text;
}

// Whatever is written protected reads back as it was: markup dropped and references decoded.
TEST(WebText, ProtectedTextReadsBackUnchanged) {
    const std::vector<std::string> texts = {
        "plain name",
        "R&D",
        "R&amp;D",
        "&#8226; &lt;",
        "a<b> c</a> <!--x-->",
        "1 < 2 > 0",
        "x&",
        "\xD0\x9C\xD1\x83 &eacute;",
        "say \"hi\" now",
        "a\"/b\">c",
        "ends with quote\"",
        "&&amp;;",
    };
    for (const std::string& t : texts) {
        const std::string name = text::protectLiteralText(t, text::PagePlace::Name);
        // Markup has to go first: decoding first would turn a protected "&lt;b&gt;" into a tag,
        // which would then be dropped.
        EXPECT_EQ(text::decodeHtmlEntities(text::withoutMarkup(name)), t) << name;
        const std::string link = text::protectLiteralText(t, text::PagePlace::Link);
        EXPECT_EQ(text::decodeHtmlEntities(link), t) << link;
        // A link stands inside a quoted attribute, where a quote followed by a space would end the
        // value early.
        EXPECT_EQ(link.find("\" "), std::string::npos) << link;
    }
    // Text that reads back unchanged is written byte for byte.
    for (const std::string t : {"Tom & Jerry", "a < b", "a > b", "?q=1&copy=2"}) {
        EXPECT_EQ(text::protectLiteralText(t, text::PagePlace::Name), t);
        EXPECT_EQ(text::protectLiteralText(t, text::PagePlace::Link), t);
    }
    // A quote in a link ends the attribute wherever it stands.
    EXPECT_EQ(text::protectLiteralText("/tmp/a\"b", text::PagePlace::Link), "/tmp/a&quot;b");
}

// Escapes are written byte by byte: the letter D0 94 becomes %D0%94, and a percent sign becomes
// %25 so that it is not taken for an escape on the way back.
TEST(WebText, FileUrlsBothWays) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/ann/My Docs/plan.txt", "file:///home/ann/My%20Docs/plan.txt"},
        {"/tmp/a+b%c#d?e", "file:///tmp/a%2Bb%25c%23d%3Fe"},
        {"/\xD0\x94", "file:///%D0%94"},
        {"/", "file:///"},
        // A Linux path whose first folder looks like a drive keeps its colon.
        {"/C:/x#", "file:///C%3A/x%23"},
    };
    for (const auto& [path, url] : cases) {
        EXPECT_EQ(text::fileUrlFromPath(path), url);
        EXPECT_EQ(text::fileUrlToPath(url), path);
    }
}

// Many unclosed comments or tags stay as text, and a closed one among them still goes.
TEST(WebText, UnclosedMarkupInBulkStaysText) {
    std::string comments;
    std::string tags;
    // This makes 80,000 and 120,000 bytes. Searching to the end of the text again for every opener
    // would take time that grows with the square of that length.
    for (int i = 0; i < 20000; ++i) {
        comments += "<!--";
        tags += "<a b=\"";
    }
    // With "-->" at the end, the first "<!--" opens one comment that swallows all the others,
    // which leaves "xy". In the last row only the final <a b=""> is a complete tag; in the earlier
    // ones the quote that closes the value is followed by neither a space nor '>'. One piece of
    // six characters therefore disappears.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {comments, comments},
        {"x" + comments + "-->y", "xy"},
        {comments + "<b>bold</b>", comments + "bold"},
        {tags, tags},
        {tags + "\">z", tags.substr(6) + "z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::withoutMarkup(c.text), c.shown);
        // Protected, the text reads back as itself.
        EXPECT_EQ(text::decodeHtmlEntities(
                      text::withoutMarkup(text::protectLiteralText(c.text, text::PagePlace::Name))),
                  c.text);
    }
}

} // namespace web_text_test
} // namespace
