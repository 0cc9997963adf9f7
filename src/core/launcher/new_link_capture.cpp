#include "core/launcher/new_link_capture.h"

#include "core/capture/browser_pages.h"
#include "core/capture/window_capture.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_links.h"
#include "core/model/link_kind.h"
#include "core/model/link_services.h"
#include "core/model/names.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

namespace varnimo::launcher {

namespace opt = storage::options;

void NewLinkCapture::run(platform::Modifiers held, std::function<void(bool added)> done) {
    platform::Services& services = m_launcher.services();
    if (m_launcher.launchMenu().newLinks().size() >= kMaxNewLinks) {
        services.beeper.beep(platform::BeepKind::Plain);
        done(false);
        return;
    }

    if (platform::holds(held, platform::Modifiers::Shift)) {
        capture::CapturedLink link;
        link.url = text::trim(capture::clipboardLinkText(services.clipboard));
        link.title = link.url;
        done(take(m_launcher, std::move(link)));
        return;
    }
    Launcher& launcher = m_launcher;
    capture::frontWindowLink(services,
                             [&launcher, done = std::move(done)](capture::CapturedLink link) {
                                 link.url = text::trim(link.url);
                                 link.title = capture::filteredTitle(link.title, launcher.ini());
                                 done(take(launcher, std::move(link)));
                             });
}

bool NewLinkCapture::take(Launcher& launcher, capture::CapturedLink link) {
    platform::Services& services = launcher.services();
    LaunchMenu& launchMenu = launcher.launchMenu();
    storage::IniFile& ini = launcher.ini();
    // Said after the add-link dialog too, which knows nothing of the window.
    link.advice = capture::adviceOf(link, ini, services.accessibility);
    const std::string advice = link.advice;
    if (opt::read(ini, opt::kEditNameUrl)) {
        std::optional<capture::CapturedLink> edited;
        {
            KeepOnTopSlowdown quiet(launcher.view(), kAddLinkKeepOnTopInterval);
            edited = launcher.view().editCapturedLink(model::linkKindOf(link.url), link);
        }
        if (!edited)
            return false;
        link = *edited;
        link.advice = advice;
    }
    if (link.url.empty()) {
        services.dialogs.askWithButtons(
            {.caption = "Information",
             .text = capture::notDeterminedText("Link is not determined.", link),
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
        addNewLink(launchMenu, name, link.url, launcher.newLinksLength());
    }
    saveNewLinks(launchMenu, ini);
    return true;
}

} // namespace varnimo::launcher
