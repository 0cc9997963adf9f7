#include "core/model/link_services.h"

#include "core/model/link_argument.h"

#include "core/platform/volumes.h"
#include "core/text/text_case.h"

#include <liblnk.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace varnimo::model {

namespace fs = std::filesystem;

bool fileExists(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool directoryExists(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string_view fileNamePart(std::string_view path) {
    const auto pos = path.find_last_of("/\\:");
    return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

std::string_view extensionOf(std::string_view path) {
    const auto name = fileNamePart(path);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

namespace {

constexpr const char* kCannotExecute = "Program can not execute this action.";
constexpr const char* kFileNotExists = "File not exists.";
constexpr const char* kDirectoryNotExists = "Directory not exists.";

// The extension with its dot, or empty.
// A refusal is the caller's to judge; only a broken desktop is reported.
bool reported(const platform::Services& services, platform::ShellResult result) {
    if (result == platform::ShellResult::Error)
        services.dialogs.showError(kCannotExecute);
    return result == platform::ShellResult::Started;
}

bool openUrlReporting(const platform::Services& services, const std::string& url) {
    return reported(services, services.shell.openUrl(url));
}

// The argument another program gets for a link; a refused link is told and not run.
LinkArgument handedOver(const platform::Services& services, LinkKind kind,
                        const std::string& link) {
    LinkArgument argument = linkArgument(kind, link);
    if (argument.refused())
        services.dialogs.showError(argument.refusal);
    return argument;
}

// The first character of text: a well-formed UTF-8 sequence, or one byte.
std::string_view firstChar(std::string_view text) {
    return text::leftChars(text, 1);
}

} // namespace

bool isUrl(std::string_view text) {
    const std::string lower = text::lowerCase(text);
    for (const char* marker : {"http://", "https://", "ftp://", "www.", "ftp."})
        if (lower.find(marker) != std::string::npos)
            return true;
    return false;
}

bool isEmail(std::string_view text) {
    if (text.empty())
        return false;
    const auto at = text.find('@');
    const auto dot = text.find('.');
    if (at == std::string_view::npos || at == 0 || dot == std::string_view::npos || dot == 0)
        return false;
    return text.back() != '@' && text.back() != '.';
}

bool isShortcutFile(std::string_view path) {
    return text::sameText(extensionOf(path), ".lnk");
}

bool hasBadFileNameChar(std::string_view text) {
    return text.find_first_of(badFileNameChars()) != std::string_view::npos;
}

LinkKind linkKindOf(const std::string& text) {
    if (isEmail(text))
        return Email;
    if (isUrl(text))
        return Website;
    // One look at the disk tells both folder and file.
    std::error_code ec;
    const auto status = text.empty() ? fs::file_status() : fs::status(text, ec);
    if (!ec && fs::is_directory(status))
        return Folder;
    if ((!ec && fs::exists(status)) || isShortcutFile(text))
        return hasBadFileNameChar(fileNamePart(text)) ? Undetermined : File;
    return Undetermined;
}

bool runFile(const platform::Services& services, const std::string& path, bool reportMissing) {
    if (!fileExists(path)) {
        if (reportMissing)
            services.dialogs.showError(kFileNotExists);
        return false;
    }
    const LinkArgument file = handedOver(services, File, path);
    return !file.refused() && reported(services, services.shell.openPath(file.argument));
}

bool openFolder(const platform::Services& services, const std::string& path) {
    if (!directoryExists(path)) {
        services.dialogs.showError(kDirectoryNotExists);
        return false;
    }
    const LinkArgument folder = handedOver(services, Folder, path);
    if (folder.refused())
        return false;
    // A handler that declines still counts as opened; only a broken desktop is reported.
    if (services.shell.openPath(folder.argument) == platform::ShellResult::Error) {
        services.dialogs.showError(kCannotExecute);
        return false;
    }
    return true;
}

bool openWebsite(const platform::Services& services, const std::string& address) {
    if (fileExists(address)) {
        runFile(services, address, true);
        return true;
    }
    const LinkArgument website = handedOver(services, Website, address);
    if (website.refused())
        return false;
    const DefaultBrowser browser = getDefaultBrowser(services.shell);
    if (browser.kind == 1)
        navigateWithHlink(services, address);
    else if (browser.kind == 2 && !browser.path.empty())
        openInBrowser(services, address, browser.path);
    else
        // With no browser known, a Linux desktop still has a default handler for web
        // addresses (xdg-open), so the address goes there rather than failing silently.
        openUrlReporting(services, website.argument);
    return true;
}

bool openInBrowser(const platform::Services& services, const std::string& address,
                   const std::string& browser) {
    if (browser.empty())
        return false;
    const LinkArgument website = handedOver(services, Website, address);
    return !website.refused() &&
           reported(services, services.shell.startProgram(browser, {website.argument}));
}

bool navigateWithHlink(const platform::Services& services, const std::string& address) {
    // Linux has no hyperlink navigation service; the default handler plays its part.
    const LinkArgument website = handedOver(services, Website, address);
    return !website.refused() && openUrlReporting(services, website.argument);
}

bool sendMailTo(const platform::Services& services, const std::string& address) {
    const LinkArgument mail = handedOver(services, Email, address);
    if (mail.refused())
        return false;
    openUrlReporting(services, mail.argument);
    return true;
}

DefaultBrowser getDefaultBrowser(platform::Shell& shell) {
    const std::string command = shell.defaultBrowserCommand();
    if (command.empty())
        return {};
    DefaultBrowser info;
    info.kind = text::lowerCase(command).find("\\iexplore.") != std::string::npos ? 1 : 2;
    info.path = extractCommandExe(command);
    return info;
}

std::string shortcutTarget(const std::string& path) {
    if (!fileExists(path))
        return {};

    liblnk_file_t* file = nullptr;
    liblnk_error_t* error = nullptr;
    struct Cleanup {
        liblnk_file_t*& file;
        liblnk_error_t*& error;
        bool opened = false;
        ~Cleanup() {
            if (opened)
                liblnk_file_close(file, nullptr);
            if (file)
                liblnk_file_free(&file, nullptr);
            if (error)
                liblnk_error_free(&error);
        }
    } cleanup{file, error};

    if (liblnk_file_initialize(&file, &error) != 1)
        return {};
    // Links without Unicode names carry the creating system's ANSI code page; the program's
    // links come from Cyrillic Windows desktops, like its datafile.
    liblnk_file_set_ascii_codepage(file, LIBLNK_CODEPAGE_WINDOWS_1251, nullptr);
    if (liblnk_file_open(file, path.c_str(), LIBLNK_OPEN_READ, &error) != 1)
        return {};
    cleanup.opened = true;

    const auto read = [&](auto sizeFn, auto getFn) -> std::string {
        std::size_t size = 0;
        if (sizeFn(file, &size, nullptr) != 1 || size <= 1)
            return {};
        std::string value(size, '\0');
        if (getFn(file, reinterpret_cast<std::uint8_t*>(value.data()), size, nullptr) != 1)
            return {};
        value.resize(value.find('\0'));
        return value;
    };

    std::string local = read(liblnk_file_get_utf8_local_path_size, liblnk_file_get_utf8_local_path);
    if (!local.empty())
        return local;

    std::string relative =
        read(liblnk_file_get_utf8_relative_path_size, liblnk_file_get_utf8_relative_path);
    if (relative.empty())
        return {};
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::error_code ec;
    fs::path folder = fs::absolute(fs::path(path), ec).parent_path();
    if (ec)
        folder = fs::path(path).parent_path();
    return (folder / relative).lexically_normal().string();
}

std::string extractCommandExe(const std::string& command) {
    if (fileExists(command))
        return command;
    if (command.empty())
        return {};

    const char quote = command[0];
    if (quote == '"' || quote == '\'') {
        const auto end = command.find(quote, 1);
        if (end == std::string::npos)
            return {};
        return text::trim(std::string_view(command).substr(1, end - 1));
    }

    std::string candidate = text::trim(std::string_view(command).substr(0, command.find(' ')));
    if (fileExists(candidate))
        return candidate;

    const auto lastBlank = command.rfind(' ');
    candidate = text::trim(lastBlank == std::string::npos
                               ? std::string_view(command)
                               : std::string_view(command).substr(0, lastBlank + 1));
    if (fileExists(candidate))
        return candidate;

    // A path with blanks followed by arguments: the shortest prefix that is a file.
    std::string prefix;
    prefix.reserve(command.size());
    for (char c : command) {
        prefix.push_back(c);
        if (fileExists(prefix))
            return prefix;
    }
    return {};
}

std::string shortenCaption(const std::string& text, std::uint16_t max, std::uint8_t mode) {
    if (text.empty() || max >= text::charCount(text))
        return text;
    const auto cut = [&](std::string_view part, long count) {
        return std::string(text::leftChars(part, count > 0 ? static_cast<std::size_t>(count) : 0));
    };

    std::string_view tail;
    if (mode == File) {
        tail = fileNamePart(text);
    } else if (mode == Folder && text.find_first_of("/\\") != std::string::npos) {
        std::string_view body = text;
        if (body.back() == '/' || body.back() == '\\')
            body.remove_suffix(1);
        const auto pos = body.find_last_of("/\\");
        tail = pos == std::string_view::npos ? body : body.substr(pos + 1);
    } else {
        return cut(text, max) + "...";
    }

    const long tailLength = static_cast<long>(text::charCount(tail));
    if (tailLength > max)
        return cut(tail, max) + "...";
    // The joint uses the separator the path itself is written with.
    const auto lastSeparator = text.find_last_of("/\\");
    const char separator = lastSeparator == std::string::npos ? '\\' : text[lastSeparator];
    return cut(text, static_cast<long>(max) - tailLength - 5) + "..." + separator +
           std::string(tail);
}

std::string replaceAll(std::string text, std::string_view find, std::string_view replacement) {
    if (find.empty())
        return text;
    if (replacement.find(find) != std::string_view::npos) {
        // Replacing again would never end: one pass over the text instead.
        for (auto pos = text.find(find); pos != std::string::npos;
             pos = text.find(find, pos + replacement.size()))
            text.replace(pos, find.size(), replacement);
        return text;
    }
    // Text before an occurrence holds no other one, so a new match can only start where
    // it would overlap the replacement.
    for (auto pos = text.find(find); pos != std::string::npos;) {
        text.replace(pos, find.size(), replacement);
        pos = text.find(find, pos + 1 > find.size() ? pos + 1 - find.size() : 0);
    }
    return text;
}

std::string deleteChars(std::string text, std::string_view set) {
    while (!set.empty()) {
        const std::string_view c = firstChar(set);
        set.remove_prefix(c.size());
        auto pos = text.find(c);
        if (pos == std::string::npos)
            break;
        // One pass: erasing in place would move the rest of the text once per occurrence.
        std::string kept;
        kept.reserve(text.size());
        std::size_t from = 0;
        for (; pos != std::string::npos; pos = text.find(c, from)) {
            kept.append(text, from, pos - from);
            from = pos + c.size();
        }
        kept.append(text, from, std::string::npos);
        text = std::move(kept);
    }
    return text;
}

std::string replaceChars(std::string text, std::string_view set, std::string_view replacement) {
    while (!set.empty()) {
        const std::string_view c = firstChar(set);
        set.remove_prefix(c.size());
        if (text.find(c) == std::string::npos)
            break;
        text = replaceAll(std::move(text), c, replacement);
        if (replacement.find(c) != std::string_view::npos)
            break; // one pass done; repeating would never end
    }
    return text;
}

std::string removeWords(std::string text, std::string_view list, std::string_view separator) {
    std::vector<std::string_view> pieces;
    if (separator.empty()) {
        pieces.push_back(list);
    } else {
        for (auto pos = list.find(separator); pos != std::string_view::npos;
             pos = list.find(separator)) {
            pieces.push_back(list.substr(0, pos));
            list.remove_prefix(pos + separator.size());
        }
        pieces.push_back(list);
    }
    for (const auto piece : pieces) {
        if (piece.empty())
            continue;
        // Folding keeps byte lengths, so a position in the folded text is one in the text.
        for (auto pos = text::findText(text, piece); pos != std::string::npos;
             pos = text::findText(text, piece))
            text.erase(pos, piece.size());
    }
    return text;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) {
                // A truncated escape at the end is kept as written.
                out.append(text.substr(i));
                break;
            }
            const int high = text::hexDigitValue(text[i + 1]);
            const int low = text::hexDigitValue(text[i + 2]);
            out.push_back(high < 0 || low < 0 ? '\0' : static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '+') {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string oneLineName(std::string_view name) {
    std::string line;
    line.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\r' && i + 1 < name.size() && name[i + 1] == '\n')
            ++i;
        line += name[i] == '\r' || name[i] == '\n' ? ' ' : name[i];
    }
    return line;
}

std::string cleanLinkName(std::string name, const std::string& link) {
    if (name.empty())
        name = link;
    std::replace(name.begin(), name.end(), '\n', ' ');
    std::replace(name.begin(), name.end(), '\r', ' ');
    return name;
}

std::string linkExistsText(const std::string& link, const std::string& oldName,
                           const std::string& newName, const char* question) {
    const auto shortened = [](const std::string& text) {
        return shortenCaption(text, 100, linkKindOf(text));
    };
    const std::string br = "\n\r";
    return "Link exists - " + br + shortened(link) + " " + br + br + "Old name - " + br +
           shortened(oldName) + br + br + "New name - " + br + shortened(newName) + br + br +
           question;
}

bool makeSafeFileName(std::string& text) {
    bool changed = false;
    for (char& c : text) {
        if (badFileNameChars().find(c) != std::string_view::npos) {
            c = '_';
            changed = true;
        }
    }
    return changed;
}

std::string companionFolderName(std::string_view path) {
    const std::string_view name = fileNamePart(path);
    const std::string_view extension = extensionOf(name);
    if (extension.empty())
        return "files";
    // The first place the extension occurs, as in "a.html.html" -> "a.files".
    return std::string(name.substr(0, name.find(extension) + 1)) + "files";
}

std::vector<std::string> listDriveRoots() {
    std::vector<std::string> roots;
    for (const auto& volume : platform::mountedVolumes())
        if (directoryExists(volume.root)) // bind-mounted files are no roots
            roots.push_back(volume.root);
    return roots;
}

int firstNonEmpty(const std::vector<std::string>& list, int start) {
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < list.size(); ++i)
        if (!list[i].empty())
            return static_cast<int>(i);
    return -1;
}

bool equalTexts(std::string_view a, std::string_view b) {
    return a == b;
}

void copyTextToClipboard(platform::Clipboard& clipboard, const std::string& text) {
    clipboard.setText(text);
}

void pauseWithMessages(const platform::Services& services, unsigned milliseconds) {
    if (milliseconds < 56)
        return;
    const auto start = services.clock.now();
    const auto length = std::chrono::milliseconds(milliseconds);
    for (;;) {
        services.pump.processEvents();
        const auto now = services.clock.now();
        // A clock set back mid-pause ends it rather than stretching it.
        if (now < start || now - start >= length)
            return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(length - (now - start));
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
    }
}

bool isValidHandle(std::uint64_t value) {
    return value >= 32;
}

int captionHeight(platform::DesktopInfo& desktop) {
    return desktop.captionHeight();
}

} // namespace varnimo::model
