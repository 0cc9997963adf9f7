#pragma once

#include "core/platform/icon_provider.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varnimo::fakes {

// Gives an icon to the files it is told about and records every question. Each answer is a new
// id, as a desktop hands out a new handle for each request.
class FakeIconProvider : public platform::IconProvider {
public:
    std::optional<int> associatedIcon(const std::string& existingFilePath) override;

    std::set<std::string> extensions; // lower case, without the dot: "txt"
    std::set<std::string> paths;      // exact paths
    bool everyFile = false;

    std::vector<std::string> calls;
    std::vector<int> answered; // the ids handed out, in order
    int nextId = 1000;
};

} // namespace varnimo::fakes
