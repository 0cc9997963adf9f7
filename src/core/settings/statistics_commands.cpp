#include "core/settings/statistics_commands.h"

#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/model/marks.h"
#include "core/model/names.h"
#include "core/model/sections.h"
#include "core/platform/services.h"
#include "core/settings/command_table.h"
#include "core/settings/file_error.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/settings/settings_options.h"
#include "core/storage/atomic_file.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace varnimo::settings {

namespace {

constexpr std::size_t kMaxSections = 45;
constexpr std::size_t kMaxLinksInSection = 50;
constexpr std::size_t kMaxItemsInMenu = 50;

struct Counts {
    std::size_t sections = 0;
    std::size_t links = 0;
    std::size_t marks = 0;
    std::size_t plus = 0;
};

// The date and time as the desktop's locale writes them.
std::string localTimeText(std::chrono::system_clock::time_point when) {
    // strftime returns 0 when the result does not fit the buffer, and the text then comes back
    // empty.
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, n);
}

std::string questionText(const Counts& c) {
    const std::string b(19, ' ');
    const std::vector<std::string> lines{
        b + "MAIN",
        b + "Sections - " + std::to_string(c.sections),
        b + "Links - " + std::to_string(c.links),
        b + "Mark - " + std::to_string(c.marks),
        "",
        b + "PLUS",
        b + "Links - " + std::to_string(c.plus),
        "",
        b + "MAX",
        b + "Sections - " + std::to_string(kMaxSections),
        b + "Links in section - " + std::to_string(kMaxLinksInSection),
        b + "Items in one menu - " + std::to_string(kMaxItemsInMenu),
        "",
        "",
        "Save statistic in Log file ?",
    };
    // The break stands between lines only, so the box text starts directly with the first heading.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\n\r") + lines[i];
    return text;
}

} // namespace

void StatisticsCommands::registerCommands(CommandTable& commands) {
    commands.add(Command::Statistic, [this] { showStatistic(); });
    commands.add(
        Command::LogFile,
        [this] {
            // The file can disappear after the command was offered, so it is looked up again when
            // the command runs. Passing no text makes the editor show the file's own content.
            if (logExists())
                m_context.view.openTextEditor(logPath().string(), std::nullopt);
        },
        [this] { return logExists(); });
}

std::filesystem::path StatisticsCommands::logPath() const {
    return m_context.services().programFolder / kLogFileName;
}

bool StatisticsCommands::logExists() const {
    // The error code keeps a failing lookup from throwing; such a path then counts as no log.
    std::error_code ec;
    return std::filesystem::is_regular_file(logPath(), ec);
}

void StatisticsCommands::showStatistic() {
    platform::Services& services = m_context.services();
    std::string log;
    std::error_code ec;
    if (std::filesystem::exists(logPath(), ec)) {
        const auto read = storage::readWholeFile(logPath());
        if (!read) {
            services.dialogs.showError(
                fileErrorText(logPath().string(), storage::readFailureText()));
            return;
        }
        log = *read;
        if (!log.empty() && log.back() != '\n')
            log += "\r\n";
    }
    const auto line = [&log](const std::string& text) { log += text + "\r\n"; };

    const model::SectionList& list = m_document.sections();
    const OptionValues& options = m_options.values();
    const model::MarkInsert insert = model::markInsertFromInt(options.insert);
    Counts counts;
    counts.sections = list.sections.size();
    // Every block starts with its date, even one without sections, so the log stays readable.
    line("");
    line("");
    line(localTimeText(services.clock.now()) + std::string(37, '_'));
    for (const model::Section& section : list.sections) {
        line("");
        line(section.name);
        line("");
        for (const model::LinkItem& item : section.items) {
            line(item.name);
            if (!model::equalTexts(item.name, item.link))
                line(item.link);
            line("");
            if (!model::isDivider(item))
                ++counts.links;
            if (model::hasMark(item.name, options.mark, insert).marked)
                ++counts.marks;
        }
    }
    counts.plus = m_context.launcher.launchMenu().newLinks().size();

    const int answer = services.dialogs.askWithButtons(
        {.caption = "Statistic",
         .text = questionText(counts),
         .buttons = platform::buttons::kYes | platform::buttons::kNo,
         .picture = platform::kAddSectionPicture,
         .pictureSize = {32, 32}});
    if (answer != platform::answers::kYes)
        return;
    for (const std::string& text :
         {std::string(), std::string(), std::string("Main"), std::string(),
          "Sections - " + std::to_string(counts.sections), std::string(),
          "Links      - " + std::to_string(counts.links), std::string(),
          "Mark       - " + std::to_string(counts.marks), std::string(), std::string("Plus"),
          std::string(), "Links      - " + std::to_string(counts.plus), std::string()})
        line(text);
    if (const auto error = storage::writeFileAtomically(logPath(), log))
        services.dialogs.showError(fileErrorText(logPath().string(), *error));
}

} // namespace varnimo::settings
