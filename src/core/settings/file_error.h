#pragma once

#include <string>

namespace varnimo::settings {

// An error about a file as a message shows it: "<path>: <system text>". A text that already
// starts with the path is kept as it is.
std::string fileErrorText(const std::string& path, const std::string& systemText);

} // namespace varnimo::settings
