/*
 * Turns link file text into name and link pairs and back, and joins several files into one text.
 * parseLinkText pulls lines through LineReader and holds one line of lookahead, which settles
 * whether a name has a link of its own. linkFileText writes the layout the parser reads but checks
 * nothing, so fitsLinkFile has to be asked first about an item that must survive the round trip.
 */
#include "core/format/link_file.h"

#include "core/text/text_encoding.h"

#include <algorithm>
#include <optional>

namespace varnimo::format {

namespace {

// The lines of a text one after another, without building a list of them all: a file of
// nothing but line breaks is millions of lines.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    std::optional<std::string_view> next() {
        // Text that ends in a line break gives no extra empty line: "a\r\n" yields "a", then
        // nothing.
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
        // A record takes two lines at most: "a", "b", "c" with no empty line between give a with
        // link b, then c linking to itself.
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

void appendLinkFilePart(std::string& joined, std::string_view bytes) {
    // Converted before joining, so that Windows-1251 bytes from one file cannot change how the
    // UTF-8 of another is read.
    joined += text::utf8FromWindowsText(bytes);
    // An empty line too: a record never runs on into the next file.
    joined += "\r\n\r\n";
}

} // namespace varnimo::format
