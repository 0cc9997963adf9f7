/*
 * Puts a Qt implementation behind the Dialogs interface, so callers can ask questions and show
 * messages without touching widgets. The object keeps no dialog state between calls; its one
 * member is the beeper, sounded before errors and notices.
 */
#pragma once

#include "common/dialogs.h"
#include "platform/desktop.h"

namespace varnimo::common {

// The program's dialogs as Qt widgets.
class QtDialogs : public Dialogs {
public:
    // Keeps a reference, so the beeper must outlive this object.
    explicit QtDialogs(platform::Beeper& beeper) : m_beeper(beeper) {}

    void ShowError(const std::string& text) override;
    void ShowErrorAt(const std::string& text, int x, int y) override;
    void ShowNotice(const std::string& text) override;
    // The bool results tell whether the user accepted. The reference parameters hold the initial
    // values on entry and change only on true.
    bool InputTwoValues(const std::string& caption, const std::string& label1,
                        const std::string& label2, std::string& value1,
                        std::string& value2) override;
    bool InputNumber(const std::string& caption, const std::string& label,
                     const std::string& initialText, int minimum, int maximum,
                     std::uint16_t& value) override;
    bool ChooseFromList(const std::string& caption, const std::string& label,
                        TComboBoxResult& result, ComboStyle style) override;
    // The caller owns the returned window and closes it by destroying the object.
    std::unique_ptr<WaitWindow> ShowWaitWindow(int picture, const std::string& text) override;
    int AskWithButtons(const std::string& caption, const std::string& text, int picture,
                       int pictureWidth, int pictureHeight, std::uint16_t buttonSet) override;
    bool InputBox(const std::string& caption, const std::string& label,
                  std::string& value) override;
    bool AskOkCancel(BoxKind kind, const std::string& text) override;
    std::unique_ptr<SearchProgress> ShowSearchProgress(const std::string& caption) override;

private:
    platform::Beeper& m_beeper;
};

} // namespace varnimo::common
