/*
 * Checks the text form of a request: a command, a tab, the escaped argument and a newline.
 * Escaping keeps tabs and line ends out of the argument, so one line holds exactly one request and
 * its only raw tab is the separator. requestLine writes the form with the newline, and
 * parseRequestLine reads a line without it, giving nothing for text that breaks the rules.
 */
#include "core/launcher/request_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
namespace request_line_test {

using namespace varnimo;
using launcher::Request;

TEST(RequestLine, ArgumentsTravelWholeOnOneLine) {
    struct Case {
        std::string argument;
        // The expected text between the tab and the newline.
        std::string escaped;
    };
    // Control characters without a letter escape become \x and two hex digits, while blanks and
    // bytes from 0x80 up pass as they are. The string with a NUL gives its length, 13, or it would
    // end at the NUL. Its literal is split because a hex escape would otherwise take in the "de"
    // of "del".
    const Case cases[] = {
        {"/home/me/bookmarks.html", "/home/me/bookmarks.html"},
        {"/tmp/two\nlines.html", "/tmp/two\\nlines.html"},
        {"/tmp/a\tb", "/tmp/a\\tb"},
        {"  blanks at both ends  ", "  blanks at both ends  "},
        {"C:\\back\\slash\\n", "C:\\\\back\\\\slash\\\\n"},
        {"crlf\r\n", "crlf\\r\\n"},
        {std::string("nul\0bell\x07"
                     "del\x7f",
                     13),
         "nul\\x00bell\\x07del\\x7f"},
        {"\xd0\x9c\xd1\x83\xd0\xb7\xd1\x8b\xd0\xba\xd0\xb0",
         "\xd0\x9c\xd1\x83\xd0\xb7\xd1\x8b\xd0\xba\xd0\xb0"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        const std::string line = launcher::requestLine({"import-bookmarks", c.argument});
        EXPECT_EQ(line, "import-bookmarks\t" + c.escaped + "\n");
        // The newline is cut off first, as a reader of whole lines would do.
        EXPECT_EQ(launcher::parseRequestLine(line.substr(0, line.size() - 1)),
                  (Request{"import-bookmarks", c.argument}));
    }
}

TEST(RequestLine, LinesThatAreNoRequestAreRefused) {
    // Read as sent: a tab in the argument is an escape, a bare command has no argument.
    EXPECT_EQ(launcher::parseRequestLine("menu"), (Request{"menu", ""}));
    EXPECT_EQ(launcher::parseRequestLine("menu\tcorner"), (Request{"menu", "corner"}));
    // A hex escape is also accepted for characters that requestLine would send plain: 41 is A and
    // 4a is J.
    EXPECT_EQ(launcher::parseRequestLine("menu\t\\x41\\x4a"), (Request{"menu", "AJ"}));
    // Each line breaks one rule: an empty command, a capital or a blank in it, a raw control
    // character, a second tab, or an escape that is cut short, unknown or not hex. The last two
    // give their lengths so that the NUL is part of the line.
    for (const std::string& line : std::initializer_list<std::string>{
             "", "\tfile", "Menu\tx", "menu \tx", "menu\r", "menu\tcorner\r", "menu\ta\tb",
             "import-bookmarks\tend\\", "import-bookmarks\t\\q", "import-bookmarks\t\\x4",
             "import-bookmarks\t\\xg0", std::string("menu\0", 5), std::string("menu\tx\0y", 8)})
        EXPECT_EQ(launcher::parseRequestLine(line), std::nullopt) << line;
}

} // namespace request_line_test
} // namespace
