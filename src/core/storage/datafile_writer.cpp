#include "core/storage/datafile_writer.h"

#include "core/model/names.h"
#include "core/model/web_address.h"
#include "core/storage/atomic_file.h"
#include "core/storage/type_pictures.h"
#include "core/text/text_encoding.h"
#include "core/text/web_text.h"

#include <array>
#include <cstring>
#include <string_view>

namespace varnimo::storage {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// LF before CR, the reverse of kCrLf. The tail and the fixed pages put it between their pieces
// directly, because appendText would turn it into two CR LF breaks.
constexpr std::string_view kLfCr = "\n\r";
// The page's BODY line, one piece although it is long.
constexpr std::string_view kBodyLine = "<BODY bgColor=#dddd99  TEXT=\"#000000\"  LINK=\"#1B1B7A\" "
                                       "VLINK=\"#1B1B7A\" ALINK=\"#1B1B7A\">";
constexpr std::string_view kIndexTable =
    "<Center><Table Width=\"90%\" border=\"1\" cellPadding=\"5\" cellSpacing=\"1\""
    "BGColor=\"#aaaa99\">";
constexpr std::string_view kIndexRow = "<Tr><Td BGColor=\"#cccc99\">";
constexpr std::string_view kIndexStart = "<Sup><Center>&nbsp;|&nbsp;";
constexpr std::string_view kIndexEnd = "</Center></Sup></Td></Tr></Table>";

// Appends text whose own line breaks (CR LF, lone CR, lone LF) all become CR LF, as a page split
// into lines and joined again would hold them.
void appendText(std::string& out, std::string_view text) {
    // run marks the start of the text not yet copied, and a break flushes what lies before it. CR
    // LF is consumed as one break, while LF CR counts as two.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        out.append(text.substr(run, i - run));
        out.append(kCrLf);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        run = i + 1;
    }
    out.append(text.substr(run));
}

// The bytes a path cannot hold as a link as it stands: what a browser would read otherwise (a '#'
// as a fragment, a '?' as a query, a '%' as an escape, a '"' as the end of the link, a '\\' as
// a '/'), and line breaks and other control characters.
constexpr std::array<bool, 256> kNotInPlainPath = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < ' '; ++c)
        table[static_cast<std::size_t>(c)] = true;
    for (const char c : std::string_view("#?%\"<>\\\x7F"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// A path that needs a file URL to read back and to open in a browser: one with such bytes, or
// with bytes that are not UTF-8.
bool pathNeedsFileUrl(std::string_view link) {
    if (!link.starts_with('/'))
        return false;
    bool high = false;
    for (const char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        if (kNotInPlainPath[byte])
            return true;
        high = high || byte >= 0x80;
    }
    return high && !text::isValidUtf8(link);
}

// The link as the anchor's target: such a path as a file URL, which the reader gives back as
// the path (in a section of e-mail addresses too, where a path's bytes would otherwise make the
// page read as Windows text); any other link protected where the reader or a browser would read
// it otherwise.
void appendLink(std::string& out, const std::string& link) {
    if (pathNeedsFileUrl(link))
        out.append(text::fileUrlFromPath(link));
    else
        text::appendProtectedText(out, link, text::PagePlace::Link);
}

// A name or the title as page text: protected, and its own line breaks as CR LF. A name that is
// not UTF-8 (one made of a file name in another encoding) is written as read in Windows-1251,
// as the reader would read the whole page otherwise: every other name stays as it is.
void appendName(std::string& out, std::string_view name, text::PagePlace place) {
    std::string converted;
    name = text::utf8FromWindowsText(name, converted);
    if (std::memchr(name.data(), '\n', name.size()) == nullptr &&
        std::memchr(name.data(), '\r', name.size()) == nullptr)
        text::appendProtectedText(out, name, place);
    else
        appendText(out, text::protectLiteralText(name, place));
}

// The picture folder in the images' addresses. One that is not UTF-8 (the datafile's own name
// in another encoding) has its bytes escaped, as a browser finds the folder, and keeps the page
// UTF-8.
void appendPictureFolder(std::string& out, std::string_view folder) {
    if (text::isValidUtf8(folder)) {
        text::appendProtectedText(out, folder, text::PagePlace::Link);
        return;
    }
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : folder) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && c != '%') {
            escaped.push_back(c);
            continue;
        }
        escaped.push_back('%');
        escaped.push_back(kHex[byte >> 4]);
        escaped.push_back(kHex[byte & 0x0F]);
    }
    text::appendProtectedText(out, escaped, text::PagePlace::Link);
}

// open and close belong in pairs around the same piece of a section: they give comment marks for
// an excluded section and nothing for an included one. HTML comments do not nest, so a pair must
// not enclose another comment.
std::string_view open(const model::Section& s) {
    return s.included ? "" : "<!--";
}
std::string_view close(const model::Section& s) {
    return s.included ? "" : "-->";
}

