/*
 * Holds the sections of the open datafile and carries them through reading, editing, saving and
 * building the launch menu. Reading goes through readInto, which replaces the sections and notes
 * the file's content hash with the launcher, so that later changes by other programs can be told
 * apart. Saving copies the sections, writes them in a job and takes the result in settleWrite;
 * finishSave then rebuilds the menu and stores the options. m_write marks a write under way, and
 * requests to save, reload or close during it are dropped or put off until afterWrite. Edits are
 * recorded by comparing the sections before and after.
 */
#include "core/settings/settings_document.h"

#include "core/capture/file_search.h"
#include "core/capture/link_file.h"
#include "core/format/datafile_reader.h"
#include "core/format/datafile_writer.h"
#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/model/file_checks.h"
#include "core/model/link_running.h"
#include "core/model/names.h"
#include "core/model/web_address.h"
#include "core/settings/file_error.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_options.h"
#include "core/storage/atomic_file.h"
#include "core/storage/datafile_store.h"
#include "core/storage/options.h"
#include "core/storage/recent_datafiles.h"
#include "core/storage/stale_temporary_files.h"
#include "core/storage/type_pictures.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

namespace varnimo::settings {

namespace opt = storage::options;
namespace fs = std::filesystem;

namespace {

constexpr const char* kEmptiedOrReplaced =
    "The datafile was emptied or replaced by another program";

// "www." links are offered their scheme before the page is built, so the write itself asks
// nothing.
void completeWebsiteLinks(model::SectionList& list, platform::Services& services) {
    // Put back at the end, so completing links leaves the current section as it was.
    const auto noted = list.currentIndex;
    for (model::Section& section : list.sections)
        if (section.type == model::SectionType::Websites)
            for (model::LinkItem& item : section.items)
                model::completeWebAddress(services.dialogs, item.link);
    list.currentIndex = noted;
}

// Looks for work without changing anything, so the caller can avoid copying all sections for Undo
// when no link needs its scheme.
bool hasIncompleteWebsiteLink(const model::SectionList& list) {
    for (const model::Section& section : list.sections)
        if (section.type == model::SectionType::Websites)
            for (const model::LinkItem& item : section.items)
                if (model::lacksWebScheme(item.link))
                    return true;
    return false;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    // The error_code form makes an unreadable place count as no file instead of throwing.
    return !path.empty() && fs::is_regular_file(path, ec);
}

// "<name>.<kind>-<date>.html" beside the datafile, numbered when that is taken.
std::string copyPathBeside(const std::string& datafile, const char* kind,
                           std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Fills the local struct rather than the shared buffer of localtime, which another thread
    // could overwrite.
    localtime_r(&t, &local);
    // The date takes 10 characters and the terminator, 11 of the 16 bytes.
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    const fs::path original(datafile);
    const std::string stem = original.stem().string() + "." + kind + "-" + date;
    fs::path candidate = original.parent_path() / (stem + ".html");
    std::error_code ec;
    // For links.html and the kind "conflict" the names tried are links.conflict-<date>.html, then
    // the same with -2, -3 and so on. An error while looking gives false and ends the loop with
    // the name at hand.
    for (int n = 2; fs::exists(candidate, ec); ++n)
        candidate = original.parent_path() / (stem + "-" + std::to_string(n) + ".html");
    return candidate.string();
}

} // namespace

SettingsDocument::SettingsDocument(SettingsContext& context, SettingsOptions& options)
    : m_context(context), m_options(options) {}

void SettingsDocument::readStoredPath() {
    // An empty path stands for a datafile that has no file yet; loading, saving and closing all
    // test for it.
    m_path = opt::read(m_context.launcher.ini(), opt::kDataFilePath);
}

void SettingsDocument::clear() {
    m_sections.clear();
    m_iconsLoaded.clear();
    // The recorded edits describe the sections that are dropped here and could not be applied to
    // others.
    m_history.clear();
    // Tells a recordChanges that is under way that the sections were replaced and not edited.
    ++m_loads;
}

// Makes one step of Undo out of whatever the change does: the sections are copied, the change
// runs, and the difference is recorded. The copy covers all sections, so the cost grows with the
// datafile.
void SettingsDocument::recordChanges(const std::function<void()>& change) {
    // A nested call only runs its change; the outermost call compares once at the end, and both
    // land in the same step.
    if (m_recording) {
        change();
        return;
    }
    const model::SectionList before = m_sections;
    const std::size_t loads = m_loads;
    m_recording = true;
    try {
        change();
    } catch (...) {
        // Left raised, the flag would make each later call look nested and nothing would be
        // recorded any more. The exception goes on to the caller, and no step is recorded for the
        // failed change.
        m_recording = false;
        throw;
    }
    m_recording = false;
    // The change loaded or emptied a datafile: the copy belongs to the old one, and the history
    // was cleared with it.
    if (loads != m_loads)
        return;
    // No edit comes back when nothing differs, so a command that changes nothing leaves no empty
    // step.
    if (std::optional<SectionsEdit> edit = SectionsEdit::between(before, m_sections))
        m_history.record(std::move(*edit));
}

bool SettingsDocument::undo() {
    return historyStepped(m_history.undo(m_sections));
}

bool SettingsDocument::redo() {
    return historyStepped(m_history.redo(m_sections));
}

// Common end of undo and redo. False means there was no step to take, and then icons and view are
// left alone.
bool SettingsDocument::historyStepped(bool stepped) {
    if (!stepped)
        return false;
    // Sections may have come back or gone: their icons are loaded again when shown.
    m_iconsLoaded.assign(m_sections.sections.size(), false);
    if (m_sections.currentIndex)
        iconRefresh(*m_sections.currentIndex);
    return true;
}

void SettingsDocument::storeCurrentSection() {
    storage::IniFile& ini = m_context.launcher.ini();
    storage::IniFile::Batch batch(ini);
    const model::Section* current = m_sections.current();
    // Without a current section an empty caption is stored, which replaces the one from before.
    opt::write(ini, opt::kSecActiveCaption, current != nullptr ? current->name : std::string());
    opt::write(ini, opt::kSecActiveType, 0);
}

void SettingsDocument::restoreCurrentSection() {
    const storage::IniFile& ini = m_context.launcher.ini();
    // The key has to exist as well as read 0, because a missing key must not pass for the 0 that
    // storeCurrentSection writes.
    const bool typeZero = ini.valueExists(opt::kSecActiveType.section, opt::kSecActiveType.key) &&
                          opt::read(ini, opt::kSecActiveType) == 0;
    format::restoreCurrentSection(m_sections, opt::read(ini, opt::kSecActiveCaption), typeZero);
}

// Picks a free name in the program folder, datafile.html first, then datafile1.html,
// datafile2.html and so on, and makes it the current datafile. An existing file is not
// overwritten.
void SettingsDocument::createDefaultDatafile() {
    const fs::path folder = m_context.services().programFolder;
    fs::path candidate = folder / "datafile.html";
    for (int n = 1; fs::exists(candidate); ++n)
        candidate = folder / ("datafile" + std::to_string(n) + ".html");
    m_path = candidate.string();
    opt::write(m_context.launcher.ini(), opt::kDataFilePath, m_path);
    // Emptied before noteOnDisk copies the sections, so the saved state matches the empty page
    // that is written.
    clear();
    m_options.readLate();
    const std::string page = format::newEmptyDatafilePage();
    // The writer returns an error text on failure and nothing on success, so the true branch is
    // the failure.
    if (auto error = storage::writeFileAtomically(candidate, page))
        m_context.services().dialogs.showError(fileErrorText(m_path, *error));
    else
        noteOnDisk(m_path, storage::contentHash(page));
    m_context.view.refresh();
}

namespace {

// Saves killed or failed before this start left their temporary files beside the datafile and
// in its picture folder.
void removeStaleSaves(const std::string& datafile) {
    // The datafile's folder is searched for leftovers of that one file name, the picture folder
    // for those of the type pictures. The program's start time is the limit for both.
    const fs::path path(datafile);
    storage::removeStaleTemporaryFiles(path.parent_path(), {path.filename().string()},
                                       storage::programStartTime());
    storage::removeStaleTemporaryFiles(path.parent_path() / model::companionFolderName(datafile),
                                       storage::typePictureFileNames(),
                                       storage::programStartTime());
}

} // namespace

// Ends in one of three ways: the stored file is loaded, a new default datafile is created, or a
// search of the drives starts and its callback finishes the loading later.
void SettingsDocument::loadAtStartup() {
    platform::Services& services = m_context.services();
    if (m_path.empty()) {
        createDefaultDatafile();
        return;
    }
    if (fileExists(m_path)) {
        loadFound();
        return;
    }
    if (!services.dialogs.askOkCancel(platform::BoxKind::Confirmation,
                                      "File not exists " + m_path + ". Search?")) {
        createDefaultDatafile();
        return;
    }
    // Not cancelled with these settings: the start's hidden ones are gone long before a
    // search of every volume ends, and then the launcher takes the result.
    const std::weak_ptr<const bool> life = m_jobs.life();
    // The launcher and the missing path are captured on their own, because once life has expired
    // the callback must not touch this object or its members.
    capture::searchAllDrives(services, m_path,
                             [this, life, &launcher = m_context.launcher,
                              missing = m_path](const std::vector<std::string>& found) {
                                 if (!life.expired())
                                     chooseFound(found);
                                 else
                                     launcher.takeFoundDatafile(found, missing);
                             });
}

void SettingsDocument::chooseFound(const std::vector<std::string>& found) {
    // m_path still names the missing file here; it changes only after a choice, and declining
    // leads to a new default datafile.
    const std::optional<std::string> chosen =
        launcher::chooseFoundFile(m_context.services(), m_path, found);
    if (!chosen) {
        createDefaultDatafile();
        return;
    }
    m_path = *chosen;
    opt::write(m_context.launcher.ini(), opt::kDataFilePath, m_path);
    loadFound();
}

// Loads the file that m_path names, once it is known to exist. Used for a path found at once and
// for one chosen after a search.
void SettingsDocument::loadFound() {
    removeStaleSaves(m_path);
    const bool splash = m_options.values().splashVisible;
    if (splash)
        m_context.view.showSplash();
    // The result is not needed: a failed read has shown its error already and leaves the sections
    // empty, and the splash still has to close.
    readInto(m_path);
    m_options.readLate();
    if (splash)
        m_context.view.closeSplash();
    m_context.view.refresh();
    // The view is refreshed first, then the icons of the section it shows are loaded; other
    // sections get theirs when shown.
    if (m_sections.currentIndex)
        iconRefresh(*m_sections.currentIndex);
    tellUnsavedCopy();
}

void SettingsDocument::tellUnsavedCopy() {
    storage::IniFile& ini = m_context.launcher.ini();
    const std::string copy = opt::read(ini, opt::kUnsavedCopy);
    if (copy.empty())
        return;
    // Removed before the notice is shown, so the copy is announced once and not at each start.
    ini.deleteKey(opt::kUnsavedCopy.section, opt::kUnsavedCopy.key);
    const std::string text = "Unsaved changes were kept in " + copy;
    m_context.setMessage(text);
    m_context.view.refresh();
    m_context.services().dialogs.showNotice(text);
}

// Writes the edits to a separate copy without asking and leaves the datafile alone. The path is
// returned only when a copy was written; no changes and a failed write both give nothing.
std::optional<std::string> SettingsDocument::keepUnsavedChanges() {
    // A write that is under way ends first: whatever it leaves unsaved goes to the copy.
    settleWrite();
    if (!hasUnsavedChanges())
        return std::nullopt;
    platform::Services& services = m_context.services();
    // Without a path the copy is named after noname.html in the program folder, giving
    // noname.unsaved-<date>.html; noname.html itself is not written.
    const std::string beside =
        m_path.empty() ? (services.programFolder / "noname.html").string() : m_path;
    const std::string copy = copyPathBeside(beside, "unsaved", services.clock.now());
    // Built here rather than through Save: nothing may ask while the session ends.
    const std::string pictures = model::companionFolderName(beside);
    std::error_code ec;
    // The copy lies in the same folder as the datafile and can use its picture folder, but the
    // page is given that name only if the folder is there.
    const bool picturesThere = fs::is_directory(fs::path(beside).parent_path() / pictures, ec);
    const OptionValues& values = m_options.values();
    const std::string page = format::buildDatafilePage(
        m_sections, copy, picturesThere ? pictures : std::string(),
        values.newCharset
            ? std::optional<std::string>(opt::read(m_context.launcher.ini(), opt::kCharset))
            : std::nullopt);
    if (storage::writeFileAtomically(copy, page))
        return std::nullopt;
    // Stored only after the write worked, so the next start does not announce a copy that does not
    // exist. tellUnsavedCopy reads it.
    opt::write(m_context.launcher.ini(), opt::kUnsavedCopy, copy);
    return copy;
}

// Calls close at once, after a successful save, or not at all when the user cancels. The callback
// may run long after this returns.
void SettingsDocument::confirmClose(std::function<void()> close) {
    if (saving()) {
        // Held until afterWrite, which comes back here and decides anew from the state the write
        // left. A second request replaces the first.
        m_closeAfterSave = std::move(close);
        return;
    }
    if (!hasUnsavedChanges()) {
        close();
        return;
    }
    const std::string name = m_path.empty() ? std::string("noname.html") : m_path;
    const int answer = m_context.services().dialogs.askWithButtons(
        {.caption = "Confirmation",
         .text = "Save changes to " + name + "?",
         .buttons = platform::buttons::kYes | platform::buttons::kNo | platform::buttons::kCancel});
    if (answer == platform::answers::kNo) {
        close();
        return;
    }
    // Cancel and a box closed in any other way both keep the window open.
    if (answer != platform::answers::kYes)
        return;
    // A save that failed or was stopped keeps the window open, with the edits.
    save([this, close = std::move(close)](bool written) {
        // Checked again after the write, so the window does not close over edits that the written
        // file lacks.
        if (written && !hasUnsavedChanges())
            close();
    });
}

// Replaces the sections with the content of a file. They are cleared first, so a file that cannot
// be read leaves an empty list and false. Callers set m_path themselves.
bool SettingsDocument::readInto(const std::string& path) {
    platform::Services& services = m_context.services();
    clear();
    auto bytes = storage::readWholeFile(path);
    if (!bytes) {
        services.dialogs.showError(fileErrorText(path, storage::readFailureText()));
        return false;
    }
    if (const model::SectionList* kept = m_context.launcher.sectionsInsteadOf(path, *bytes)) {
        // Not taken: the links stay as they were, and the file on disk is not noted as known,
        // so Save asks before writing over it.
        m_sections = *kept;
        // Compared with noteOnDisk, the path and hash on disk are left as they are; just the saved
        // state is replaced.
        m_saved = std::make_shared<const model::SectionList>(*kept);
        restoreCurrentSection();
        m_context.setMessage(kEmptiedOrReplaced);
        return true;
    }
    format::ReadEvents events;
    // Reading goes on in this same call, so the window is refreshed by hand to show each status
    // text.
    events.status = [this](const std::string& text) {
        m_context.setMessage(text);
        m_context.view.refresh();
    };
    events.progress = [this](int, int) { m_context.view.readProgress(); };
    format::ReadReport report = format::readDatafileText(*bytes, m_sections, events);
    // Follows the parsing because it copies the parsed sections as the saved state. The hash is
    // taken from the raw bytes, not from a page built again.
    noteOnDisk(path, storage::contentHash(*bytes));
    // The reader's last progress text is not news once reading has ended; its findings are.
    m_readMessage = reportRead(path, std::move(report));
    m_context.setMessage(m_readMessage);
    restoreCurrentSection();
    return true;
}

// Sorts what the reader found into two outputs: links over a limit are rescued to a link file and
// told in a box, while faults come back as text for the message panel. An empty result means no
// faults.
std::string SettingsDocument::reportRead(const std::string& path, format::ReadReport report) {
    platform::Services& services = m_context.services();
    // Assigned and not added to, so a read without findings lifts the question left by an earlier
    // one.
    m_askBeforeSave = report.findingCount > 0;
    if (!report.overLimit.empty()) {
        std::string limits;
        std::vector<model::LinkItem> kept;
        for (format::LinksOverLimit& over : report.overLimit) {
            const std::string text = over.sectionOverLimit
                                         ? format::sectionLimitMessage()
                                         : format::linkLimitMessage(over.sectionName);
            // One message for all the sections over the limit.
            if (limits.find(text) == std::string::npos)
                limits += (limits.empty() ? "" : "\n") + text;
            // The report was passed by value and belongs to this call, so its links can be moved
            // out rather than copied.
            kept.insert(kept.end(), std::make_move_iterator(over.items.begin()),
                        std::make_move_iterator(over.items.end()));
        }
        if (!kept.empty()) {
            const std::string text = format::linkFileText(kept);
            const capture::LeftOverPlace place = capture::leftOverFile(
                fs::path(path).parent_path(), fs::path(path).stem().string(), text);
            const fs::path& file = place.file;
            std::optional<std::string> error;
            // A file that holds the same links already counts as kept, with nothing written and no
            // error.
            if (!place.holdsTextAlready)
                error = storage::writeFileAtomically(file, text);
            if (error) {
                limits += "\nCannot create file \"" + file.string() + "\". " + *error +
                          "\nThe links over the limit stay only in the datafile: Save asks "
                          "before writing over it.";
                // The links were not rescued, so saving the sections would remove the last place
                // that holds them; Save has to ask even if there were no findings.
                m_askBeforeSave = true;
            } else {
                limits += "\nThe " + std::to_string(kept.size()) +
                          " links over the limit are kept in the link file " + file.string();
            }
        }
        services.dialogs.showErrorAt(limits, {0, 0});
    }
    if (report.findings.empty())
        return {};
    std::string message = "Read with faults:";
    for (const format::ReadFinding& finding : report.findings)
        message += " " + format::findingText(finding) + ";";
    // The list can be shorter than the count: with 25 faults and 20 listed, " and 5 more;" is
    // added.
    if (report.findingCount > report.findings.size())
        message +=
            " and " + std::to_string(report.findingCount - report.findings.size()) + " more;";
    message += " Save asks before writing over the file.";
    return message;
}

bool SettingsDocument::confirmWriteOverFaults() {
    // Raised by reportRead and lowered by a successful write, a read without faults or a new
    // datafile, so the question returns at each Save until one of them happens.
    if (!m_askBeforeSave)
        return true;
    return m_context.services().dialogs.askOkCancel(
        platform::BoxKind::Confirmation,
        "The datafile " + m_path +
            " was read with faults (see the message panel), and Save writes it as it was "
            "read. Save anyway?");
}

// Opens another datafile, or the current one again. The file is read and checked first, so an
// unreadable file or one that is not a datafile leaves the present sections and path untouched.
bool SettingsDocument::openPath(const std::string& path, bool fromDialog) {
    SettingsView& view = m_context.view;
    view.showSectionsView();
    m_context.setCounters("Open...");
    view.refresh();
    auto bytes = storage::readWholeFile(path);
    if (!bytes) {
        m_context.setCounters("");
        // A choice from a dialog is answered with an error box; the recent list and the reload
        // report in the message panel instead.
        if (fromDialog)
            m_context.services().dialogs.showError(fileErrorText(path, storage::readFailureText()));
        else
            m_context.setMessage("ERROR: Open File" + path);
        view.refresh();
        return false;
    }
    if (!format::isDatafileText(*bytes)) {
        m_context.setCounters("");
        m_context.setMessage("The file is not a datafile of the program!");
        view.refresh();
        return false;
    }
    // Has to come before the read: readInto ends by restoring the current section from these
    // stored settings, so a reloaded file shows the same section again.
    storeCurrentSection();
    // Status texts refresh the window during the read, and the user must not edit sections that
    // are half replaced.
    view.setInputEnabled(false);
    m_path = path;
    readInto(path);
    // Replaces the reader's progress text, but faults go first because they explain why Save will
    // ask.
    m_context.setMessage(m_readMessage.empty() ? "Save new data !" : m_readMessage);
    if (fromDialog && !m_path.empty())
        storage::RecentDatafiles(m_context.launcher.ini()).update(m_path);
    view.setInputEnabled(true);
    m_context.setCounters("");
    view.refresh();
    if (m_sections.currentIndex)
        iconRefresh(*m_sections.currentIndex);
    return true;
}

void SettingsDocument::open() {
    std::optional<std::string> chosen = m_context.view.chooseOpenFile(m_path);
    if (!chosen) {
        // Cancelling the dialog still enters the present datafile in the recent list.
        if (!m_path.empty())
            storage::RecentDatafiles(m_context.launcher.ini()).update(m_path);
        return;
    }
    openPath(*chosen, true);
}

void SettingsDocument::openRecent(const std::string& path) {
    // Tested before openPath switches the view, so an entry whose file is gone changes nothing but
    // the message.
    if (!fileExists(path)) {
        m_context.setMessage("File not exists " + path);
        m_context.view.refresh();
        return;
    }
    openPath(path, false);
}

void SettingsDocument::reloadCurrent() {
    if (m_path.empty())
        return;
    // What the editor wrote is compared with this write's bytes once it has ended.
    if (saving()) {
        // afterWrite looks at the flag and has the launcher check the file then.
        m_changedDuringWrite = true;
        return;
    }
    // The launch menu is rebuilt only from sections that were really read.
    if (!openPath(m_path, false))
        return;
    buildLaunchMenu(m_context.launcher.launchMenu());
}

// Answers a change made by another program, from the most harmful case down: a deleted file, an
// emptied or foreign one, then a normal change with or without unsaved edits. In all but the last
// the sections in memory stay as they are.
void SettingsDocument::readChangedDatafile() {
    if (m_path.empty())
        return;
    // The sections are being written: what changed is looked at when the write has ended.
    if (saving()) {
        m_changedDuringWrite = true;
        return;
    }
    const std::optional<std::string> bytes = storage::readWholeFile(m_path);
    std::error_code ec;
    // Deleted means that the read failed and the lookup says, without an error of its own, that
    // nothing is there. A file that exists but cannot be read, or a folder that cannot be looked
    // into, is not reported as deleted.
    if (!bytes && !fs::exists(m_path, ec) && !ec) {
        m_context.setMessage("The datafile was deleted by another program. Save writes it again.");
        m_context.view.refresh();
        return;
    }
    if (bytes && m_context.launcher.sectionsInsteadOf(m_path, *bytes) != nullptr) {
        m_context.setMessage(kEmptiedOrReplaced);
        m_context.view.refresh();
        return;
    }
    // Reading now would throw the user's edits away, so the decision is left to
    // confirmWriteOverChanged at the next Save.
    if (hasUnsavedChanges()) {
        m_context.setMessage(
            "The datafile was changed by another program. Save asks before writing over it.");
        m_context.view.refresh();
        return;
    }
    readAgain("The datafile was changed by another program and was read again.");
}

// Reads the current datafile anew and brings everything made from it up to date. The message tells
// why and is put before any faults found.
void SettingsDocument::readAgain(const std::string& message) {
    readInto(m_path);
    // A settings logic made just for this read has not read the menu's lengths yet.
    if (!m_options.lateOptionsRead())
        m_options.readLate();
    // As after Save: the recent sections hold copies of the sections that were read before.
    m_context.launcher.lastMenu().clear();
    buildLaunchMenu(m_context.launcher.launchMenu());
    m_context.setMessage(m_readMessage.empty() ? message : message + " " + m_readMessage);
    m_context.view.refresh();
    if (m_sections.currentIndex)
        iconRefresh(*m_sections.currentIndex);
}

// Records the present sections as equal to the file at this path. It must be called while both
// really match, since the launcher compares later changes with this hash.
void SettingsDocument::noteOnDisk(const std::string& path,
                                  std::optional<std::uint64_t> contentHash) {
    // One unchangeable copy is shared with the launcher, so later edits of m_sections do not reach
    // it and no second copy is made.
    m_saved = std::make_shared<const model::SectionList>(m_sections);
    m_onDiskPath = path;
    m_onDiskHash = contentHash;
    m_context.launcher.datafileKnown(path, contentHash, m_saved);
}

// Gives the launcher the last known state again after a failed write; the members still describe
// it, as settleWrite changes them only on success.
void SettingsDocument::noteOnDiskAgain() {
    m_context.launcher.datafileKnown(m_onDiskPath, m_onDiskHash, m_saved);
}

// Starts an empty datafile without a path; the first Save then asks for a name. The stored
// datafile path is not changed here, so until that Save the next start loads the earlier file.
void SettingsDocument::newDatafile() {
    m_context.view.showSectionsView();
    storeCurrentSection();
    clear();
    m_path.clear();
    // Comes after the clear, so the empty list becomes the saved state. There is no file and
    // therefore no hash.
    noteOnDisk("", std::nullopt);
    m_askBeforeSave = false;
    m_readMessage.clear();
    m_context.setMessage("Save new data !");
    m_context.view.refresh();
}

void SettingsDocument::showInBrowser() {
    // The window makes room only if the browser was started.
    if (model::runFile(m_context.services(), m_path, true))
        m_context.view.minimizeWindow();
}

// Collects the settings by value on the calling side, so the writing job does not have to read the
// ini file.
storage::WriterOptions SettingsDocument::writerOptions() const {
    storage::WriterOptions options;
    options.newCharset = m_options.values().newCharset;
    options.charset = opt::read(m_context.launcher.ini(), opt::kCharset);
    return options;
}

void SettingsDocument::completeLinksBeforeWrite() {
    // Saving records no step of Undo unless a link is completed here: only then is the copy
    // of the sections that Undo needs made.
    if (hasIncompleteWebsiteLink(m_sections))
        recordChanges([this] { completeWebsiteLinks(m_sections, m_context.services()); });
}

// Writes at once and waits for the result. Unlike writeTo it leaves m_path, the saved state and
// the launcher's known datafile alone, which suits a conflict copy.
std::optional<std::string> SettingsDocument::writeFile(const std::string& path) {
    completeLinksBeforeWrite();
    return storage::writeDatafile(path, m_sections, writerOptions());
}

// Starts a write in a job and returns; ended is told the outcome later. If an exit settles the
// write first, ended is not called at all.
void SettingsDocument::writeTo(const std::string& path, std::function<void(bool)> ended) {
    const storage::WriterOptions options = writerOptions();
    completeLinksBeforeWrite();
    // The job builds the page from its own copy of the sections and tells its hash before the
    // bytes land, so the watcher never takes this write for another program's.
    auto written = std::make_shared<WrittenDatafile>();
    // Taken after the links were completed, or the page would lack their schemes. The job reads
    // this copy and not m_sections.
    written->sections = std::make_shared<const model::SectionList>(m_sections);
    auto own = std::make_shared<launcher::Launcher::OwnWrite>();
    own->path = path;
    // Announced before the job starts, so the launcher knows of the write before the first byte
    // can change on disk.
    m_context.launcher.ownWriteStarted(own);
    auto result = std::make_shared<std::promise<std::optional<std::string>>>();
    const std::uint64_t id = ++m_writes;
    // The number tells writes apart: the callback of a write that was settled early must not take
    // the result of a newer one.
    m_write = PendingWrite{id, result->get_future().share(), path, written};
    const std::weak_ptr<const bool> life = m_jobs.life();
    // Not stopped by a cancel: a write begun is better ended than left as a temporary file.
    auto work = [written, own, result, path, options](platform::JobContext&) {
        try {
            const storage::PreparedDatafile prepared =
                storage::prepareDatafile(path, *written->sections, options);
            own->hash = storage::contentHash(prepared.page);
            // Release order makes the hash visible to a thread that sees the flag set with acquire
            // order; setting the flag first could show an unfinished hash.
            own->hashed.store(true, std::memory_order_release);
            std::optional<std::string> error = storage::writePreparedDatafile(prepared);
            // Stored before the result is set, so whoever has waited for the result can read the
            // hash without a race.
            written->hash = own->hash;
            result->set_value(std::move(error));
        } catch (const std::exception& e) {
            // An exception becomes an ordinary error text, so a failed build of the page is
            // reported like a failed write.
            result->set_value(std::string(e.what()));
        }
    };
    auto finished = [this, life, id, path, ended = std::move(ended)] {
        // Gone, or taken already by an exit that waited for it.
        if (life.expired() || !m_write || m_write->id != id)
            return;
        if (const std::optional<std::string> error = settleWrite()) {
            m_context.services().dialogs.showError(fileErrorText(path, *error));
            ended(false);
        } else {
            ended(true);
        }
        // Last, so that the end of Save has run before a put-off reload or close looks at the
        // document.
        afterWrite();
    };
    m_jobs.adopt(m_context.services().jobs.start(std::move(work), std::move(finished)));
}

// Waits for the write under way and takes its result over into the members. Nothing is returned
// both when there was no write and when it succeeded; an error text leaves path and saved state as
// they were.
std::optional<std::string> SettingsDocument::settleWrite() {
    if (!m_write)
        return std::nullopt;
    PendingWrite write = std::move(*m_write);
    // Emptied before waiting, so the callback that still follows finds no write of its number and
    // does nothing.
    m_write.reset();
    std::optional<std::string> error;
    try {
        error = write.result.get();
    } catch (const std::future_error& e) {
        // The promise is broken if the job was dropped before it set a result; that counts as a
        // failed write.
        error = e.what();
    }
    m_context.launcher.ownWriteEnded();
    if (error) {
        noteOnDiskAgain();
        return error;
    }
    WrittenDatafile& written = *write.written;
    m_path = write.path;
    // The old saved state is set aside and not freed here, because it can be large;
    // freeRetiredElsewhere takes it.
    m_retiredSaved = std::exchange(m_saved, written.sections);
    m_onDiskPath = write.path;
    m_onDiskHash = written.hash;
    m_context.launcher.datafileKnown(write.path, written.hash, written.sections);
    // The file now holds what is in memory, so the faults of the last read no longer matter.
    m_askBeforeSave = false;
    m_readMessage.clear();
    return std::nullopt;
}

void SettingsDocument::afterWrite() {
    // The callback just told may have begun another write; what was put off then waits for the end
    // of that one.
    if (saving())
        return;
    if (m_changedDuringWrite) {
        // Lowered before the call, so a change noticed during it can raise the flag again.
        m_changedDuringWrite = false;
        m_context.launcher.datafileChangedOnDisk();
    }
    if (std::function<void()> close = std::move(m_closeAfterSave)) {
        // A moved-from std::function may still hold something, so the member is emptied explicitly
        // before confirmClose can fill it again.
        m_closeAfterSave = nullptr;
        confirmClose(std::move(close));
    }
}

// True lets Save write over the file. False ends that Save, either because the user backed out or
// because the user's version went to a copy instead.
bool SettingsDocument::confirmWriteOverChanged() {
    launcher::Launcher& launcher = m_context.launcher;
    // If the launcher knows another path, it has nothing to compare this file with, and no
    // question is asked.
    if (launcher.knownDatafile() != m_path || !launcher.datafileChangedElsewhere())
        return true;
    platform::Services& services = m_context.services();
    if (const std::optional<std::string> bytes = storage::readWholeFile(m_path);
        bytes && launcher.sectionsInsteadOf(m_path, *bytes) != nullptr) {
        // Nothing there to keep beside the user's version: write over it, or write nothing.
        return services.dialogs.askWithButtons(
                   {.caption = "Confirmation",
                    .text = std::string(kEmptiedOrReplaced) + ". Write your links over it?",
                    .buttons = platform::buttons::kYes | platform::buttons::kNo}) ==
               platform::answers::kYes;
    }
    const int answer = services.dialogs.askWithButtons(
        {.caption = "Confirmation",
         .text = "The datafile was changed by another program. Overwrite it?",
         .buttons = platform::buttons::kYes | platform::buttons::kNo});
    if (answer == platform::answers::kYes)
        return true;
    // A box closed without an answer writes nothing, neither the datafile nor a copy.
    if (answer != platform::answers::kNo)
        return false;
    // Both stay: the user's version beside it, and the datafile as the other program left it.
    const std::string copy = copyPathBeside(m_path, "conflict", services.clock.now());
    // The copy comes first, because readAgain replaces the sections; when it fails, the edits stay
    // in memory and the file is not read.
    if (auto error = writeFile(copy)) {
        services.dialogs.showError(fileErrorText(copy, *error));
        return false;
    }
    readAgain("Your version was saved as " + copy + ". The datafile was read again.");
    return false;
}

void SettingsDocument::saveAs(SaveEnded ended) {
    // Used for the ends inside this call, which is why it may refer to the parameter; the write's
    // own callback takes the function along instead.
    const auto end = [&ended](bool written) {
        if (ended)
            ended(written);
    };
    // Returns without calling ended, as the running write has its own callback.
    if (saving())
        return;
    std::optional<std::string> chosen = m_context.view.chooseSaveFile("noname.html");
    if (!chosen) {
        end(false);
        return;
    }
    platform::Services& services = m_context.services();
    if (fs::exists(*chosen)) {
        services.beeper.beep(platform::BeepKind::Plain);
        if (!services.dialogs.askOkCancel(platform::BoxKind::Warning,
                                          " The File " + *chosen + " exists. Rewrite?")) {
            // Keeping the existing file counts as not written, so a Save that came through here
            // stops as well.
            end(false);
            return;
        }
    }
    SettingsView& view = m_context.view;
    view.setInputEnabled(false);
    // settleWrite has made the chosen path the current one by now. Menu and options are not
    // touched here; Save does that when it came through this method.
    writeTo(*chosen, [this, ended = std::move(ended)](bool written) {
        m_context.view.setInputEnabled(true);
        m_context.view.refresh();
        if (ended)
            ended(written);
    });
}

// Has three ways: without a path it goes through saveAs, after a refused question it ends, and
// otherwise it starts the write and uses the waiting time to prepare the launch menu.
void SettingsDocument::save(SaveEnded ended) {
    // The running save writes these same sections: the window took no edits since it began.
    if (saving())
        return;
    // Callers may pass no callback, so the test is made in one place.
    auto end = [ended = std::move(ended)](bool written) {
        if (ended)
            ended(written);
    };
    SettingsView& view = m_context.view;
    if (m_path.empty()) {
        saveAs([this, end = std::move(end)](bool written) {
            if (written) {
                // saveAs has just allowed input again; finishSave works with it blocked and allows
                // it at its end.
                m_context.view.setInputEnabled(false);
                finishSave();
            }
            end(written);
        });
        return;
    }
    // The second question is not asked when the first was refused.
    if (!confirmWriteOverFaults() || !confirmWriteOverChanged()) {
        end(false);
        return;
    }
    m_context.setCounters("Save datafile...");
    view.setInputEnabled(false);
    writeTo(m_path, [this, end = std::move(end)](bool written) {
        if (written) {
            finishSave();
        } else {
            // No menu is built after a failed write, and a later one should look at the mounted
            // volumes anew.
            m_iconsAhead.reset();
            m_context.view.setProgress(std::nullopt);
            m_context.setCounters("");
            m_context.view.setInputEnabled(true);
            m_context.view.refresh();
        }
        end(written);
    });
    // The progress is shown, and the launch menu's sections made, while the file is written;
    // nothing is painted before this returns, and the menu itself changes only once the write
    // worked.
    if (saving()) {
        view.setProgress(1);
        view.refresh();
        // Made with the same menuSettings that buildLaunchMenu uses, and handed to it through
        // m_sectionMenus once the write has succeeded.
        launcher::prepareSectionMenus(m_sectionMenus, m_sections, menuSettings());
        m_iconsAhead.emplace(m_context.launcher.iconSources());
    }
}

// The second half of Save, run once the file is written: rebuilds the launch menu, stores path and
// options, updates autorun and the recent list, and allows input again. It expects m_path to name
// the written file.
void SettingsDocument::finishSave() {
    platform::Services& services = m_context.services();
    SettingsView& view = m_context.view;
    launcher::Launcher& launcher = m_context.launcher;
    // No refresh here: nothing is painted before the end of Save, which refreshes once.
    m_context.setCounters("Create menu...");
    view.setProgress(3);
    launcher.lastMenu().clear();
    // The old tree is freed once Save has ended, off this thread.
    m_oldMenuFreedLater = true;
    buildLaunchMenu(launcher.launchMenu());
    m_oldMenuFreedLater = false;
    view.setProgress(6);

    {
        // The block ends the batch before the trimming below works on the same ini file.
        storage::IniFile::Batch batch(launcher.ini());
        opt::write(launcher.ini(), opt::kDataFilePath, m_path);
        m_options.write();
    }
    const OptionValues& values = m_options.values();
    // Needs the menu that was just built, so it cannot move above buildLaunchMenu.
    launcher::trimExecutedActions(launcher.launchMenu(), launcher.ini(), values.addExecuted,
                                  values.addRemember);
    launcher.optionsSaved();
    if (m_options.autorunChanged()) {
        // Marked as stored only when the system accepted it; after a failure the user gets the
        // error and the rest of Save goes on.
        if (services.system.setAutorun(m_options.autorun()))
            m_options.autorunStored();
        else
            services.dialogs.showError("External error!");
    }

    storage::RecentDatafiles(launcher.ini()).update(m_path);
    m_context.setMessage("OK");

    view.setProgress(std::nullopt);
    m_context.setCounters("");
    m_context.panels.first = "Setting";
    view.setInputEnabled(true);
    view.refresh();
    freeRetiredElsewhere();
}

// Hands the replaced menu tree and the former saved state to a job that frees them. Called last in
// Save, when nothing here needs them.
void SettingsDocument::freeRetiredElsewhere() {
    // Thousands of strings: freed on a worker while the window goes on.
    struct Retired {
        std::vector<launcher::LaunchMenuItem> tree;
        std::shared_ptr<const model::SectionList> saved;
    };
    auto retired = std::make_shared<Retired>(
        Retired{std::move(m_sectionMenus.retired), std::move(m_retiredSaved)});
    // Both members are left empty, so the next Save starts without remains of this one.
    m_sectionMenus.retired.clear();
    m_retiredSaved.reset();
    // Nothing was replaced, for example at a first build, and no job is needed.
    if (retired->tree.empty() && !retired->saved)
        return;
    m_context.services().jobs.start(
        [retired](platform::JobContext&) {
            // Emptied inside the job, because the last owner of the holder could otherwise be the
            // calling thread, and the freeing would happen there.
            retired->tree.clear();
            retired->tree.shrink_to_fit();
            // Gives up this reference only; if the launcher or another holder still shares the
            // sections, they live on.
            retired->saved.reset();
        },
        [] {});
}

std::vector<std::string> SettingsDocument::recentMenuEntries() const {
    // The list is made from the ini file on each call, so nothing here can go stale.
    return storage::RecentDatafiles(m_context.launcher.ini()).menuEntries(fileExists);
}

bool SettingsDocument::recentListEmpty() const {
    return storage::RecentDatafiles(m_context.launcher.ini()).empty();
}

void SettingsDocument::countItems() {
    storage::RecentDatafiles recent(m_context.launcher.ini());
    // No number comes back when the box is cancelled, and the stored count then stays.
    if (const std::optional<std::uint16_t> count = m_context.services().dialogs.inputNumber(
            {.caption = "Count items",
             .label = "Remember (0..15)",
             .initialText = std::to_string(static_cast<std::uint16_t>(recent.count())),
             .minimum = 0,
             .maximum = 15}))
        recent.setCount(*count);
}

// Gathers what decides the look of the launch menu, in one place for both the preparation during
// Save and the build itself.
launcher::LaunchMenuSettings SettingsDocument::menuSettings() const {
    const OptionValues& values = m_options.values();
    launcher::LaunchMenuSettings settings;
    settings.itemLength = values.lengthItems;
    settings.executedLength = values.lengthExAcItems;
    settings.notSorted = values.menuNotSorted;
    settings.mark = values.mark;
    settings.markInsert = values.insert;
    settings.bestThreshold = values.bestLink;
    settings.settingsOnScreen = m_context.view.onScreen();
    return settings;
}

// Fills the given menu from the present sections. After a Save it uses the icon sources and
// section menus prepared during the write; at other times it collects the sources now.
void SettingsDocument::buildLaunchMenu(launcher::LaunchMenu& launchMenu) {
    const launcher::LaunchMenuSettings settings = menuSettings();
    platform::Services& services = m_context.services();
    // Save reads the mounted volumes while its file is written.
    launcher::IconSources icons =
        m_iconsAhead ? std::move(*m_iconsAhead) : m_context.launcher.iconSources();
    // Moving out of an optional leaves it engaged, so without the reset the next build would use
    // the emptied sources.
    m_iconsAhead.reset();
    launcher::buildLaunchMenu(launchMenu, m_sections, settings, m_context.launcher.bestLinks(),
                              &icons, &services.clock, &m_sectionMenus);
    // Outside of Save the replaced tree is freed here at once; during Save it stays for
    // freeRetiredElsewhere.
    if (!m_oldMenuFreedLater)
        m_sectionMenus.retired.clear();
}

std::vector<bool>& SettingsDocument::iconFlags() {
    // Brings the flags to one for each section before they are used; sections added elsewhere
    // start as not loaded.
    m_iconsLoaded.resize(m_sections.sections.size(), false);
    return m_iconsLoaded;
}

void SettingsDocument::appendSection(model::Section section) {
    m_sections.sections.push_back(std::move(section));
    // The flags are resized after the section was added, so the last one belongs to it.
    iconFlags().back() = false;
}

void SettingsDocument::removeSection(std::size_t position) {
    if (position >= m_sections.sections.size())
        return;
    // Fetched while the section is still there, because iconFlags cuts the list to the number of
    // sections. With flags 1,0,1 and position 0 the result is 0,1; removing the section first
    // would cut the last flag and leave the wrong ones. The current index is not adjusted here.
    std::vector<bool>& flags = iconFlags();
    flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(position));
    m_sections.sections.erase(m_sections.sections.begin() + static_cast<std::ptrdiff_t>(position));
}

void SettingsDocument::swapSections(std::size_t first, std::size_t second) {
    // Name, type, flag and items travel together, and so do the loaded icons.
    std::swap(m_sections.sections[first], m_sections.sections[second]);
    // Both positions must exist, as there is no range test here.
    std::vector<bool>& flags = iconFlags();
    // Elements of a vector of bool are proxies and not real references, so the value is held in a
    // plain bool for the exchange.
    const bool moved = flags[first];
    flags[first] = flags[second];
    flags[second] = moved;
}

// Loads the icons of one section and marks them as loaded. A position past the end is ignored, and
// the counters panel is emptied afterwards.
void SettingsDocument::iconRefresh(std::size_t section) {
    if (section >= m_sections.sections.size())
        return;
    m_context.view.refreshItemIcons(section);
    iconFlags()[section] = true;
    m_context.setCounters("");
}

bool SettingsDocument::iconsLoaded(std::size_t section) const {
    // The flags may be shorter than the sections, as they are resized only by iconFlags, which a
    // const method cannot call; a missing flag means not loaded.
    return section < m_sections.sections.size() && section < m_iconsLoaded.size() &&
           m_iconsLoaded[section];
}

} // namespace varnimo::settings
