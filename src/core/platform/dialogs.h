#pragma once

#include "core/platform/geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::platform {

// How the list of a choice is shown.
enum class ComboStyle { EditableDropDown = 0, SimpleList = 1, DropDownList = 2 };

// A choice from a list; in the editable styles the user may type another text.
struct ListRequest {
    std::string caption{};
    std::string label{};
    std::vector<std::string> items{};
    std::optional<std::size_t> selected{}; // preselected item; none or out of range: none
    ComboStyle style = ComboStyle::DropDownList;
};

struct ListAnswer {
    std::optional<std::size_t> index{}; // the chosen item; none: a text that is not an item
    std::string text{};
};

// Button bits of a ButtonQuestion; the answer of a button is its bit position + 1.
namespace buttons {
inline constexpr std::uint16_t kOk = 1;
inline constexpr std::uint16_t kCancel = 2;
inline constexpr std::uint16_t kYes = 4;
inline constexpr std::uint16_t kYesToAll = 8;
inline constexpr std::uint16_t kSave = 16;
inline constexpr std::uint16_t kSaveToAll = 32;
inline constexpr std::uint16_t kAdd = 64;
inline constexpr std::uint16_t kRewrite = 128;
inline constexpr std::uint16_t kNo = 256;
inline constexpr std::uint16_t kNoToAll = 512;
inline constexpr std::uint16_t kHelp = 1024;
inline constexpr std::uint16_t kYesNo = kYes | kNo;
} // namespace buttons

// The answers of a ButtonQuestion.
namespace answers {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 3;
inline constexpr int kYesToAll = 4;
inline constexpr int kSave = 5;
inline constexpr int kSaveToAll = 6;
inline constexpr int kAdd = 7;
inline constexpr int kRewrite = 8;
inline constexpr int kNo = 9;
inline constexpr int kNoToAll = 10;
inline constexpr int kHelp = 11;
inline constexpr int kNone = 100;
} // namespace answers

// A non-modal wait window; it disappears when the object is destroyed.
class WaitWindow {
public:
    virtual ~WaitWindow() = default;
};

// The progress window of a long file search; the user closes it to ask for a stop.
class SearchProgress {
public:
    virtual ~SearchProgress() = default;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setFolder(const std::string& folder) = 0;
    virtual bool stopRequested() = 0;
};

// The look of a standard OK / Cancel question box.
enum class BoxKind { Confirmation, Warning };

// A message with a picture beside it and a row of buttons.
struct ButtonQuestion {
    std::string caption{};
    std::string text{};
    std::uint16_t buttons = 0; // buttons:: bits; none: the window's close box only
    int picture = 0;           // a picture number below; 0: none
    Size pictureSize{};        // as shown
};

// Two text fields under their labels, filled with the values offered.
struct TwoValuesRequest {
    std::string caption{};
    std::string firstLabel{};
    std::string secondLabel{};
    std::string firstValue{};
    std::string secondValue{};
};

struct TwoValues {
    std::string first{};
    std::string second{};
};

// The desktop's plain one-line input box, with OK and Cancel.
struct TextRequest {
    std::string caption{};
    std::string label{};
    std::string value{}; // offered
};

// A number field limited to minimum..maximum, starting with `initialText`.
struct NumberRequest {
    std::string caption{};
    std::string label{};
    std::string initialText{};
    int minimum = 0;
    int maximum = 0;
};

// Pictures are numbered frames (1 to 10) of the program's picture strip; 0 means none.
// The program's banner (the About box) is not in the strip.
inline constexpr int kBannerPicture = 11;
// Frame 2 with its red turned green: a link that is already there.
inline constexpr int kLinkExistsPicture = 12;
// The picture of the settings window's delete-all button.
inline constexpr int kDeleteAllPicture = 13;
// Frame 1 with its red turned green: no link could be found.
inline constexpr int kNoLinkPicture = 14;
// The picture of the settings window's add-section button.
inline constexpr int kAddSectionPicture = 15;
// The picture of the settings window's help button.
inline constexpr int kHelpPicture = 16;

//
// Every message and question of the program goes through this interface, so tests can
// answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void showError(const std::string& text) = 0;
    // The error box with its top left corner at `at` on the screen.
    virtual void showErrorAt(const std::string& text, Point at) = 0;
    virtual void showNotice(const std::string& text) = 0;
    // The values as confirmed; none when cancelled.
    virtual std::optional<TwoValues> inputTwoValues(const TwoValuesRequest& request) = 0;
    // The number as confirmed, within the request's limits; none when cancelled.
    virtual std::optional<std::uint16_t> inputNumber(const NumberRequest& request) = 0;
    // None when cancelled.
    virtual std::optional<ListAnswer> chooseFromList(const ListRequest& request) = 0;
    virtual std::unique_ptr<WaitWindow> showWaitWindow(int picture, const std::string& text) = 0;
    // One of `answers`: the button pressed, kCancel for the close box.
    virtual int askWithButtons(const ButtonQuestion& question) = 0;
    // The text as confirmed; none when cancelled.
    virtual std::optional<std::string> inputBox(const TextRequest& request) = 0;
    // A standard question box with OK and Cancel; true for OK.
    virtual bool askOkCancel(BoxKind kind, const std::string& text) = 0;
    virtual std::unique_ptr<SearchProgress> showSearchProgress(const std::string& caption) = 0;
};

} // namespace varnimo::platform
