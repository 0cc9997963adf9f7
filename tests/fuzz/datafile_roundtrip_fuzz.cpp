// Whatever section list the program can hold is written and read back the same: names from
// pieces rich in markup, paths with any bytes.
#include "core/format/datafile_reader.h"
#include "core/format/datafile_writer.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"
#include "fuzz/fuzz_check.h"
#include "support/fake_services.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace varnimo;
using varnimo::fuzz::check;

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Names hold no line breaks: the program makes them one line.
constexpr std::array<std::string_view, 40> kNamePieces{
    "<",    ">",       "!",           "-",     "&",          "\"",      "#",       "_",
    " ",    "\t",      ";",           "a",     "A",          "amp",     "lt;",     "#60;",
    "<!--", "-->",     "<a_section>", "</a>",  "<a href=\"", "\">",     "a>-->",   "<!--(",
    ")-->", "MailTo:", ":",           "%",     "?",          "/",       "\\",      "'",
    "=",    "0",       "1",           "files", "\xD0\xAF",   "&#8226;", "</Font>", "<b>"};

std::string name(Input& in, std::size_t maxPieces) {
    std::string out;
    for (std::size_t n = in.byte() % (maxPieces + 1); n > 0; --n)
        out += kNamePieces[in.byte() % kNamePieces.size()];
    return out;
}

// A path may hold any byte but NUL; a web link anything a name may.
std::string link(Input& in) {
    const std::uint8_t kind = in.byte() % 4;
    if (kind == 0)
        return "https://a.org/" + name(in, 6);
    std::string path = "/";
    for (std::size_t n = in.byte() % 12; n > 0; --n) {
        const std::uint8_t c = in.byte();
        if (c % 3 == 0)
            path += kNamePieces[c % kNamePieces.size()];
        else if (c == 0)
            path += '\n';
        else
            path += static_cast<char>(c);
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fakes::FakeServices fake;
    Input in(data, size);
    model::SectionList list;
    const std::size_t sections = 1 + in.byte() % model::kMaxSections;
    for (std::size_t s = 0; s < sections && !in.empty(); ++s) {
        model::Section section;
        const std::uint8_t flags = in.byte();
        section.type = static_cast<model::SectionType>(flags % 5);
        section.included = (flags & 8) == 0;
        // As the settings window makes them: at most 30 characters.
        section.name = std::string(text::leftChars(name(in, 8), model::kMaxSectionName));
        std::size_t links = 0;
        for (std::size_t n = in.byte() % 8; n > 0 && links < model::kMaxLinks; --n) {
            const std::uint8_t f = in.byte();
            if (f % 7 == 0) {
                section.items.push_back(model::makeDivider());
                continue;
            }
            std::string itemName = name(in, 6);
            // A name made of a file name in another encoding.
            if ((f & 6) == 6)
                itemName += static_cast<char>(0x80 | in.byte());
            section.items.push_back({std::move(itemName), link(in), (f & 1) == 0});
            if (!model::isDivider(section.items.back()))
                ++links;
        }
        list.sections.push_back(std::move(section));
    }
    if (list.sections.empty())
        return 0;
    for (model::Section& s : list.sections)
        if (!text::isValidUtf8(s.name))
            s.name.clear();
    const std::string page = format::buildDatafilePage(list, "/x/a<b>.html", "a\"b.files", {});
    // The page is UTF-8 whatever the names hold; a name that is not is read as Windows-1251.
    check(text::isValidUtf8(page));
    for (model::Section& s : list.sections)
        for (model::LinkItem& item : s.items)
            item.name = text::utf8FromWindowsText(item.name);
    model::SectionList read;
    const format::ReadReport report = format::readDatafileText(page, read);
    check(report.findingCount == 0 && report.overLimit.empty());
    check(read.sections == list.sections);
    check(format::buildDatafilePage(read, "/x/a<b>.html", "a\"b.files", {}) == page);
    return 0;
}
