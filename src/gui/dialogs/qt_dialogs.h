#pragma once

#include "core/layout/dialog_layout.h"
#include "core/platform/desktop.h"
#include "core/platform/dialogs.h"

#include <QFont>
#include <functional>

class QDialog;
class QWidget;

namespace varnimo::gui {

// The average character of a font, the base of the dialogs' units.
layout::CharSize averageCharSize(const QFont& font);

// The program's dialogs as Qt widgets, each placed by the rules of dialog_layout.h.
class QtDialogs : public platform::Dialogs {
public:
    explicit QtDialogs(platform::Beeper& beeper) : m_beeper(beeper) {}

    void showError(const std::string& text) override;
    void showErrorAt(const std::string& text, int x, int y) override;
    void showNotice(const std::string& text) override;
    bool inputTwoValues(const std::string& caption, const std::string& label1,
                        const std::string& label2, std::string& value1,
                        std::string& value2) override;
    bool inputNumber(const std::string& caption, const std::string& label,
                     const std::string& initialText, int minimum, int maximum,
                     std::uint16_t& value) override;
    bool chooseFromList(const std::string& caption, const std::string& label,
                        platform::ListChoice& result, platform::ComboStyle style) override;
    std::unique_ptr<platform::WaitWindow> showWaitWindow(int picture,
                                                         const std::string& text) override;
    int askWithButtons(const std::string& caption, const std::string& text, int picture,
                       int pictureWidth, int pictureHeight, std::uint16_t buttonSet) override;
    bool inputBox(const std::string& caption, const std::string& label,
                  std::string& value) override;
    bool askOkCancel(platform::BoxKind kind, const std::string& text) override;
    std::unique_ptr<platform::SearchProgress>
    showSearchProgress(const std::string& caption) override;

    // For tests: called with every modal dialog once it is shown and its event loop runs, so
    // a test can look at it, type and close it. An empty function removes the hook.
    static void setShowHook(std::function<void(QWidget* dialog)> hook);

private:
    platform::Beeper& m_beeper;
};

// Runs a dialog of the program modally; the test hook above sees it once it is shown. Once
// the program is ending it shows nothing and answers Rejected (Cancel).
int execModal(QDialog& dialog);

// The program is ending: every open dialog ends as Cancel, every open popup menu closes, and
// no dialog opens any more.
void cancelOpenDialogs();
// A new run of the program (a new corner window) shows its dialogs again.
void allowDialogs();

} // namespace varnimo::gui
