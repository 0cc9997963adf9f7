/*
 * Moves bookmarks between browser files and the section list. An import goes from the chosen file
 * through readFile, which runs as a job and reports by value, to a completion function that either
 * shows the error or lets addBookmarks change the sections inside recordChanges. Links that found
 * no place are then offered to offerLeftOver, which can write them to a separate file. An export
 * runs directly, without a job, from the sections to the chosen file.
 */
#include "core/settings/bookmark_commands.h"

#include "core/capture/bookmarks.h"
#include "core/capture/link_file.h"
#include "core/model/file_checks.h"
#include "core/platform/dialogs.h"
#include "core/platform/services.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/storage/atomic_file.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace varnimo::settings {

namespace fs = std::filesystem;

void BookmarkCommands::registerCommands(CommandTable& commands) {
    commands.add(Command::ImportBookmarks, [this] { importBookmarks(); });
    // The second function holds only while there is at least one section, as an empty list has
    // nothing to export.
    commands.add(
        Command::ExportBookmarks, [this] { exportBookmarks(); },
        [this] { return !m_document.sections().sections.empty(); });
}

void BookmarkCommands::importBookmarks() {
    if (const std::optional<std::string> file = m_context.view.chooseBookmarkFile())
        importBookmarkFile(*file);
}

// What the job read: the bookmarks, or the error to show.
struct BookmarkCommands::ReadFile {
    // Set exactly when the file was taken; otherwise error holds the text to show. addBookmarks
    // dereferences it unchecked, so callers must test it first.
    std::optional<std::vector<format::Bookmark>> bookmarks;
    // The local paths of the links that name folders, tested on the disk by the job too.
    std::set<std::string> folders;
    std::string error;
};

// errno is the reading thread's own, so the failure's text is taken here.
BookmarkCommands::ReadFile BookmarkCommands::readFile(const fs::path& file) {
    ReadFile read;
    std::error_code ec;
    // Opening a pipe would wait for a writer that may never come.
    if (const fs::file_status status = fs::status(file, ec);
        fs::exists(status) && !fs::is_regular_file(status)) {
        // The status query succeeded and left no fitting errno, so one is set by hand for the
        // failure text. A path that does not exist skips this branch and is reported by the read
        // below.
        errno = fs::is_directory(status) ? EISDIR : EINVAL;
        read.error = "Cannot open file \"" + file.string() + "\". " + storage::readFailureText();
        return read;
    }
    // A failure to get the size is not reported here: the read that follows fails or succeeds by
    // itself. A file of exactly kMaxFileBytes still passes.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > kMaxFileBytes) {
        // The shift turns bytes into the unit of the message: 256 << 20 bytes comes out as 256.
        read.error = "Cannot open file \"" + file.string() + "\". It is larger than " +
                     std::to_string(kMaxFileBytes >> 20U) + " MB.";
        return read;
    }
    const std::optional<std::string> text = storage::readWholeFile(file);
    if (!text) {
        read.error = "Cannot open file \"" + file.string() + "\". " + storage::readFailureText();
        return read;
    }
    if (!format::isBookmarkFileText(*text)) {
        read.error = "The file \"" + file.string() +
                     "\" is not a bookmark file (a browser's \"Export bookmarks to "
                     "HTML\" writes one).";
        return read;
    }
    read.bookmarks = format::parseBookmarkFile(*text);
    // Testing folders here keeps a slow disk or network mount from holding up the window;
    // addBookmarks later only looks paths up in the set.
    for (const std::string& path : capture::localPathsOf(*read.bookmarks))
        if (model::directoryExists(path))
            read.folders.insert(path);
    return read;
}

void BookmarkCommands::importBookmarkFile(const fs::path& file,
                                          std::function<void(bool taken)> done) {
    // The completion captures a raw this, so it must test life before touching any member. When
    // the owner is gone, done is not called either.
    const std::weak_ptr<const bool> life = m_jobs.life();
    auto finished = [this, life, file, done = std::move(done)](ReadFile read) {
        if (life.expired())
            return;
        if (!read.bookmarks)
            m_context.services().dialogs.showError(read.error);
        else
            m_document.recordChanges([&] { addBookmarks(file, read); });
        // Called last, after the sections have changed or the error was shown. The default
        // argument is an empty function, and calling that would throw.
        if (done)
            done(read.bookmarks.has_value());
    };
    // The job gets its own copy of the path and calls a static function, so the worker uses
    // nothing of this object.
    m_jobs.adopt(m_context.services().jobs.run<ReadFile>(
        [file](platform::JobContext&) { return readFile(file); }, std::move(finished)));
}

void BookmarkCommands::addBookmarks(const fs::path& file, const ReadFile& read) {
    platform::Services& services = m_context.services();
    model::SectionList& sections = m_document.sections();
    const std::size_t before = sections.sections.size();
    const capture::BookmarkImport result = capture::importBookmarks(
        *read.bookmarks, file.stem().string(), sections,
        [&read](const std::string& path) { return read.folders.contains(path); });
    // The new sections get their tabs with the refresh; the extended ones their new icons.
    for (std::size_t s : result.extendedSections)
        m_document.iconRefresh(s);
    // The old count is the index of the first added section: with 3 sections before and 5 after,
    // index 3 becomes current. An import that only extended existing sections leaves the selection
    // alone.
    if (sections.sections.size() > before)
        sections.currentIndex = before;
    m_context.setMessage("Bookmarks imported: " + std::to_string(result.linksAdded) +
                         " links. Save to keep them.");
    m_context.setCounters(model::texts::sectionCounter(sections.sections.size()));
    // Refreshed before the dialogs below, so the view already reflects the import while they are
    // open.
    m_context.view.refresh();

    const std::string summary = capture::importSummary(result);
    if (result.leftOver.empty())
        services.dialogs.showNotice(summary);
    else
        offerLeftOver(file, summary, result.leftOver);
}

void BookmarkCommands::offerLeftOver(const fs::path& file, const std::string& summary,
                                     const std::vector<model::LinkItem>& leftOver) {
    platform::Services& services = m_context.services();
    // Beside the datafile; before the first save, beside the bookmark file.
    const fs::path folder =
        m_document.path().empty() ? file.parent_path() : fs::path(m_document.path()).parent_path();
    const fs::path target = capture::leftOverFile(folder, file.stem().string()).file;
    // Declining writes nothing and leaves the import itself in place.
    if (!services.dialogs.askOkCancel(platform::BoxKind::Confirmation,
                                      summary + "\nWrite the " + std::to_string(leftOver.size()) +
                                          " links that did not fit to the link file\n" +
                                          target.string() + " ?"))
        return;
    // The returned optional carries the failure's text, so an empty one means the file was
    // written.
    if (const std::optional<std::string> error =
            storage::writeFileAtomically(target, format::linkFileText(leftOver))) {
        services.dialogs.showError("Cannot create file \"" + target.string() + "\". " + *error);
        return;
    }
    m_context.setMessage("Links that did not fit: " + target.string());
    m_context.view.refresh();
}

bool BookmarkCommands::exportBookmarks() {
    const std::optional<std::string> file =
        m_context.view.chooseBookmarkFileToSave("bookmarks.html");
    // The order matters: a cancelled dialog gives no file name, and the short circuit then skips
    // both the dereference and the write.
    if (!file || !m_context.writeChosenFile(*file, format::bookmarkFileText(m_document.sections())))
        return false;
    m_context.setMessage("Bookmarks exported: " + *file);
    m_context.view.refresh();
    return true;
}

} // namespace varnimo::settings