// The file name without its extension (the last dot and what follows it).
std::string_view titleOf(std::string_view path) {
    // The colon separates too, for drive letters. "C:\lists\my.links.htm" gives the name
    // "my.links.htm" and the title "my.links".
    const std::size_t slash = path.find_last_of("/\\:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// Index entries as in the index block; raw says whether line breaks in the name stay as they are
// (inside the unsplit tail line) or become CR LF.
void appendIndexEntry(std::string& out, const model::Section& s, std::size_t n, bool raw) {
    out.append(open(s));
    out.append("<a href  =\"#z");
    out.append(std::to_string(n));
    out.append("\">");
    if (raw) {
        std::string converted;
        text::appendProtectedText(out, text::utf8FromWindowsText(s.name, converted),
                                  text::PagePlace::SectionName);
    } else {
        appendName(out, s.name, text::PagePlace::SectionName);
    }
    out.append("</a>&nbsp;&nbsp;|&nbsp;");
}

constexpr std::string_view kAsciiCharset = "windows-1251";
constexpr std::string_view kUtf8Charset = "utf-8";

// Returns where the declared charset starts in out.
std::size_t appendHead(std::string& out, const std::optional<std::string>& charset) {
    out.append("<HTML>\r\n\r\n<HEAD>\r\n\r\n<TITLE>Varnimo:(HTML/Data)</TITLE>\r\n\r\n"
               "</HEAD>\r\n\r\n<BODY>\r\n\r\n<META content=\"text/html; charset=");
    const std::size_t at = out.size();
    appendText(out, charset ? text::protectLiteralText(*charset, text::PagePlace::Link)
                            : std::string(kAsciiCharset));
    out.append("\" http-equiv=Content-Type>\r\n\r\n"
               "<BODY bgColor=#dddd99  TEXT=\"#000000\"  LINK=\"#1B1B7A\" VLINK=\"#1B1B7A\" "
               "ALINK=\"#1B1B7A\">\r\n\r\n"
               "<META NAME=\"Data\" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n\r\n");
    return at;
}

void appendIndex(std::string& out, const model::SectionList& list, std::string_view title) {
    out.append(kIndexTable);
    out.append("<TR><TD><Center><Font Color=\"#ffffff\" Size=\"7\">");
    appendName(out, title, text::PagePlace::Name);
    out.append("</Font></Center></TD></TR>\r\n");
    out.append(kIndexRow);
    out.append(kCrLf);
    out.append(kIndexStart);
    const auto& sections = list.sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) {
            out.append("\r\n\r\n");
            out.append(close(sections[i - 1]));
        }
        appendIndexEntry(out, sections[i], i + 1, false);
    }
    out.append("\r\n\r\n");
    out.append(close(sections.back()));
    out.append(kIndexEnd);
    out.append(kCrLf);
    out.append("<Table Width=\"91%\" border=\"0\" cellPadding=\"15\" cellSpacing=\"5\">"
               "<TR><TD BGColor=\"#cccc99\">\r\n");
}

void appendSection(std::string& out, const model::Section& s, std::size_t n,
                   std::string_view pictureFolder) {
    const std::string_view type = model::typeLiteral(s.type);
    const auto enclosed = [&](std::string_view text) {
        out.append(open(s));
        out.append(text);
        out.append(close(s));
        out.append(kCrLf);
    };
    out.append("<a_section>\r\n");
    out.append(open(s));
    out.append("\r\n\r\n<Table Align=\"Left\" Width=\"100%\" Border=\"0\" CellSpacing=\"0\" "
               "CellPadding=\"0\" >\r\n\r\n"
               "<Tr> <Td> <B> <Font  Face=\"Verdana,Arial,MS Serif\" Size=\"4\" "
               "Color=\"#008040\">\r\n\r\n<image src=\"");
    appendPictureFolder(out, pictureFolder);
    out.append("\\");
    out.append(type);
    out.append(".jpg\"  Border=\"0\" Align=\"Left\" ><a name=\"#z");
    out.append(std::to_string(n));
    out.append("\">");
    appendName(out, s.name, text::PagePlace::SectionName);
    out.append("</Font> </B> \r\n\r\n"
               "<HR Width=\"100%\" Color=\"#008040\">  </Td> </Tr>  </Table>\r\n\r\n");
    out.append(close(s));
    out.append(kCrLf);
    enclosed("<br><br>");
    out.append("<!--(");
    out.append(type);
    out.append(")-->\r\n");

    if (s.items.empty())
        out.append("<br><br>\r\n");
    const std::string_view href =
        s.type == model::SectionType::Email ? "<a href=\"mailto:" : "<a href=\"";
    for (const model::LinkItem& item : s.items) {
        if (item.included) {
            enclosed("<br>");
            out.append(open(s));
            out.append(s.included ? "" : "1");
        } else {
            out.append("<!--");
            out.append(s.included ? "" : "0");
        }
        out.append(href);
        // What the reader would take for a reference or markup is written as a reference, so
        // that every link and name reads back as it is.
        appendLink(out, item.link);
        out.append("\">");
        appendName(out, item.name, text::PagePlace::Name);
        out.append("</a>");
        out.append(item.included ? close(s) : "-->");
        out.append(kCrLf);
    }
    enclosed("<br><br><br>");
}

