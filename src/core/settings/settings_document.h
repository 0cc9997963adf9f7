#pragma once

#include "core/format/datafile_reader.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/model/sections.h"
#include "core/platform/jobs.h"
#include "core/settings/edit_history.h"
#include "core/storage/datafile_store.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::settings {

struct SettingsContext;
class SettingsOptions;

// The sections being edited, the current section and the datafile they come from and go to:
// opening, saving, a new datafile and the recent list.
class SettingsDocument {
public:
    SettingsDocument(SettingsContext& context, SettingsOptions& options);

    model::SectionList& sections() { return m_sections; }
    const model::SectionList& sections() const { return m_sections; }
    const std::string& path() const { return m_path; }
    // The stored datafile path, read at creation.
    void readStoredPath();
    // Loads the current datafile at the first show, or creates the default one.
    void loadAtStartup();

    // Hears at the end of a save whether the datafile was written (false after an error, or
    // when the user stopped it), on the thread that asked for the save.
    using SaveEnded = std::function<void(bool written)>;
    // "Save  all setting": the datafile (or Save as without one), the launch menu, the options.
    // The datafile is written by a job; the window takes no input until the end. A save asked
    // for while one runs is not made (nor is its `ended` called): the running one writes the
    // same sections.
    void save(SaveEnded ended = {});
    void saveAs(SaveEnded ended = {});
    // A datafile write has started and not ended yet.
    bool saving() const { return m_write.has_value(); }
    void open();
    void openRecent(const std::string& path);
    // Reads the current datafile again and rebuilds the launch menu from it.
    void reloadCurrent();
    // Another program changed the current datafile: without unsaved changes it is read again
    // and the launch menu rebuilt; with them nothing is read, and Save asks first.
    void readChangedDatafile();
    // The sections differ from what was last read or written.
    bool hasUnsavedChanges() const { return m_sections.sections != m_saved->sections; }
    // The program ends: unsaved changes go, without a question, to a copy beside the datafile
    // ("<name>.unsaved-<date>.html"), which the next start names. A write under way is waited
    // for first. The copy's path, if written.
    std::optional<std::string> keepUnsavedChanges();
    // The closing question: "Save changes to <datafile>?" with Yes, No and Cancel. Runs `close`
    // when the window may close: nothing unsaved or No at once, Yes once the save worked. Asked
    // during a save, it is asked again when the save has ended.
    void confirmClose(std::function<void()> close);
    void newDatafile();
    // Shows the datafile as the desktop opens it; the window steps aside.
    void showInBrowser();
    std::vector<std::string> recentMenuEntries() const;
    bool recentListEmpty() const;
    // "Count items" under the recent list: its length, 0 to 15, written at once.
    void countItems();
    // The current section's name, kept in Setting.ini for the next start.
    void storeCurrentSection();

    // Rebuilds everything under "GO..." from the sections.
    void buildLaunchMenu(launcher::LaunchMenu& launchMenu);

    // Section changes that keep the loaded-icons flags in step.
    void appendSection(model::Section section);
    void removeSection(std::size_t position);
    void swapSections(std::size_t first, std::size_t second);
    // Runs `change` and keeps what it did to the sections as one step of Undo; a change inside
    // another belongs to the outer one, and loading a datafile keeps nothing.
    void recordChanges(const std::function<void()>& change);
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // False when there was nothing to undo or redo.
    bool undo();
    bool redo();

