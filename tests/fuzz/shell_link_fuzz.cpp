#include "core/format/shell_link.h"
#include "core/text/text_encoding.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using varnimo::fuzz::check;

// A .lnk file comes from another system: whatever it holds, its paths come in as UTF-8 text
// without NUL bytes, the same on every read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const varnimo::format::ShellLinkTarget target = varnimo::format::readShellLink(bytes);
    for (const std::string& path : {target.localPath, target.relativePath}) {
        check(varnimo::text::isValidUtf8(path));
        check(path.find('\0') == std::string::npos);
    }
    check(varnimo::format::readShellLink(bytes) == target);
    return 0;
}
