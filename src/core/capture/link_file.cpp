/*
 * Turns link text into items and back, and joins several files into one text that parseLinkText
 * can read. Parsing works on views of the lines and copies them only when it builds an item.
 */
#include "core/capture/link_file.h"

#include "core/storage/atomic_file.h"
#include "core/text/text_encoding.h"

#include <cerrno>
#include <cstring>

namespace varnimo::capture {

namespace {

// The views point into the given text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\r' && text[i] != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // CR LF is one break. Counted as two, it would put an empty line between a name and its
        // link and split the record.
        i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        start = i;
    }
    // Text that ends with a break gets no extra empty line.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::vector<model::LinkItem> parseLinkText(std::string_view text) {
    const std::vector<std::string_view> lines = splitLines(text);
    std::vector<model::LinkItem> items;
    std::size_t i = 0;
    while (i < lines.size()) {
        if (lines[i].empty()) {
            ++i;
            continue;
        }
        const std::string name(lines[i]);
        // Lines are taken in pairs: A, B, C without a gap give A with link B, then C as its own
        // link.
        if (i + 1 < lines.size() && !lines[i + 1].empty()) {
            items.push_back({name, std::string(lines[i + 1]), true});
            i += 2;
        } else {
            items.push_back({name, name, true});
            ++i;
        }
    }
    return items;
}

std::string linkFileText(const std::vector<model::LinkItem>& items) {
    std::string text;
    for (const model::LinkItem& item : items) {
        text += item.name + "\r\n";
        if (item.link != item.name)
            text += item.link + "\r\n";
        text += "\r\n";
    }
    return text;
}

JoinedLinkFiles readLinkFiles(const std::vector<std::filesystem::path>& files) {
    JoinedLinkFiles joined;
    for (const std::filesystem::path& file : files) {
        // Cleared so that a failure which sets no errno is not explained by an older error.
        errno = 0;
        const std::optional<std::string> bytes = storage::readWholeFile(file);
        if (!bytes) {
            // A folder or a device opens but is no file to read.
            joined.error = errno != 0 ? std::strerror(errno) : "Not a regular file";
            joined.unreadable = file;
            break;
        }
        // Judged on the bytes read, since the breaks added below make the joined text non-empty
        // anyway.
        joined.empty = joined.empty && bytes->empty();
        joined.text += text::utf8FromWindowsText(*bytes);
        // An empty line too: a record never runs on into the next file.
        joined.text += "\r\n\r\n";
    }
    return joined;
}

} // namespace varnimo::capture
