#pragma once

#include "core/platform/services.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::model {

// What a link target names. The codes are stored in menu tags, settings and section types.
enum LinkKind : std::uint8_t { Undetermined = 0, File = 1, Folder = 2, Website = 3, Email = 4 };

struct DefaultBrowser {
    // 0 no browser known, 1 Internet Explorer, 2 another browser.
    std::uint8_t kind = 0;
    std::string path;
};

// The characters a file name may not hold, in this order: \ / : * ? " < > |
constexpr std::string_view badFileNameChars() {
    return "\\/:*?\"<>|";
}

// Link classification.
bool isUrl(std::string_view text);
bool isEmail(std::string_view text);
bool isShortcutFile(std::string_view path);
bool hasBadFileNameChar(std::string_view text);
LinkKind linkKindOf(const std::string& text);

// Running targets. Messages go to services.dialogs.
bool runFile(const platform::Services& services, const std::string& path, bool reportMissing);
bool openFolder(const platform::Services& services, const std::string& path);
// False only when the address is refused (see link_argument.h); a browser's own failure still
// counts as opened.
bool openWebsite(const platform::Services& services, const std::string& address);
bool openInBrowser(const platform::Services& services, const std::string& address,
                   const std::string& browser);
bool navigateWithHlink(const platform::Services& services, const std::string& address);
bool sendMailTo(const platform::Services& services, const std::string& address);
DefaultBrowser getDefaultBrowser(platform::Shell& shell);

// The target of a Windows shell link (.lnk) file; empty when it is missing or unreadable.
std::string shortcutTarget(const std::string& path);

// The executable named at the start of a command line, as far as it exists on disk.
std::string extractCommandExe(const std::string& command);

// A file here is anything on disk that is not a folder (symbolic links followed).
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);

// Text and file helpers. Lengths in ShortenCaption count characters (text/text_case.h).
// The file-name part of a path: after the last '/', and also after '\\' or ':' because older
// datafiles hold Windows paths.
std::string_view fileNamePart(std::string_view path);
// The file name's last "." and what follows it; empty when there is none.
std::string_view extensionOf(std::string_view path);
std::string shortenCaption(const std::string& text, std::uint16_t max, std::uint8_t mode);
std::string replaceAll(std::string text, std::string_view find, std::string_view replacement);
std::string deleteChars(std::string text, std::string_view set);
std::string replaceChars(std::string text, std::string_view set, std::string_view replacement);
std::string removeWords(std::string text, std::string_view list, std::string_view separator);
std::string percentDecode(std::string_view text);
bool makeSafeFileName(std::string& text);
std::string companionFolderName(std::string_view path);
// A name is one line: each line break (CR LF, CR or LF) becomes one blank.
std::string oneLineName(std::string_view name);
// A link name as it is stored: the link itself when the name is empty, line breaks made blanks.
std::string cleanLinkName(std::string name, const std::string& link);
// The question shown for a link that is there already, each text shortened to 100 characters
// by its own link kind.
std::string linkExistsText(const std::string& link, const std::string& oldName,
                           const std::string& newName, const char* question);
std::vector<std::string> listDriveRoots();
int firstNonEmpty(const std::vector<std::string>& list, int start);
bool equalTexts(std::string_view a, std::string_view b);

// Small desktop helpers.
void copyTextToClipboard(platform::Clipboard& clipboard, const std::string& text);
void pauseWithMessages(const platform::Services& services, unsigned milliseconds);
bool isValidHandle(std::uint64_t value);
int captionHeight(platform::DesktopInfo& desktop);

} // namespace varnimo::model
