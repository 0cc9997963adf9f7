#include "core/storage/datafile_store.h"

#include "core/model/link_services.h"
#include "core/model/names.h"
#include "core/storage/atomic_file.h"
#include "core/storage/type_pictures.h"

namespace varnimo::storage {

std::optional<std::string> writeDatafile(const std::filesystem::path& target,
                                         const model::SectionList& list,
                                         const WriterOptions& options, std::uint64_t* writtenHash,
                                         const format::PageProgress& progress) {
    std::string folderName;
    std::filesystem::path folder;
    bool madeFolder = false;
    if (!list.sections.empty()) {
        folderName = model::companionFolderName(target.string());
        folder = target.parent_path() / folderName;
        std::error_code error;
        madeFolder = std::filesystem::create_directory(folder, error);
        if (!std::filesystem::is_directory(folder, error))
            folderName.clear();
    }

    const std::string page = format::buildDatafilePage(
        list, target.string(), folderName,
        options.newCharset ? std::optional<std::string>(options.charset) : std::nullopt, progress);
    auto error = writeFileAtomically(target, page);
    if (!error && writtenHash != nullptr)
        *writtenHash = contentHash(page);
    if (!error && !folderName.empty())
        writeMissingTypePictures(folder);
    // A failed save leaves no empty picture folder of its own behind.
    if (error && madeFolder) {
        std::error_code ignored;
        std::filesystem::remove(folder, ignored);
    }
    return error;
}

} // namespace varnimo::storage
