#pragma once

#include "core/platform/dialogs.h"

#include <string>

namespace varnimo::model {

// Offers "http://" and "https://" in front of a text that starts with "www." (any case). OK puts
// the chosen or edited text in its place and returns true; Cancel, or any other text, returns
// false and leaves the text as it is.
bool completeWebAddress(platform::Dialogs& dialogs, std::string& text);

} // namespace varnimo::model
