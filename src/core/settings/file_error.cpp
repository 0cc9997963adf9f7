/*
 * Puts the path before an error text, so "denied" for a.txt becomes "a.txt: denied".
 */
#include "core/settings/file_error.h"

namespace varnimo::settings {

std::string fileErrorText(const std::string& path, const std::string& systemText) {
    const std::string prefix = path + ": ";
    if (systemText.compare(0, prefix.size(), prefix) == 0)
        return systemText;
    return prefix + systemText;
}

} // namespace varnimo::settings
