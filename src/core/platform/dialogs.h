#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnimo::common {

// In and out of ChooseFromList.
struct TComboBoxResult {
    std::int16_t ItemIndex = -1;
    std::string Text;
    std::vector<std::string> Items;
};

// Combo styles of ChooseFromList.
enum class ComboStyle { EditableDropDown = 0, SimpleList = 1, DropDownList = 2 };

// AskWithButtons button bits; the result of a button is its bit position + 1.
namespace buttons {
inline constexpr std::uint16_t Ok = 1;
inline constexpr std::uint16_t Cancel = 2;
inline constexpr std::uint16_t Yes = 4;
inline constexpr std::uint16_t YesToAll = 8;
inline constexpr std::uint16_t Save = 16;
inline constexpr std::uint16_t SaveToAll = 32;
inline constexpr std::uint16_t Add = 64;
inline constexpr std::uint16_t Rewrite = 128;
inline constexpr std::uint16_t No = 256;
inline constexpr std::uint16_t NoToAll = 512;
inline constexpr std::uint16_t Help = 1024;
} // namespace buttons

// AskWithButtons results.
namespace answers {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 3;
inline constexpr int YesToAll = 4;
inline constexpr int Save = 5;
inline constexpr int SaveToAll = 6;
inline constexpr int Add = 7;
inline constexpr int Rewrite = 8;
inline constexpr int No = 9;
inline constexpr int NoToAll = 10;
inline constexpr int Help = 11;
inline constexpr int None = 100;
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

//
// Every message and question of the program goes through this interface, so tests can
// answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void ShowError(const std::string& text) = 0;
    virtual void ShowErrorAt(const std::string& text, int x, int y) = 0;
    virtual void ShowNotice(const std::string& text) = 0;
    virtual bool InputTwoValues(const std::string& caption, const std::string& label1,
                                const std::string& label2, std::string& value1,
                                std::string& value2) = 0;
    virtual bool InputNumber(const std::string& caption, const std::string& label,
                             const std::string& initialText, int minimum, int maximum,
                             std::uint16_t& value) = 0;
    virtual bool ChooseFromList(const std::string& caption, const std::string& label,
                                TComboBoxResult& result, ComboStyle style) = 0;
    virtual std::unique_ptr<WaitWindow> ShowWaitWindow(int picture, const std::string& text) = 0;
    virtual int AskWithButtons(const std::string& caption, const std::string& text, int picture,
                               int pictureWidth, int pictureHeight, std::uint16_t buttonSet) = 0;
    // The desktop's plain one-line input box (caption, label, value; OK and Cancel).
    virtual bool InputBox(const std::string& caption, const std::string& label,
                          std::string& value) = 0;
    // A standard question box with OK and Cancel; true for OK.
    virtual bool AskOkCancel(BoxKind kind, const std::string& text) = 0;
    virtual std::unique_ptr<SearchProgress> ShowSearchProgress(const std::string& caption) = 0;
};

} // namespace varnimo::common
