#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnimo::model {

// What a link target names.
enum class LinkKind : std::uint8_t { Undetermined, File, Folder, Website, Email };

// A link kind as a number, as Setting.ini keeps it (0 undetermined, 1 file, 2 folder,
// 3 website, 4 e-mail); these two are the only place that knows them. A number the program
// never wrote reads back as Undetermined.
int kindNumber(LinkKind kind);
LinkKind linkKindOfNumber(int number);

bool isUrl(std::string_view text);
bool isEmail(std::string_view text);
bool isShortcutFile(std::string_view path);
// What a text names: an address, a folder or a file on disk, or nothing known.
LinkKind linkKindOf(const std::string& text);

} // namespace varnimo::model
