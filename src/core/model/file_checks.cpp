#include "core/model/file_checks.h"

#include "core/platform/volumes.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <filesystem>

namespace varnimo::model {

namespace fs = std::filesystem;

bool fileExists(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool directoryExists(const std::string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string extractCommandExe(const std::string& command) {
    if (fileExists(command))
        return command;
    if (command.empty())
        return {};

    const char quote = command[0];
    if (quote == '"' || quote == '\'') {
        const auto end = command.find(quote, 1);
        if (end == std::string::npos)
            return {};
        return text::trim(std::string_view(command).substr(1, end - 1));
    }

    std::string candidate = text::trim(std::string_view(command).substr(0, command.find(' ')));
    if (fileExists(candidate))
        return candidate;

    const auto lastBlank = command.rfind(' ');
    candidate = text::trim(lastBlank == std::string::npos
                               ? std::string_view(command)
                               : std::string_view(command).substr(0, lastBlank + 1));
    if (fileExists(candidate))
        return candidate;

    // A path with blanks followed by arguments: the shortest prefix that is a file.
    std::string prefix;
    prefix.reserve(command.size());
    for (char c : command) {
        prefix.push_back(c);
        if (fileExists(prefix))
            return prefix;
    }
    return {};
}

std::vector<std::string> listDriveRoots() {
    std::vector<std::string> roots;
    for (const auto& volume : platform::mountedVolumes())
        if (directoryExists(volume.root)) // bind-mounted files are no roots
            roots.push_back(volume.root);
    return roots;
}

} // namespace varnimo::model
