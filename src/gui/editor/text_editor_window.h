#pragma once

#include "core/settings/text_editor.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;

namespace varnimo::gui {

// The text editor window: a plain-text edit with its menus, popup menu and status panels,
// shown next to the other windows; it deletes itself when closed.
class TextEditorWindow : public QMainWindow, public settings::TextEditorView {
    Q_OBJECT

public:
    TextEditorWindow(platform::Services& services, storage::IniFile& ini,
                     std::function<void()> datafileSaved);

    settings::TextEditor& editor() { return m_editor; }
    QPlainTextEdit& edit() { return *m_edit; }
    // Shows the text of the file (text empty) or the text under the file's name.
    void open(const std::string& fileName, const std::optional<std::string>& text);
    // The find box's text; Search again finds it once more.
    void findText(const QString& text);

    // TextEditorView
    std::string text() const override;
    void setText(const std::string& text) override;
    void setCaption(const std::string& caption) override;
    void setStatus(settings::EditorPanel panel, const std::string& text) override;
    settings::EditorFont font() const override;
    void setFont(const settings::EditorFont& font) override;
    std::optional<std::string> chooseFileToOpen() override;
    std::optional<std::string> chooseFileToSave(const std::string& proposed,
                                                const std::string& extension) override;
    void showSaving(bool saving) override;
    void minimize() override;
    void printAll() override;
    std::size_t selectionEnd() const override;
    void select(std::size_t start, std::size_t length) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // The six editing entries of the Edit menu and the popup, enabled for the present state.
    void fillEditMenu(QMenu& menu);
    void showPosition();
    void showFindBox();
    void chooseFont();
    void about();

    platform::Services& m_services;
    QPlainTextEdit* m_edit = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QTimer m_savingIcon;
    int m_savingFrame = 0;
    QString m_findText;
    int m_fontColor = 0;
    int m_fontCharset = 204;
    settings::TextEditor m_editor;
};

// Opens a new text editor window (not modal).
TextEditorWindow* openTextEditorWindow(platform::Services& services, storage::IniFile& ini,
                                       std::function<void()> datafileSaved,
                                       const std::string& fileName,
                                       const std::optional<std::string>& text);

} // namespace varnimo::gui
