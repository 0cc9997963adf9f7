#pragma once

#include "core/model/link_kind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::model {

// The characters a file name may not hold, in this order: \ / : * ? " < > |
constexpr std::string_view badFileNameChars() {
    return "\\/:*?\"<>|";
}
bool hasBadFileNameChar(std::string_view text);

// The file-name part of a path: after the last '/', and also after '\\' or ':' because older
// datafiles hold Windows paths.
std::string_view fileNamePart(std::string_view path);
// The file name's last "." and what follows it; empty when there is none.
std::string_view extensionOf(std::string_view path);
bool makeSafeFileName(std::string& text);
std::string companionFolderName(std::string_view path);

// Lengths count characters (text/text_case.h). Files keep their file name and folders their
// last folder; other kinds are cut at the end.
std::string shortenCaption(const std::string& text, std::uint16_t max, LinkKind mode);
// A caption length option as shortenCaption takes it: below zero is none, above its range the most.
std::uint16_t captionLimit(int length);
// A name is one line: each line break (CR LF, CR or LF) becomes one blank.
std::string oneLineName(std::string_view name);
// A link name as it is stored: the link itself when the name is empty, line breaks made blanks.
std::string cleanLinkName(std::string name, const std::string& link);
// The question shown for a link that is there already, each text shortened to 100 characters
// by its own link kind.
std::string linkExistsText(const std::string& link, const std::string& oldName,
                           const std::string& newName, const char* question);

std::string replaceAll(std::string text, std::string_view find, std::string_view replacement);
std::string deleteChars(std::string text, std::string_view set);
std::string replaceChars(std::string text, std::string_view set, std::string_view replacement);
std::string removeWords(std::string text, std::string_view list, std::string_view separator);
std::string percentDecode(std::string_view text);
int firstNonEmpty(const std::vector<std::string>& list, int start);
bool equalTexts(std::string_view a, std::string_view b);

} // namespace varnimo::model
