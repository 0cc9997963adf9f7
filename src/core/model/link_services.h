#pragma once

#include "core/platform/services.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::common {

// What a link target names. The codes are stored in menu tags, settings and section types.
enum LinkKind : std::uint8_t { Undetermined = 0, File = 1, Folder = 2, Website = 3, Email = 4 };

struct TDefaultBrowserInformation {
    // 0 no browser known, 1 Internet Explorer, 2 another browser.
    std::uint8_t kind = 0;
    std::string path;
};

// The characters a file name may not hold, in this order: \ / : * ? " < > |
constexpr std::string_view BadFileNameChars() {
    return "\\/:*?\"<>|";
}

// Link classification.
bool IsUrl(std::string_view text);
bool IsEmail(std::string_view text);
bool IsShortcutFile(std::string_view path);
bool HasBadFileNameChar(std::string_view text);
LinkKind LinkKindOf(const std::string& text);

// Running targets. Messages go to services.dialogs.
bool RunFile(const Services& services, const std::string& path, bool reportMissing);
bool OpenFolder(const Services& services, const std::string& path);
void OpenWebsite(const Services& services, const std::string& address);
bool OpenInBrowser(const Services& services, const std::string& address,
                   const std::string& browser);
bool NavigateWithHlink(const Services& services, const std::string& address);
void SendMailTo(const Services& services, const std::string& address);
TDefaultBrowserInformation GetDefaultBrowser(platform::Shell& shell);

// The target of a Windows shell link (.lnk) file; empty when it is missing or unreadable.
std::string ShortcutTarget(const std::string& path);

// The executable named at the start of a command line, as far as it exists on disk.
std::string ExtractCommandExe(const std::string& command);

// Text and file helpers. Lengths in ShortenCaption count characters (common/text_case.h).
// The file-name part of a path: after the last '/', and also after '\\' or ':' because older
// datafiles hold Windows paths.
std::string_view FileNamePart(std::string_view path);
// The file name's last "." and what follows it; empty when there is none.
std::string_view ExtensionOf(std::string_view path);
std::string ShortenCaption(const std::string& text, std::uint16_t max, std::uint8_t mode);
std::string ReplaceAll(std::string text, std::string_view find, std::string_view replacement);
std::string DeleteChars(std::string text, std::string_view set);
std::string ReplaceChars(std::string text, std::string_view set, std::string_view replacement);
std::string RemoveWords(std::string text, std::string_view list, std::string_view separator);
std::string PercentDecode(std::string_view text);
bool MakeSafeFileName(std::string& text);
std::string CompanionFolderName(std::string_view path);
std::vector<std::string> ListDriveRoots();
int FirstNonEmpty(const std::vector<std::string>& list, int start);
bool EqualTexts(std::string_view a, std::string_view b);

// Small desktop helpers.
void CopyTextToClipboard(platform::Clipboard& clipboard, const std::string& text);
void PauseWithMessages(const Services& services, unsigned milliseconds);
bool IsKeyDown(platform::DesktopInfo& desktop, unsigned virtualKey);
bool IsValidHandle(std::uint64_t value);
int CaptionHeight(platform::DesktopInfo& desktop);

} // namespace varnimo::common
