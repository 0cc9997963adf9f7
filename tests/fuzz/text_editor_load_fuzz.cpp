#include "core/text/text_encoding.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

using varnimo::fuzz::check;
namespace text = varnimo::text;

// A file opened in the text editor: UTF-8 stays as it is, anything else is read as
// Windows-1251, and what the editor then shows and saves is always UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool utf8 = text::isValidUtf8(bytes);
    const std::string shown = utf8 ? bytes : text::cp1251ToUtf8(bytes);
    check(text::isValidUtf8(shown));
    if (utf8)
        check(shown == bytes);
    else
        check(shown.size() >= bytes.size());
    return 0;
}
