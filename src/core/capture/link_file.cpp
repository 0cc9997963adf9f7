#include "core/capture/link_file.h"

#include "core/storage/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace varnimo::capture {

JoinedLinkFiles readLinkFiles(const std::vector<std::filesystem::path>& files) {
    JoinedLinkFiles joined;
    for (const std::filesystem::path& file : files) {
        errno = 0;
        const std::optional<std::string> bytes = storage::readWholeFile(file);
        if (!bytes) {
            // A folder or a device opens but is no file to read.
            joined.error = errno != 0 ? std::strerror(errno) : "Not a regular file";
            joined.unreadable = file;
            break;
        }
        joined.empty = joined.empty && bytes->empty();
        format::appendLinkFilePart(joined.text, *bytes);
    }
    return joined;
}

LeftOverPlace leftOverFile(const std::filesystem::path& folder, const std::string& name,
                           std::optional<std::string_view> text) {
    const auto taken = [](const std::filesystem::path& file) {
        std::error_code ec;
        return std::filesystem::exists(file, ec);
    };
    std::filesystem::path file = folder / (name + " - left over.txt");
    for (int number = 2; taken(file); ++number) {
        if (text && storage::readWholeFile(file) == *text)
            return {file, true};
        file = folder / (name + " - left over " + std::to_string(number) + ".txt");
    }
    return {file, false};
}

} // namespace varnimo::capture
