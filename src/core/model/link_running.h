#pragma once

#include "core/platform/services.h"

#include <cstdint>
#include <string>

namespace varnimo::model {

struct DefaultBrowser {
    // 0 no browser known, 1 Internet Explorer, 2 another browser.
    std::uint8_t kind = 0;
    std::string path;
};

// Running targets. Messages go to services.dialogs.
bool runFile(const platform::Services& services, const std::string& path, bool reportMissing);
bool openFolder(const platform::Services& services, const std::string& path);
// False only when the address is refused (see link_argument.h); a browser's own failure still
// counts as opened.
bool openWebsite(const platform::Services& services, const std::string& address);
bool openInBrowser(const platform::Services& services, const std::string& address,
                   const std::string& browser);
bool navigateWithHlink(const platform::Services& services, const std::string& address);
bool sendMailTo(const platform::Services& services, const std::string& address);
DefaultBrowser getDefaultBrowser(platform::Shell& shell);

} // namespace varnimo::model
