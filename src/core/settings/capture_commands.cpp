/*
 * Turns an address from another window or the clipboard into a link of the current section.
 * captureToSection obtains it, at once from the clipboard or later through a callback from the
 * window capture, and both ways end in addCaptured. That method checks the section again, turns
 * away empty and duplicate addresses, asks the user if the options say so, and appends the link.
 * Because time passes between the steps, what was true when the command started is tested again
 * before the sections change.
 */
#include "core/settings/capture_commands.h"

#include "core/capture/browser_pages.h"
#include "core/capture/window_capture.h"
#include "core/launcher/launcher.h"
#include "core/model/link_kind.h"
#include "core/model/link_services.h"
#include "core/model/names.h"
#include "core/model/sections.h"
#include "core/settings/command_table.h"
#include "core/settings/item_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"
#include "core/text/web_text.h"

namespace varnimo::settings {

AddLinkEntries addLinkEntries(const model::Section* current) {
    if (current == nullptr)
        return {};
    switch (current->type) {
    // The values follow the field order of AddLinkEntries: linkTextFile, explorers, searchAndAdd.
    // A Files section thus gets {true, false, true}, and the false disables the Explorers command
    // through the test in registerCommands.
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
    commands.add(
        Command::Explorers, [this](platform::Modifiers held) { captureToSection(held); },
        [this] { return addLinkEntries(m_document.sections().current()).explorers; });
}

void CaptureCommands::captureToSection(platform::Modifiers held) {
    namespace opt = storage::options;
    const model::Section* section = m_document.sections().current();
    if (section == nullptr)
        return;
    // Tested before capturing, so the user learns of the limit without waiting for another
    // program's answer.
    if (!model::canAddLink(*section)) {
        showLinksLimit(m_context);
        m_context.view.refresh();
        return;
    }
    platform::Services& services = m_context.services();
    // The clipboard is read immediately, so this path needs no life test. The address doubles as
    // the title, which addCaptured still filters.
    if (platform::holds(held, platform::Modifiers::Shift)) {
        capture::CapturedLink link;
        link.url = text::fileUrlToPath(text::trim(capture::clipboardLinkText(services.clipboard)));
        link.title = link.url;
        addCaptured(std::move(link));
        return;
    }
    // The callback may run after this object is gone; it must find life unexpired before it uses
    // this.
    const std::weak_ptr<const bool> life = m_jobs.life();
    capture::frontWindowLink(services, [this, life](capture::CapturedLink link) {
        // An end after the command is one step of Undo of its own.
        if (!life.expired())
            m_document.recordChanges([&] { addCaptured(std::move(link)); });
    });
}

void CaptureCommands::addCaptured(capture::CapturedLink link) {
    namespace opt = storage::options;
    // The window may have changed while the other window was read.
    const model::Section* section = m_document.sections().current();
    if (section == nullptr || !model::canAddLink(*section))
        return;
    platform::Services& services = m_context.services();
    const storage::IniFile& ini = m_context.launcher.ini();
    const std::string advice = capture::adviceOf(link, ini, services.accessibility);
    // Shared by two cases: nothing usable was captured, or the user emptied the address in the
    // dialog. Neither changes the section.
    const auto notDetermined = [this, &advice] {
        m_context.beep();
        m_context.setMessage(advice.empty() ? std::string("Link is not determined !")
                                            : "Link is not determined ! " + advice);
        m_context.view.refresh();
    };
    if (link.url.empty())
        return notDetermined();
    // Only the current section is searched, so the same address may stand in several sections.
    if (const auto existing = model::findLink(*section, link.url)) {
        services.beeper.beep(platform::BeepKind::Plain);
        services.dialogs.showNotice("Link exists - \n\r" + link.url + "\n\r" + "Name - " + "\n\r" +
                                    section->items[*existing].name + "\n\r\n\r" +
                                    "Link will not is added !");
        return;
    }
    link.title = capture::filteredTitle(link.title, ini);
    // Taken before the dialog opens, because the current index may be another one when it closes.
    const std::size_t position = *m_document.sections().currentIndex;
    if (opt::read(ini, opt::kEditNameUrl)) {
        std::optional<LinkAnswer> answer;
        {
            // The inner block limits this object's life to the time the dialog is open, including
            // when askLink throws.
            launcher::KeepOnTopSlowdown quiet(m_context.launcher.view(),
                                              launcher::kAddLinkKeepOnTopInterval);
            answer = m_context.view.askLink(model::linkKindOf(link.url), link.title, link.url);
        }
        // No answer means the user cancelled, and the section stays as it was.
        if (!answer)
            return;
        link = {answer->name, answer->link};
        if (link.url.empty())
            return notDetermined();
    }
    // The dialog may have let the user switch tabs: the link goes where it was asked for.
    model::Section& target = m_document.sections().sections[position];
    target.items.push_back({model::cleanLinkName(link.title, link.url), link.url, true});
    m_document.iconRefresh(position);
    // The counter describes the section in view, so it is updated only if the link's section is
    // still the current one.
    if (m_document.sections().currentIndex == position)
        m_context.setCounters(model::texts::linkCounter(target));
    m_context.view.refresh();
    m_context.view.setItemSelection({{}, target.items.size() - 1});
}

} // namespace varnimo::settings
