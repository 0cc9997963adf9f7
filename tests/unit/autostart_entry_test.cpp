/*
 * Checks how command words are written to and read from the Exec value of a desktop entry, and
 * which program a whole entry starts. An empty optional means there is no usable answer, while an
 * empty string is a program word that is really there but empty.
 */
#include "core/format/autostart_entry.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace autostart_entry_test {

using namespace varnimo;

TEST(Autostart, ExecWordsRoundTripAndBrokenQuotingIsRefused) {
    const std::vector<std::vector<std::string>> commands = {
        {"varnimo"},
        {"env", "./varnimo"},
        {"/a b/c", "--x=1", ""},
        {"\\", "\"", "$", "`", "%", "%%", "%U"},
        {" lead", "trail ", "a\tb\nc\r"},
    };
    for (const auto& words : commands) {
        const std::string value = format::desktopExecValue(words);
        // A raw line break would end the key's line in the entry, so it has to be escaped.
        EXPECT_EQ(value.find('\n'), std::string::npos) << value;
        EXPECT_EQ(format::desktopExecWords(value), words) << value;
    }
    // As others write them.
    using Words = std::vector<std::string>;
    EXPECT_EQ(format::desktopExecWords("varnimo %U"), (Words{"varnimo", "%U"}));
    EXPECT_EQ(format::desktopExecWords("\"/a\\\\b\" x"), (Words{"/a\\b", "x"}));
    // The escape \s stands for a space and here separates two words.
    EXPECT_EQ(format::desktopExecWords("/usr/bin/v\\s--menu"), (Words{"/usr/bin/v", "--menu"}));
    EXPECT_EQ(format::desktopExecWords("\"/unterminated"), std::nullopt);
    EXPECT_EQ(format::desktopExecProgram("   "), std::nullopt);
    EXPECT_EQ(format::autostartProgram("[Desktop Entry]\nExec=\"\"\n"), "");
}

// The program an entry starts, as the session reads it: hidden and disabled entries start
// nothing, and a relative program starts from the entry's own folder.
TEST(Autostart, TheProgramAnEntryStarts) {
    // A bare name such as "varnimo" comes back as it is. A relative path with a slash needs an
    // absolute Path: "bin/v" with /opt gives /opt/bin/v, and without Path it gives nothing.
    const struct {
        const char* text;
        std::optional<std::string> program;
    } cases[] = {
        {"[Desktop Entry]\nExec=/usr/bin/varnimo\n", "/usr/bin/varnimo"},
        {"[Desktop Entry]\r\nExec =   varnimo\r\n", "varnimo"},
        {"[Desktop Entry]\nExec=env /opt/v\n", "/opt/v"},
        {"[Desktop Entry]\nExec=env A=1 /opt/v\n", std::nullopt},
        {"[Desktop Entry]\nExec=/usr/bin/varnimo\nHidden=true\n", std::nullopt},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=false\nExec=/usr/bin/varnimo\n", std::nullopt},
        {"[Desktop Entry]\nPath=/opt/my\\sapps\nExec=env ./v\n", "/opt/my apps/v"},
        {"[Desktop Entry]\nPath=/opt\nExec=bin/v\n", "/opt/bin/v"},
        {"[Desktop Entry]\nExec=bin/v\n", std::nullopt},
        {"[Desktop Entry]\nPath=opt\nExec=./v\n", std::nullopt},
        {"[Other]\nExec=/usr/bin/varnimo\n[Desktop Entry]\nName=V\n", std::nullopt},
        {"Exec=/usr/bin/varnimo\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format::autostartProgram(c.text), c.program) << c.text;
}

} // namespace autostart_entry_test
} // namespace
