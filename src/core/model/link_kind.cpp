#include "core/model/link_kind.h"

#include "core/model/names.h"
#include "core/text/text_case.h"

#include <filesystem>

namespace varnimo::model {

namespace fs = std::filesystem;

int kindNumber(LinkKind kind) {
    return static_cast<int>(kind);
}

LinkKind linkKindOfNumber(int number) {
    if (number < kindNumber(LinkKind::File) || number > kindNumber(LinkKind::Email))
        return LinkKind::Undetermined;
    return static_cast<LinkKind>(number);
}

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

LinkKind linkKindOf(const std::string& text) {
    if (isEmail(text))
        return LinkKind::Email;
    if (isUrl(text))
        return LinkKind::Website;
    // One look at the disk tells both folder and file.
    std::error_code ec;
    const auto status = text.empty() ? fs::file_status() : fs::status(text, ec);
    if (!ec && fs::is_directory(status))
        return LinkKind::Folder;
    if ((!ec && fs::exists(status)) || isShortcutFile(text))
        return hasBadFileNameChar(fileNamePart(text)) ? LinkKind::Undetermined : LinkKind::File;
    return LinkKind::Undetermined;
}

} // namespace varnimo::model
