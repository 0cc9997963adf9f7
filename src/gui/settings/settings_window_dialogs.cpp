#include "gui/settings/settings_window_dialogs.h"

#include "core/launcher/launcher.h"
#include "core/settings/settings_controller.h"
#include "gui/dialogs/find_dialog.h"
#include "gui/dialogs/link_list_dialog.h"
#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/search_systems_dialog.h"
#include "gui/dialogs/settings_dialogs.h"
#include "gui/editor/text_editor_window.h"
#include "widgets/qt_text.h"

#include <QFile>
#include <QFileDialog>
#include <QImageReader>

namespace varnimo::gui {

namespace {

const QString kFilter = QStringLiteral("Html_DataFile (*.html)");

// Through the program's modal runner, so the dialog ends as Cancel when the program ends.
std::vector<std::string> chosenFiles(QFileDialog& dialog) {
    std::vector<std::string> files;
    if (gui::execModal(dialog) != QDialog::Accepted)
        return files;
    for (const QString& file : dialog.selectedFiles())
        files.push_back(QFile::encodeName(file).toStdString());
    return files;
}

std::optional<std::string> chosenFile(QFileDialog& dialog) {
    if (gui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

} // namespace

SettingsWindowDialogs::SettingsWindowDialogs(QWidget& window, launcher::Launcher& launcher,
                                             settings::SettingsController& controller,
                                             const qtdesktop::QtIconProvider* desktopIcons)
    : m_window(window), m_launcher(launcher), m_controller(controller),
      m_desktopIcons(desktopIcons) {}

void SettingsWindowDialogs::runLinkListWindow(settings::LinkListCommands& list) {
    gui::runLinkListDialog(&m_window, list, m_launcher, m_desktopIcons);
}

std::optional<std::string> SettingsWindowDialogs::chooseOpenFile(const std::string& start) {
    QFileDialog dialog(&m_window, QStringLiteral("Open"), widgets::toQString(start), kFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

std::optional<std::string> SettingsWindowDialogs::chooseSaveFile(const std::string& fileName) {
    QFileDialog dialog(&m_window, QStringLiteral("Save as"), QString(), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("html"));
    // Asking before overwriting is the controller's business, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(widgets::toQString(fileName));
    return chosenFile(dialog);
}

std::optional<std::string> SettingsWindowDialogs::choosePictureFile(const std::string& start) {
    QFileDialog dialog(&m_window, QStringLiteral("Open"), widgets::toQString(start),
                       QStringLiteral("Image Bitmap (*.bmp)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

std::optional<std::pair<int, int>> SettingsWindowDialogs::pictureSize(const std::string& path) {
    const QSize size = QImageReader(widgets::toQString(path)).size();
    if (!size.isValid())
        return std::nullopt;
    return std::make_pair(size.width(), size.height());
}

void SettingsWindowDialogs::runMenuDelayDialog() {
    gui::runMenuDelayDialog(&m_window, m_controller.optionsCommands());
}

std::vector<std::string> SettingsWindowDialogs::chooseLinkFiles() {
    QFileDialog dialog(&m_window, QStringLiteral("Open"), QString(),
                       QStringLiteral("All files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly, false);
    return chosenFiles(dialog);
}

std::optional<std::string> SettingsWindowDialogs::chooseLinkFolder(const std::string& caption) {
    QFileDialog dialog(&m_window, widgets::toQString(caption));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return chosenFile(dialog);
}

std::vector<std::string> SettingsWindowDialogs::chooseLinkTextFiles() {
    QFileDialog dialog(&m_window, QStringLiteral("Open"));
    dialog.setNameFilters(
        {QStringLiteral("Text Varnimo link file (*.txt)"), QStringLiteral("All files (*)")});
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return chosenFiles(dialog);
}

std::optional<std::string> SettingsWindowDialogs::chooseFileToSave(const QString& caption,
                                                                   const QStringList& filters,
                                                                   const QString& suffix,
                                                                   const std::string& fileName) {
    QFileDialog dialog(&m_window, caption);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // The controller asks before overwriting, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(widgets::toQString(fileName));
    return chosenFile(dialog);
}

std::optional<std::string>
SettingsWindowDialogs::chooseLinkFileToSave(const std::string& fileName) {
    return chooseFileToSave(QStringLiteral("Save as"),
                            {QStringLiteral("Text_DataFile(*.txt)"),
                             QStringLiteral("Text files (*.txt)"), QStringLiteral("All (*)")},
                            QStringLiteral("txt"), fileName);
}

std::optional<std::string> SettingsWindowDialogs::chooseBookmarkFile() {
    QFileDialog dialog(&m_window, QStringLiteral("Import bookmarks"));
    dialog.setNameFilters(
        {QStringLiteral("Bookmark files (*.html *.htm)"), QStringLiteral("All files (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

std::optional<std::string>
SettingsWindowDialogs::chooseBookmarkFileToSave(const std::string& fileName) {
    return chooseFileToSave(QStringLiteral("Export bookmarks"),
                            {QStringLiteral("Bookmark files (*.html)"), QStringLiteral("All (*)")},
                            QStringLiteral("html"), fileName);
}

void SettingsWindowDialogs::runSearchSystemsWindow(settings::SearchSystemEditor& editor) {
    gui::runSearchSystemsDialog(nullptr, editor);
}

std::optional<std::string> SettingsWindowDialogs::chooseHelpFile(const std::string& folder) {
    QFileDialog dialog(&m_window, QStringLiteral("Open"), widgets::toQString(folder));
    dialog.setNameFilter(QStringLiteral("Programm help file (Help_main.pdf)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

void SettingsWindowDialogs::openTextEditor(const std::string& fileName,
                                           const std::optional<std::string>& text) {
    // The editor may outlive the settings window.
    QPointer<QWidget> window(&m_window);
    settings::SettingsController* controller = &m_controller;
    gui::openTextEditorWindow(
        m_launcher.services(), m_launcher.ini(),
        [window, controller] {
            if (window)
                controller->datafileSavedInEditor();
        },
        fileName, text);
}

settings::MaskAnswer SettingsWindowDialogs::askMasks(const std::string& folder,
                                                     const std::vector<std::string>& history) {
    return runMaskDialog(&m_window, folder, history);
}

std::optional<settings::LinkAnswer> SettingsWindowDialogs::askLink(model::LinkKind kind,
                                                                   const std::string& name,
                                                                   const std::string& link) {
    return runAddLinkDialog(kind, name, link);
}

void SettingsWindowDialogs::showFindDialog(const std::string& text) {
    if (m_findDialog.isNull()) {
        m_findDialog = new FindDialog(&m_window);
        QObject::connect(m_findDialog, &FindDialog::findNextRequested, &m_window,
                         [this](const std::string& findText) {
                             m_controller.findCommands().findNext(findText);
                         });
        QObject::connect(m_findDialog, &QDialog::finished, &m_window,
                         [this] { m_controller.findCommands().findDialogClosed(); });
    }
    m_findDialog->setText(text);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void SettingsWindowDialogs::closeFindDialog() {
    if (!m_findDialog.isNull() && m_findDialog->isVisible())
        m_findDialog->close();
}

std::optional<settings::NewSectionAnswer>
SettingsWindowDialogs::askNewSection(const std::string& proposedName) {
    return runAddSectionDialog(&m_window, proposedName);
}

std::vector<settings::NewLinkRow>
SettingsWindowDialogs::runNewLinksDialog(const std::vector<settings::NewLinkRow>& rows) {
    return gui::runNewLinksDialog(&m_window, rows, m_launcher, m_desktopIcons);
}

} // namespace varnimo::gui
