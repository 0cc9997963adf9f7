/*
 * Cleans a folder of leftover temporary files from saves that never finished. Each directory entry
 * must pass a name test, then a test of file kind and owner, then an age test, before it is
 * unlinked; an entry that fails or cannot be examined stays.
 */
#include "core/storage/stale_temporary_files.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace varnimo::storage {

namespace {

// Set during static initialisation, not at the first call of programStartTime(), and on the file
// clock, so it compares directly with last_write_time().
const std::filesystem::file_time_type kStart = std::filesystem::file_time_type::clock::now();

constexpr std::size_t kSuffixLength = 6;

bool isMkstempSuffix(std::string_view suffix) {
    return suffix.size() == kSuffixLength && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// ".Setting.ini.a1B2c3" for "Setting.ini".
bool isTemporaryNameOf(std::string_view name, const std::string& fileName) {
    // For "Setting.ini" the length must be 11 + 2 + 6 = 19. Checking it first keeps the indexing
    // below within the name.
    if (fileName.empty() || name.size() != fileName.size() + 2 + kSuffixLength ||
        name.front() != '.')
        return false;
    return name.substr(1, fileName.size()) == fileName && name[fileName.size() + 1] == '.' &&
           isMkstempSuffix(name.substr(fileName.size() + 2));
}

} // namespace

std::filesystem::file_time_type programStartTime() {
    return kStart;
}

std::vector<std::filesystem::path>
removeStaleTemporaryFiles(const std::filesystem::path& folder,
                          const std::vector<std::string>& fileNames,
                          std::filesystem::file_time_type before) {
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    // A folder that cannot be opened gives an empty result instead of an exception.
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return removed;
    const uid_t user = ::geteuid();
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if (std::none_of(fileNames.begin(), fileNames.end(), [&name](const std::string& file) {
                return isTemporaryNameOf(name, file);
            }))
            continue;
        // lstat: a link by that name is not followed, and is not ours to remove.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != user)
            continue;
        std::error_code timeError;
        const std::filesystem::file_time_type changed =
            std::filesystem::last_write_time(path, timeError);
        // A file changed exactly at the limit is kept, as is one whose time cannot be read.
        if (timeError || changed >= before)
            continue;
        // Only a successful unlink is reported.
        if (::unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    return removed;
}

} // namespace varnimo::storage
