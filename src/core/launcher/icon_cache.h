#pragma once

#include "core/launcher/image_list.h"
#include "core/platform/icon_provider.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace varnimo::launcher {

// The extensions whose icons are cached at start, in image-list order after the built-in
// images; ten to a row.
// clang-format off
inline constexpr std::array<std::string_view, 41> kCachedExtensions = {
    "txt", "doc", "rtf", "wri", "url", "htm", "html", "chm", "hlp", "pdf",
    "xls", "db",  "dbf", "ini", "gif", "jpg", "jpe",  "pif", "tif", "bmp",
    "rle", "psd", "pdd", "eps", "iff", "pct", "pic",  "wav", "mp3", "mid",
    "mpg", "avi", "whtt", "js", "pas", "dpr", "cpp",  "bas", "asm", "php", "css"};
// clang-format on

// The folder "Temp" in the program's folder holding one empty "~temp.<ext>" file per cached
// extension: the desktop needs an existing file to name a type's icon.
class IconCache {
public:
    enum class Result { Ok, CannotCreateFolder, Failed };

    explicit IconCache(const std::filesystem::path& programFolder);

    // Creates the folder and any missing sample file. Existing files are never touched.
    Result build() const;
    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path sampleFile(std::string_view extension) const;

    // The message for a failed build; the program closes after it.
    std::string failureText(Result result) const;

private:
    std::filesystem::path m_folder;
};

// Start-up: builds the cache folder, then makes imageList the built-in images followed by the icon
// of each cached extension at kFirstCachedImage + its position. An extension the desktop has no
// icon for keeps its place with an empty entry. imageList is left alone when the build fails.
IconCache::Result buildIconCache(const IconCache& cache, ImageList& imageList,
                                 platform::IconProvider& provider);

} // namespace varnimo::launcher