    // The icon refresh of a section, and whether its icons were loaded since it last changed.
    void iconRefresh(std::size_t section);
    bool iconsLoaded(std::size_t section) const;

private:
    void createDefaultDatafile();
    // The end of the search for a datafile that went missing: the user picks one of the files
    // found, or a new datafile is made.
    void chooseFound(const std::vector<std::string>& found);
    // The start's read of the datafile at m_path.
    void loadFound();
    // Reads a datafile into the emptied list. False when it could not be read at all.
    bool readInto(const std::string& path);
    // Open's steps 2 to 4; false when the file was not taken.
    bool openPath(const std::string& path, bool fromDialog);
    // Writes the datafile at `path` as a job; `ended` hears whether it was written.
    void writeTo(const std::string& path, std::function<void(bool)> ended);
    // Takes the result of the write under way (waiting for it if needed) into the document.
    // The system's reason when it failed.
    std::optional<std::string> settleWrite();
    // Offers "www." links their scheme, as a step of Undo when one changes.
    void completeLinksBeforeWrite();
    // The launch menu and the saved sections a save replaced, freed by a job.
    void freeRetiredElsewhere();
    // Save after the datafile was written: the launch menu, the options, the recent list.
    void finishSave();
    // What waited for the end of a write: a change on disk seen meanwhile, a close.
    void afterWrite();
    // Tells what the read of `path` kept out or could not take as written: the links over the
    // limits go to a link file beside it first. The text for the message panel.
    std::string reportRead(const std::string& path, format::ReadReport report);
    // Before Save writes over a datafile that was read with faults: the user's answer.
    bool confirmWriteOverFaults();
    storage::WriterOptions writerOptions() const;
    launcher::LaunchMenuSettings menuSettings() const;
    // The datafile text of the sections at `path`, written on the spot (a copy beside the
    // datafile); the system's reason when it failed.
    std::optional<std::string> writeFile(const std::string& path);
    // What is on disk at `path` now matches the sections (nothing when it cannot be read).
    void noteOnDisk(const std::string& path, std::optional<std::uint64_t> contentHash);
    // The watcher learns the datafile as last noted again (a write that failed).
    void noteOnDiskAgain();
    // Before Save writes over a datafile another program changed since: the user's answer.
    // False when the user's version went beside it instead, or nothing was decided.
    bool confirmWriteOverChanged();
    // Reads the current datafile again into the sections and the launch menu (without the
    // recent sections of the old ones), and says `message`.
    void readAgain(const std::string& message);
    void restoreCurrentSection();
    // At start: names the copy of unsaved changes the last end of the program wrote.
    void tellUnsavedCopy();
    void clear();
    std::vector<bool>& iconFlags();
    // After an undo or redo step (when `stepped`): the icons follow the restored sections.
    bool historyStepped(bool stepped);

    SettingsContext& m_context;
    SettingsOptions& m_options;
    model::SectionList m_sections;
    std::string m_path;
    std::vector<bool> m_iconsLoaded;
    // The sections as last read or written, to tell unsaved changes.
    // Shared with the launcher, which keeps the same sections for the same file.
    std::shared_ptr<const model::SectionList> m_saved =
        std::make_shared<const model::SectionList>();
    EditHistory m_history;
    // Counts the loads, so a change that loaded a datafile records nothing.
    std::size_t m_loads = 0;
    bool m_recording = false;
    // What the last read said in the message panel, and whether Save asks before it writes
    // over what it read (the read had faults, or links over a limit could not be kept).
    std::string m_readMessage;
    bool m_askBeforeSave = false;
    // The datafile as last noted on disk, for the watcher when a write fails.
    std::string m_onDiskPath;
    std::optional<std::uint64_t> m_onDiskHash;
    // What a write job wrote: filled by the job, read once it has ended.
    struct WrittenDatafile {
        std::shared_ptr<const model::SectionList> sections;
        std::uint64_t hash = 0;
    };
    // The datafile write under way: its result, set by the job as soon as the file is written,
    // and what it writes.
    struct PendingWrite {
        std::uint64_t id = 0;
        std::shared_future<std::optional<std::string>> result;
        std::string path;
        std::shared_ptr<WrittenDatafile> written;
    };
    std::optional<PendingWrite> m_write;
    std::shared_ptr<const model::SectionList> m_retiredSaved;
    bool m_oldMenuFreedLater = false;
    // The icon sources Save read while its write ran, for the build that follows it.
    std::optional<launcher::IconSources> m_iconsAhead;
    std::uint64_t m_writes = 0;
    // Another program's change reported during a write is looked at after it.
    bool m_changedDuringWrite = false;
    // A close asked for during a save.
    std::function<void()> m_closeAfterSave;
    // What the last launch menu build made of each section, so Save makes only what changed.
    launcher::SectionMenus m_sectionMenus;
    platform::JobOwner m_jobs;
};

} // namespace varnimo::settings
