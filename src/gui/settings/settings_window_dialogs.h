#pragma once

#include "core/settings/settings_view.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace varnimo::launcher {
class Launcher;
}

namespace varnimo::settings {
class LinkListCommands;
class SettingsController;
} // namespace varnimo::settings

namespace varnimo::qtdesktop {
class QtIconProvider;
}

namespace varnimo::gui {

class FindDialog;

// What the settings window asks through dialogs for its controller: the file choosers, the
// section, link, mask and new links dialogs, the find dialog, the search systems window and the
// text editor. Each opens over the window.
class SettingsWindowDialogs {
public:
    SettingsWindowDialogs(QWidget& window, launcher::Launcher& launcher,
                          settings::SettingsController& controller,
                          const qtdesktop::QtIconProvider* desktopIcons);

    std::optional<std::string> chooseOpenFile(const std::string& start);
    std::optional<std::string> chooseSaveFile(const std::string& fileName);
    std::optional<std::string> choosePictureFile(const std::string& start);
    std::optional<std::pair<int, int>> pictureSize(const std::string& path);
    std::vector<std::string> chooseLinkFiles();
    std::optional<std::string> chooseLinkFolder(const std::string& caption);
    std::vector<std::string> chooseLinkTextFiles();
    std::optional<std::string> chooseLinkFileToSave(const std::string& fileName);
    std::optional<std::string> chooseBookmarkFile();
    std::optional<std::string> chooseBookmarkFileToSave(const std::string& fileName);
    std::optional<std::string> chooseHelpFile(const std::string& folder);

    std::optional<settings::NewSectionAnswer> askNewSection(const std::string& proposedName);
    std::vector<settings::NewLinkRow>
    runNewLinksDialog(const std::vector<settings::NewLinkRow>& rows);
    void runMenuDelayDialog();
    settings::MaskAnswer askMasks(const std::string& folder,
                                  const std::vector<std::string>& history);
    std::optional<settings::LinkAnswer> askLink(model::LinkKind kind, const std::string& name,
                                                const std::string& link);
    void runLinkListWindow(settings::LinkListCommands& list);
    void runSearchSystemsWindow(settings::SearchSystemEditor& editor);
    void openTextEditor(const std::string& fileName, const std::optional<std::string>& text);

    // The modeless find dialog, made on first use.
    void showFindDialog(const std::string& text);
    void closeFindDialog();

private:
    std::optional<std::string> chooseFileToSave(const QString& caption, const QStringList& filters,
                                                const QString& suffix, const std::string& fileName);

    QWidget& m_window;
    launcher::Launcher& m_launcher;
    settings::SettingsController& m_controller;
    const qtdesktop::QtIconProvider* m_desktopIcons;
    QPointer<FindDialog> m_findDialog;
};

} // namespace varnimo::gui
