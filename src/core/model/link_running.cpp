#include "core/model/link_running.h"

#include "core/model/file_checks.h"
#include "core/model/link_argument.h"
#include "core/text/text_case.h"

namespace varnimo::model {

namespace {

constexpr const char* kCannotExecute = "Program can not execute this action.";
constexpr const char* kFileNotExists = "File not exists.";
constexpr const char* kDirectoryNotExists = "Directory not exists.";

// A refusal is the caller's to judge; only a broken desktop is reported.
bool reported(const platform::Services& services, platform::ShellResult result) {
    if (result == platform::ShellResult::Error)
        services.dialogs.showError(kCannotExecute);
    return result == platform::ShellResult::Started;
}

bool openUrlReporting(const platform::Services& services, const std::string& url) {
    return reported(services, services.shell.openUrl(url));
}

// The argument another program gets for a link; a refused link is told and not run.
LinkArgument handedOver(const platform::Services& services, LinkKind kind,
                        const std::string& link) {
    LinkArgument argument = linkArgument(kind, link);
    if (argument.refused())
        services.dialogs.showError(argument.refusal);
    return argument;
}

} // namespace

bool runFile(const platform::Services& services, const std::string& path, bool reportMissing) {
    if (!fileExists(path)) {
        if (reportMissing)
            services.dialogs.showError(kFileNotExists);
        return false;
    }
    const LinkArgument file = handedOver(services, LinkKind::File, path);
    return !file.refused() && reported(services, services.shell.openPath(file.argument));
}

bool openFolder(const platform::Services& services, const std::string& path) {
    if (!directoryExists(path)) {
        services.dialogs.showError(kDirectoryNotExists);
        return false;
    }
    const LinkArgument folder = handedOver(services, LinkKind::Folder, path);
    if (folder.refused())
        return false;
    // A handler that declines still counts as opened; only a broken desktop is reported.
    if (services.shell.openPath(folder.argument) == platform::ShellResult::Error) {
        services.dialogs.showError(kCannotExecute);
        return false;
    }
    return true;
}

bool openWebsite(const platform::Services& services, const std::string& address) {
    if (fileExists(address)) {
        runFile(services, address, true);
        return true;
    }
    const LinkArgument website = handedOver(services, LinkKind::Website, address);
    if (website.refused())
        return false;
    const DefaultBrowser browser = getDefaultBrowser(services.shell);
    if (browser.kind == 1)
        navigateWithHlink(services, address);
    else if (browser.kind == 2 && !browser.path.empty())
        openInBrowser(services, address, browser.path);
    else
        // With no browser known, a Linux desktop still has a default handler for web
        // addresses (xdg-open), so the address goes there rather than failing silently.
        openUrlReporting(services, website.argument);
    return true;
}

bool openInBrowser(const platform::Services& services, const std::string& address,
                   const std::string& browser) {
    if (browser.empty())
        return false;
    const LinkArgument website = handedOver(services, LinkKind::Website, address);
    return !website.refused() &&
           reported(services, services.shell.startProgram(browser, {website.argument}));
}

bool navigateWithHlink(const platform::Services& services, const std::string& address) {
    // Linux has no hyperlink navigation service; the default handler plays its part.
    const LinkArgument website = handedOver(services, LinkKind::Website, address);
    return !website.refused() && openUrlReporting(services, website.argument);
}

bool sendMailTo(const platform::Services& services, const std::string& address) {
    const LinkArgument mail = handedOver(services, LinkKind::Email, address);
    if (mail.refused())
        return false;
    openUrlReporting(services, mail.argument);
    return true;
}

DefaultBrowser getDefaultBrowser(platform::Shell& shell) {
    const std::string command = shell.defaultBrowserCommand();
    if (command.empty())
        return {};
    DefaultBrowser info;
    info.kind = text::lowerCase(command).find("\\iexplore.") != std::string::npos ? 1 : 2;
    info.path = extractCommandExe(command);
    return info;
}

} // namespace varnimo::model
