/*
 * Answers icon requests from the configured extensions and paths, logging each question and
 * numbering each answer.
 */
#include "support/fake_icon_provider.h"

#include "core/text/text_case.h"

#include <filesystem>

namespace varnimo::fakes {

std::optional<int> FakeIconProvider::associatedIcon(const std::string& existingFilePath) {
    calls.push_back(existingFilePath);
    std::string ext = std::filesystem::path(existingFilePath).extension().string();
    // The dot is dropped, so "A.TXT" is looked up as "txt".
    if (!ext.empty())
        ext = text::lowerCase(ext.substr(1));
    if (!everyFile && paths.count(existingFilePath) == 0 && extensions.count(ext) == 0)
        return std::nullopt;
    answered.push_back(nextId++);
    return answered.back();
}

} // namespace varnimo::fakes
