#include "core/capture/link_file.h"

#include "core/storage/atomic_file.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace varnimo::capture {

namespace {

// The lines of a text one after another, without building a list of them all: a file of
// nothing but line breaks is millions of lines.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    std::optional<std::string_view> next() {
        if (m_at >= m_text.size())
            return std::nullopt;
        const std::size_t end = std::min(m_text.find_first_of("\r\n", m_at), m_text.size());
        const std::string_view line = m_text.substr(m_at, end - m_at);
        m_at = end;
        if (m_at < m_text.size())
            m_at += m_text[m_at] == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n'
                        ? 2
                        : 1;
        return line;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

std::vector<model::LinkItem> parseLinkText(std::string_view text) {
    LineReader lines(text);
    std::vector<model::LinkItem> items;
    std::optional<std::string_view> line = lines.next();
    while (line) {
        if (line->empty()) {
            line = lines.next();
            continue;
        }
        const std::string name(*line);
        line = lines.next();
        if (line && !line->empty()) {
            items.push_back({name, std::string(*line), true});
            line = lines.next();
        } else {
            items.push_back({name, name, true});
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

bool fitsLinkFile(const model::LinkItem& item) {
    const auto fits = [](const std::string& text) {
        return !text.empty() && text.find_first_of("\r\n") == std::string::npos &&
               text::isValidUtf8(text);
    };
    return fits(item.name) && fits(item.link);
}

JoinedLinkFiles readLinkFiles(const std::vector<std::filesystem::path>& files) {
    JoinedLinkFiles joined;
    for (const std::filesystem::path& file : files) {
        errno = 0;
        const std::optional<std::string> bytes = storage::readWholeFile(file);
        if (!bytes) {
            // A folder or a device opens but is no file to read.
            joined.error = errno != 0 ? std::strerror(errno) : "Not a regular file";
            joined.unreadable = file;
            break;
        }
        joined.empty = joined.empty && bytes->empty();
        joined.text += text::utf8FromWindowsText(*bytes);
        // An empty line too: a record never runs on into the next file.
        joined.text += "\r\n\r\n";
    }
    return joined;
}

LeftOverPlace leftOverFile(const std::filesystem::path& folder, const std::string& name,
                           std::optional<std::string_view> text) {
    const auto taken = [](const std::filesystem::path& file) {
        std::error_code ec;
        return std::filesystem::exists(file, ec);
    };
    std::filesystem::path file = folder / (name + " - left over.txt");
    for (int number = 2; taken(file); ++number) {
        if (text && storage::readWholeFile(file) == *text)
            return {file, true};
        file = folder / (name + " - left over " + std::to_string(number) + ".txt");
    }
    return {file, false};
}

} // namespace varnimo::capture
