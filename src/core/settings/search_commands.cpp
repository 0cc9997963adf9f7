#include "core/settings/search_commands.h"

#include "core/capture/file_search.h"
#include "core/launcher/launcher.h"
#include "core/model/file_checks.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/platform/dialogs.h"
#include "core/platform/services.h"
#include "core/settings/capture_commands.h"
#include "core/settings/command_table.h"
#include "core/settings/item_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/storage/ini_file.h"

namespace varnimo::settings {

namespace {

constexpr std::size_t kListedMissingFiles = 15;
// The search picture of the strip.
constexpr int kSearchPicture = 4;

// Picks one of two separate histories: Files and Websites sections share one, the other types use
// the second. The split matches forFiles in searchAndAdd, so masks for files and masks for folders
// do not mix.
const char* historySectionFor(model::SectionType type) {
    return type == model::SectionType::Files || type == model::SectionType::Websites ? "HS" : "HF";
}

} // namespace

void SearchCommands::registerCommands(CommandTable& commands) {
    commands.add(
        Command::SearchAndAdd, [this] { searchAndAdd(); },
        [this] { return addLinkEntries(m_document.sections().current()).searchAndAdd; });
}

std::string SearchCommands::missingFilesQuestion(const std::vector<std::string>& names) {
    std::string text = "Searching for of selected file(s)?\n\r";
    for (std::size_t i = 0; i < names.size() && i <= kListedMissingFiles; ++i) {
        text += "\n\r";
        text += i < kListedMissingFiles
                    ? model::shortenCaption(names[i], 100, model::LinkKind::File)
                    : std::string("and more...");
    }
    return text;
}

// The masks are the keys of the section and their values are not used, so the order of the keys is
// the order of the history.
std::vector<std::string> SearchCommands::readHistory(const char* section) const {
    std::vector<std::string> history;
    for (const auto& [key, value] : m_context.launcher.ini().readSectionValues(section))
        history.push_back(key);
    return history;
}

// Rewrites the whole section, because the order of the keys carries the order of use. With history
// a, b, c and typed b the keys become b, a, c. When both inputs are empty it returns before
// erasing, so the stored section stays as it was.
void SearchCommands::saveHistory(const char* section, const std::vector<std::string>& history,
                                 const std::string& typed) {
    if (history.empty() && typed.empty())
        return;
    storage::IniFile& ini = m_context.launcher.ini();
    storage::IniFile::Batch batch(ini);
    ini.eraseSection(section);
    // The typed text first: a mask used again moves to the top and is kept once.
    if (!typed.empty())
        ini.writeString(section, typed, "");
    for (const std::string& mask : history)
        if (!mask.empty() && !ini.valueExists(section, mask))
            ini.writeString(section, mask, "");
    batch.finish();
}

void SearchCommands::searchAndAdd() {
    // One search at a time: the window shows the running one's progress.
    if (m_jobs.busy())
        return;
    model::Section* section = m_document.sections().current();
    if (section == nullptr)
        return;
    if (!model::canAddLink(*section)) {
        showLinksLimit(m_context);
        m_context.view.refresh();
        return;
    }
    const std::size_t position = *m_document.sections().currentIndex;
    const std::size_t links = model::realLinkCount(*section);
    const bool forFiles =
        section->type == model::SectionType::Files || section->type == model::SectionType::Websites;
    const char* historySection = historySectionFor(section->type);
    std::vector<std::string> history = readHistory(historySection);

    std::vector<std::string> missing;
    for (std::size_t p : m_context.view.itemSelection().selected) {
        if (p >= section->items.size())
            continue;
        const model::LinkItem& item = section->items[p];
        if (!model::isDivider(item) && !model::isUrl(item.link) && !model::fileExists(item.link))
            missing.emplace_back(model::fileNamePart(item.link));
    }
    platform::Services& services = m_context.services();
    bool searchMissing = false;
    if (!missing.empty()) {
        namespace buttons = platform::buttons;
        searchMissing =
            services.dialogs.askWithButtons({.caption = "Search file",
                                             .text = missingFilesQuestion(missing),
                                             .buttons = buttons::kYes | buttons::kNo,
                                             .picture = kSearchPicture,
                                             .pictureSize = {32, 32}}) == platform::answers::kYes;
    }
    std::optional<std::string> folder;
    {
        launcher::KeepOnTopSlowdown quiet(m_context.launcher.view());
        folder = m_context.view.chooseLinkFolder("Select drive or folder- for search");
    }
    std::string masks;
    if (searchMissing) {
        if (!folder)
            return;
        for (const std::string& name : missing)
            masks += (masks.empty() ? "" : ",") + name;
    } else {
        if (!folder) {
            saveHistory(historySection, history, "");
            return;
        }
        const MaskAnswer answer = m_context.view.askMasks(*folder, history);
        saveHistory(historySection, answer.history, answer.text);
        if (!answer.accepted)
            return;
        masks = answer.text;
    }
    search(*folder, masks, !forFiles, links, position);
}

void SearchCommands::search(const std::string& folder, const std::string& masks, bool folders,
                            std::size_t links, std::size_t position) {
    platform::Services& services = m_context.services();
    m_context.panels.search = "";
    m_context.setCounters("Search(Stop - ESC)");
    m_context.setMessage("");
    m_context.stopFlag = false;
    m_context.view.refresh();
    struct Outcome {
        std::vector<std::string> found;
        bool limit = false;
    };
    const platform::Clock& clock = services.clock;
    const std::weak_ptr<const bool> life = m_jobs.life();
    auto work = [this, life, folder, masks, folders, links, &clock](platform::JobContext& job) {
        capture::FileSearch search(clock);
        search.kind =
            folders ? capture::FileSearch::Kind::Folders : capture::FileSearch::Kind::Files;
        search.firstFolder = folder;
        search.masks = masks;
        search.subfolders = true;
        search.stopToken = job.job->stopToken();
        Outcome outcome;
        std::string entered;
        search.onFolder = [&entered](const std::string& f) { entered = f; };
        search.onFound = [&](const std::string&) {
            if (search.results.size() + links < model::kMaxLinks)
                return;
            search.stop();
            outcome.limit = true;
        };
        search.onFrame = [&] {
            job.post([this, life, self = job.job, total = search.results.size(),
                      shown = model::shortenCaption(entered, 50, model::LinkKind::Folder)] {
                if (life.expired())
                    return;
                m_context.setMessage(shown);
                m_context.panels.search = "Total found: " + std::to_string(total);
                m_context.view.refresh();
                // Esc raises the flag while the search runs.
                if (m_context.stopFlag)
                    self->cancel();
            });
        };
        search.run();
        outcome.found = std::move(search.results);
        return outcome;
    };
    auto finished = [this, life, position](Outcome outcome) {
        if (life.expired())
            return;
        m_context.panels.search.reset();
        m_context.setCounters("");
        m_context.setMessage("");
        // The limit stays in sight once the search is over.
        if (outcome.limit)
            showLinksLimit(m_context);
        m_context.view.refresh();
        // What is added is one step of Undo, also when the search ended after the command.
        m_document.recordChanges([&] { addFound(position, outcome.found); });
    };
    m_jobs.adopt(services.jobs.run<Outcome>(std::move(work), std::move(finished)));
}

void SearchCommands::addFound(std::size_t position, const std::vector<std::string>& paths) {
    platform::Services& services = m_context.services();
    // If the user stopped the search the flag is still set, and without this reset the loop would
    // end after the first path.
    m_context.stopFlag = false;
    ItemSelection after;
    bool added = false;
    for (const std::string& path : paths) {
        // Looked up anew for each path, because the list may change while the notice below is
        // open.
        model::SectionList& list = m_document.sections();
        if (position >= list.sections.size())
            return;
        model::Section& section = list.sections[position];
        // A path already linked is reported and not added twice. The selection then points at the
        // existing link, otherwise at the new last item; the last path handled decides what is
        // left selected.
        if (const std::optional<std::size_t> existing = model::findLink(section, path)) {
            services.beeper.beep(platform::BeepKind::Plain);
            services.dialogs.showNotice("Link exists !\n\r" + path);
            after = {{*existing}, *existing};
        } else {
            section.items.push_back({path, path, true});
            after = {{}, section.items.size() - 1};
            added = true;
        }
        if (m_context.stopFlag)
            break;
    }
    if (added)
        m_document.iconRefresh(position);
    if (m_document.sections().currentIndex == position)
        m_context.setCounters(model::texts::linkCounter(m_document.sections().sections[position]));
    m_context.view.refresh();
    m_context.view.setItemSelection(after);
}

} // namespace varnimo::settings
