#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnimo::storage {

// When this program started; temporary files older than that are no save in progress.
std::filesystem::file_time_type programStartTime();

// Removes the temporary files a killed or failed save left in `folder`: regular files owned by
// the user, named "." + one of `fileNames` + "." + six letters or digits (as mkstemp makes
// them), last changed before `before`. Nothing else is touched. Returns the files removed.
std::vector<std::filesystem::path>
removeStaleTemporaryFiles(const std::filesystem::path& folder,
                          const std::vector<std::string>& fileNames,
                          std::filesystem::file_time_type before);

} // namespace varnimo::storage