// The first line closes what appendIndex left open, so both must depend on the same test for an
// empty list. Here each entry's comment is closed right behind the entry.
void appendTail(std::string& out, const model::SectionList& list) {
    if (!list.sections.empty()) {
        out.append("</TD></TR></Table></Center>");
        out.append(kIndexTable);
        out.append(kIndexRow);
        out.append(kIndexStart);
        for (std::size_t i = 0; i < list.sections.size(); ++i) {
            appendIndexEntry(out, list.sections[i], i + 1, true);
            out.append(kLfCr);
            out.append(close(list.sections[i]));
        }
        out.append(kIndexEnd);
        out.append(kCrLf);
    }
    out.append("</BODY>\n\r</HTML>\r\n");
}

// The common head pieces are each followed by LF CR, but the last pieces only have it between
// them. A page that is to end in a line break must carry it in its final piece.
std::string fixedPage(std::initializer_list<std::string_view> lastPieces) {
    std::string page;
    for (std::string_view piece : std::initializer_list<std::string_view>{
             "<HTML>", "<HEAD>", "<TITLE>Varnimo:(HTML/Data)</TITLE>", "</HEAD>", "<BODY>",
             "<META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type>",
             kBodyLine, "<META NAME=\"Data\" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>"}) {
        page.append(piece);
        page.append(kLfCr);
    }
    bool first = true;
    for (std::string_view piece : lastPieces) {
        if (!first)
            page.append(kLfCr);
        page.append(piece);
        first = false;
    }
    return page;
}

} // namespace

std::string buildDatafilePage(const model::SectionList& list, const std::string& targetPath,
                              const std::string& pictureFolderName,
                              const std::optional<std::string>& charset) {
    std::string page;
    // Only a reservation: a wrong estimate costs memory or a reallocation and leaves the page the
    // same. A section with a 10-byte name and one link of 20 bytes name and 30 bytes address adds
    // 920 + 90 = 1010.
    std::size_t estimate = 2048;
    for (const model::Section& s : list.sections) {
        estimate += 900 + 2 * s.name.size();
        for (const model::LinkItem& item : s.items)
            estimate += 40 + item.name.size() + item.link.size();
    }
    page.reserve(estimate);
    // Without a given charset the head first declares windows-1251. Those 12 characters are
    // replaced only after the page is complete, since the title, folder name, names and links can
    // all bring in non-ASCII bytes.
    const std::size_t charsetAt = appendHead(page, charset);
    if (!list.sections.empty()) {
        appendIndex(page, list, titleOf(targetPath));
        for (std::size_t i = 0; i < list.sections.size(); ++i)
            appendSection(page, list.sections[i], i + 1, pictureFolderName);
    }
    appendTail(page, list);
    // The page is UTF-8; only a page of ASCII alone reads the same under the old declaration.
    if (!charset && !text::isAscii(page))
        page.replace(charsetAt, kAsciiCharset.size(), kUtf8Charset);
    return page;
}

std::optional<std::string> writeDatafile(const std::filesystem::path& target,
                                         model::SectionList& list, platform::Services& services,
                                         const WriterOptions& options, std::uint64_t* writtenHash) {
    const auto noted = list.currentIndex;
    std::string folderName;
    std::filesystem::path folder;
    bool madeFolder = false;
    if (!list.sections.empty()) {
        folderName = model::companionFolderName(target.string());
        folder = target.parent_path() / folderName;
        std::error_code error;
        madeFolder = std::filesystem::create_directory(folder, error);
        if (!std::filesystem::is_directory(folder, error))
            folderName.clear();
    }

    for (model::Section& section : list.sections) {
        if (section.type == model::SectionType::Websites)
            for (model::LinkItem& item : section.items)
                model::completeWebAddress(services.dialogs, item.link);
        services.pump.processEvents();
    }

    const std::string page = buildDatafilePage(
        list, target.string(), folderName,
        options.newCharset ? std::optional<std::string>(options.charset) : std::nullopt);
    auto error = storage::writeFileAtomically(target, page);
    if (!error && writtenHash != nullptr)
        *writtenHash = contentHash(page);
    if (!error && !folderName.empty())
        writeMissingTypePictures(folder);
    // A failed save leaves no empty picture folder of its own behind.
    if (error && madeFolder) {
        std::error_code ignored;
        std::filesystem::remove(folder, ignored);
    }
    list.currentIndex = noted;
    return error;
}

std::string newEmptyDatafilePage() {
    return fixedPage({"", "</BODY>", "</HTML>\r\n"});
}

std::string missingDatafilePage() {
    return fixedPage({"<CENTER>", "", "", "</CENTER></BODY>", "</HTML>"});
}

} // namespace varnimo::storage
