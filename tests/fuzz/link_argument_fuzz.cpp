#include "core/model/link_argument.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

using varnimo::fuzz::check;
using namespace varnimo::model;
using enum varnimo::model::LinkKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the kind; the rest is the link as any file or the clipboard gives it.
    const auto kind = static_cast<LinkKind>(data[0] % 5);
    const std::string link(reinterpret_cast<const char*>(data + 1), size - 1);
    const LinkArgument a = linkArgument(kind, link);
    if (a.refused()) {
        check(a.argument.empty());
        return 0;
    }
    // Never an option: an absolute path, or an address that starts with its scheme.
    check(!a.argument.empty() && a.argument.front() != '-');
    if (kind == File || kind == Folder) {
        check(a.argument.front() == '/');
        return 0;
    }
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const std::size_t colon = a.argument.find(':');
    check(colon != std::string::npos && colon > 0 && letter(a.argument[0]));
    for (std::size_t i = 1; i < colon; ++i)
        check(letter(a.argument[i]) || (a.argument[i] >= '0' && a.argument[i] <= '9') ||
              a.argument[i] == '+' || a.argument[i] == '-' || a.argument[i] == '.');
    for (const char c : a.argument)
        check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    return 0;
}
