#pragma once

#include "core/platform/dialogs.h"

#include <string>
#include <string_view>

namespace varnimo::model {

// Offers "http://" and "https://" in front of a text that starts with "www." (any case). OK puts
// the chosen or edited text in its place and returns true; Cancel, or any other text, returns
// false and leaves the text as it is.
bool completeWebAddress(platform::Dialogs& dialogs, std::string& text);
// Whether completeWebAddress would offer a scheme for the text.
bool lacksWebScheme(std::string_view text);

} // namespace varnimo::model
