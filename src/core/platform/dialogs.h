#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnimo::platform {

// In and out of ChooseFromList.
struct ListChoice {
    std::int16_t itemIndex = -1;
    std::string text;
    std::vector<std::string> items;
};

// Combo styles of ChooseFromList.
enum class ComboStyle { EditableDropDown = 0, SimpleList = 1, DropDownList = 2 };

// AskWithButtons button bits; the result of a button is its bit position + 1.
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
} // namespace buttons

// AskWithButtons results.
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
    virtual void showErrorAt(const std::string& text, int x, int y) = 0;
    virtual void showNotice(const std::string& text) = 0;
    virtual bool inputTwoValues(const std::string& caption, const std::string& label1,
                                const std::string& label2, std::string& value1,
                                std::string& value2) = 0;
    virtual bool inputNumber(const std::string& caption, const std::string& label,
                             const std::string& initialText, int minimum, int maximum,
                             std::uint16_t& value) = 0;
    virtual bool chooseFromList(const std::string& caption, const std::string& label,
                                ListChoice& result, ComboStyle style) = 0;
    virtual std::unique_ptr<WaitWindow> showWaitWindow(int picture, const std::string& text) = 0;
    virtual int askWithButtons(const std::string& caption, const std::string& text, int picture,
                               int pictureWidth, int pictureHeight, std::uint16_t buttonSet) = 0;
    // The desktop's plain one-line input box (caption, label, value; OK and Cancel).
    virtual bool inputBox(const std::string& caption, const std::string& label,
                          std::string& value) = 0;
    // A standard question box with OK and Cancel; true for OK.
    virtual bool askOkCancel(BoxKind kind, const std::string& text) = 0;
    virtual std::unique_ptr<SearchProgress> showSearchProgress(const std::string& caption) = 0;
};

} // namespace varnimo::platform
