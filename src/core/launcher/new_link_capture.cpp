#include "core/launcher/new_link_capture.h"

#include "core/capture/window_capture.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_links.h"
#include "core/model/link_services.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

namespace varnimo::launcher {

namespace opt = storage::options;

bool NewLinkCapture::run(platform::Modifiers held) {
    platform::Services& services = m_launcher.services();
    LaunchMenu& launchMenu = m_launcher.launchMenu();
    storage::IniFile& ini = m_launcher.ini();
    if (const LaunchMenuItem* newLinks = findNewLinksMenu(launchMenu);
        newLinks != nullptr && newLinks->items.size() >= kMaxNewLinks) {
        services.beeper.beep(platform::BeepKind::Plain);
        return false;
    }

    capture::CapturedLink link;
    if (platform::holds(held, platform::Modifiers::Shift)) {
        link.url = text::trim(capture::clipboardLinkText(services.clipboard));
        link.title = link.url;
    } else {
        link = capture::frontWindowLink(services);
        link.url = text::trim(link.url);
        link.title = capture::filteredTitle(link.title, ini);
    }
    if (opt::read(ini, opt::kEditNameUrl)) {
        std::optional<capture::CapturedLink> edited;
        {
            KeepOnTopSlowdown quiet(m_launcher.view(), kAddLinkKeepOnTopInterval);
            edited = m_launcher.view().editCapturedLink(model::linkKindOf(link.url), link);
        }
        if (!edited)
            return false;
        link = *edited;
    }
    if (link.url.empty()) {
        services.dialogs.askWithButtons({.caption = "Information",
                                         .text = "Link is not determined.",
                                         .buttons = platform::buttons::kCancel,
                                         .picture = platform::kNoLinkPicture,
                                         .pictureSize = {50, 50}});
        return false;
    }

    const std::string name = model::cleanLinkName(link.title, link.url);
    if (const NewLinkMatch match = findNewLink(launchMenu, link.url); match.found) {
        const int answer = services.dialogs.askWithButtons(
            {.caption = "Information",
             .text = model::linkExistsText(link.url, match.name, link.title, "Rewrite ?"),
             .buttons = platform::buttons::kRewrite | platform::buttons::kNo,
             .picture = platform::kLinkExistsPicture,
             .pictureSize = {80, 35}});
        if (answer != platform::answers::kRewrite)
            return false;
        rewriteNewLink(launchMenu, match.index, name, link.url,
                       opt::read(ini, opt::kLengthItems.withDefault(100)));
    } else {
        addNewLink(launchMenu, name, link.url, m_launcher.newLinksLength());
    }
    saveNewLinks(launchMenu, ini);
    return true;
}

} // namespace varnimo::launcher
