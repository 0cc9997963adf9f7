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
    void showErrorAt(const std::string& text, platform::Point at) override;
    void showNotice(const std::string& text) override;
    std::optional<platform::TwoValues>
    inputTwoValues(const platform::TwoValuesRequest& request) override;
    std::optional<std::uint16_t> inputNumber(const platform::NumberRequest& request) override;
    std::optional<platform::ListAnswer>
    chooseFromList(const platform::ListRequest& request) override;
    std::unique_ptr<platform::WaitWindow> showWaitWindow(int picture,
                                                         const std::string& text) override;
    int askWithButtons(const platform::ButtonQuestion& question) override;
    std::optional<std::string> inputBox(const platform::TextRequest& request) override;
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
