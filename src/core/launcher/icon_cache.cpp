/*
 * Prepares empty sample files on disk and turns them into the icons that follow the built-in
 * images. The files must exist before icons are asked for, because addFileIcon refuses a missing
 * path, so buildIconCache runs build() first and stops at its first failure.
 */
#include "core/launcher/icon_cache.h"

#include "core/launcher/icon_rules.h"

#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace varnimo::launcher {

IconCache::IconCache(const std::filesystem::path& programFolder)
    : m_folder(programFolder / "Temp") {}

std::filesystem::path IconCache::sampleFile(std::string_view extension) const {
    return m_folder / ("~temp." + std::string(extension));
}

IconCache::Result IconCache::build() const {
    std::error_code ec;
    if (!std::filesystem::is_directory(m_folder, ec)) {
        // Only the last folder level is created, so the program's folder must already exist.
        if (!std::filesystem::create_directory(m_folder, ec) || ec)
            return Result::CannotCreateFolder;
    }
    for (std::string_view ext : kCachedExtensions) {
        const auto file = sampleFile(ext);
        if (std::filesystem::exists(file, ec))
            continue;
        // O_EXCL makes the open fail if the name has appeared since the check above, which ends
        // the build with Failed.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return Result::Failed;
        ::close(fd);
    }
    return Result::Ok;
}

IconCache::Result buildIconCache(const IconCache& cache, ImageList& imageList,
                                 platform::IconProvider& provider) {
    try {
        if (const IconCache::Result built = cache.build(); built != IconCache::Result::Ok)
            return built;
        // Filled apart and moved over at the end, so an exception halfway leaves the caller's list
        // unchanged.
        ImageList list = ImageList::withBuiltIns();
        for (std::string_view ext : kCachedExtensions) {
            // An empty slot keeps every later extension at its fixed index.
            if (!addFileIcon(cache.sampleFile(ext).string(), list, provider))
                list.add(ImageEntry::placeholder());
        }
        imageList = std::move(list);
        return IconCache::Result::Ok;
    } catch (...) {
        return IconCache::Result::Failed;
    }
}

std::string IconCache::failureText(Result result) const {
    if (result == Result::CannotCreateFolder)
        return "Cannot create " + (m_folder.string() + "/") + ". " + "ERROR! Program will close!";
    return "ERROR! Program will close!";
}

} // namespace varnimo::launcher
