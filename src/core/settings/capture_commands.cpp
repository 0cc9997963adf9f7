#include "core/settings/capture_commands.h"

#include "core/settings/command_table.h"
#include "core/settings/settings_document.h"

namespace varnimo::settings {

AddLinkEntries addLinkEntries(const model::Section* current) {
    if (current == nullptr)
        return {};
    switch (current->type) {
    case model::SectionType::Files:
        return {true, false, true};
    case model::SectionType::Folder:
        return {true, true, false};
    case model::SectionType::Websites:
        return {true, true, true};
    case model::SectionType::Email:
        return {true, false, false};
    case model::SectionType::Undetermined:
        return {true, true, true};
    }
    return {};
}

void CaptureCommands::registerCommands(CommandTable& commands) {
    const auto entries = [this] { return addLinkEntries(m_document.sections().current()); };
    commands.addNotBuilt(Command::Explorers, [entries] { return entries().explorers; });
}

} // namespace varnimo::settings
