#pragma once

#include "core/platform/desktop.h"
#include "core/platform/dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::fakes {

// Records every dialog shown and answers from a queue of scripted answers. A dialog with no
// scripted answer is cancelled (false, or "Cancel" for AskWithButtons).
class ScriptedDialogs : public platform::Dialogs {
public:
    struct Shown {
        std::string kind; // "ShowError", "ShowNotice", ...
        std::string caption;
        std::string text;
        std::uint16_t buttonSet = 0;
        int picture = 0; // AskWithButtons: picture and its shown size
        int pictureWidth = 0;
        int pictureHeight = 0;
        // InputTwoValues: the second field as offered.
        std::string offered{};
        // ChooseFromList: the items and the one preselected.
        std::vector<std::string> items{};
        std::optional<std::size_t> selected{};
    };

    // One answer for the next question dialog.
    struct Answer {
        bool confirmed = true;
        int button = platform::answers::kCancel; // AskWithButtons
        std::string value1;                      // InputTwoValues / InputBox / ChooseFromList text
        std::string value2;
        int number = 0;     // InputNumber
        int itemIndex = -1; // ChooseFromList
        // InputTwoValues: confirm the fields as offered instead of value1 and value2.
        bool asOffered = false;
    };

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

    // Texts of every dialog of a kind ("ShowNotice", "AskWithButtons", ...), in order.
    std::vector<std::string> texts(std::string_view kind) const;
    // Texts of every ShowError, in order.
    std::vector<std::string> errors() const;

    std::vector<Shown> shown;
    std::deque<Answer> answers;
    int openWaitWindows = 0;
    // Captions and folders the search progress windows showed; a stop is requested once
    // `stopAfterFolders` folders were shown (never when 0).
    std::vector<std::string> progressCaptions;
    std::vector<std::string> progressFolders;
    std::size_t stopAfterFolders = 0;

private:
    Answer next();
};

} // namespace varnimo::fakes
