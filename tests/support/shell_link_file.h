#pragma once

#include <string>

namespace varnimo::fakes {

// A minimal shell link file: header, optional LinkInfo with a local base path, optional
// relative path string ([MS-SHLLINK] layout).
std::string makeShellLink(const std::string& localBasePath, const std::string& relativePath);

} // namespace varnimo::fakes
