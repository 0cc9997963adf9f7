#include "core/model/names.h"

#include "core/text/text_case.h"

#include <algorithm>
#include <limits>

namespace varnimo::model {

namespace {

// The first character of text: a well-formed UTF-8 sequence, or one byte.
std::string_view firstChar(std::string_view text) {
    return text::leftChars(text, 1);
}

} // namespace

bool hasBadFileNameChar(std::string_view text) {
    return text.find_first_of(badFileNameChars()) != std::string_view::npos;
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

std::uint16_t captionLimit(int length) {
    return static_cast<std::uint16_t>(
        std::clamp(length, 0, int{std::numeric_limits<std::uint16_t>::max()}));
}

std::string shortenCaption(const std::string& text, std::uint16_t max, LinkKind mode) {
    if (text.empty() || max >= text::charCount(text))
        return text;
    const auto cut = [&](std::string_view part, long count) {
        return std::string(text::leftChars(part, count > 0 ? static_cast<std::size_t>(count) : 0));
    };

    std::string_view tail;
    if (mode == LinkKind::File) {
        tail = fileNamePart(text);
    } else if (mode == LinkKind::Folder && text.find_first_of("/\\") != std::string::npos) {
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

int firstNonEmpty(const std::vector<std::string>& list, int start) {
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < list.size(); ++i)
        if (!list[i].empty())
            return static_cast<int>(i);
    return -1;
}

bool equalTexts(std::string_view a, std::string_view b) {
    return a == b;
}

} // namespace varnimo::model
