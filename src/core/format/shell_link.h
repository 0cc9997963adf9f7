#pragma once

#include <string>
#include <string_view>

namespace varnimo::format {

// What a Windows shell link (.lnk) points to, as it holds it: the local path, and the path
// relative to the link's own folder (with its '\' separators). Both empty when the bytes are no
// shell link. Names without Unicode read as Windows-1251, the code page of the desktops the
// program's links come from.
struct ShellLinkTarget {
    std::string localPath;
    std::string relativePath;
    bool operator==(const ShellLinkTarget&) const = default;
};
ShellLinkTarget readShellLink(std::string_view bytes);

} // namespace varnimo::format
