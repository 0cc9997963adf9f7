/*
 * Saves a datafile in two steps joined by a PreparedDatafile: the first turns the section list
 * into a finished page in memory, the second puts that page and then its pictures on disk. The
 * second step needs nothing from the list, so later edits to the sections cannot change what is
 * written.
 */
#include "core/storage/datafile_store.h"

#include "core/model/link_services.h"
#include "core/model/names.h"
#include "core/storage/atomic_file.h"
#include "core/storage/type_pictures.h"

namespace varnimo::storage {

PreparedDatafile prepareDatafile(const std::filesystem::path& target,
                                 const model::SectionList& list, const WriterOptions& options,
                                 const format::PageProgress& progress) {
    PreparedDatafile prepared;
    prepared.target = target;
    std::string folderName;
    if (!list.sections.empty()) {
        folderName = model::companionFolderName(target.string());
        const std::filesystem::path folder = target.parent_path() / folderName;
        std::error_code error;
        // True only when this call created the folder; one that already existed gives false and so
        // survives a failed save.
        prepared.madeFolder = std::filesystem::create_directory(folder, error);
        // Tests the outcome, not the error, so an existing folder serves too. If a plain file
        // holds the name, the page is built with an empty folder name and no pictures are written.
        if (std::filesystem::is_directory(folder, error))
            prepared.pictureFolder = folder;
        else
            folderName.clear();
    }
    prepared.page = format::buildDatafilePage(
        list, target.string(), folderName,
        options.newCharset ? std::optional<std::string>(options.charset) : std::nullopt, progress);
    return prepared;
}

std::optional<std::string> writePreparedDatafile(const PreparedDatafile& prepared,
                                                 std::uint64_t* writtenHash) {
    auto error = writeFileAtomically(prepared.target, prepared.page);
    // On failure the caller's hash keeps its old value.
    if (!error && writtenHash != nullptr)
        *writtenHash = contentHash(prepared.page);
    if (!error && !prepared.pictureFolder.empty())
        writeMissingTypePictures(prepared.pictureFolder);
    // A failed save leaves no empty picture folder of its own behind.
    if (error && prepared.madeFolder) {
        std::error_code ignored;
        // Removes only an empty folder, and its own error is dropped so that the caller gets the
        // write's error.
        std::filesystem::remove(prepared.pictureFolder, ignored);
    }
    return error;
}

std::optional<std::string> writeDatafile(const std::filesystem::path& target,
                                         const model::SectionList& list,
                                         const WriterOptions& options, std::uint64_t* writtenHash,
                                         const format::PageProgress& progress) {
    return writePreparedDatafile(prepareDatafile(target, list, options, progress), writtenHash);
}

} // namespace varnimo::storage
