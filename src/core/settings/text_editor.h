#pragma once

#include "core/platform/services.h"
#include "core/storage/ini_file.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace varnimo::settings {

// The editor's font as [Text_editor_font] keeps it.
struct EditorFont {
    int size = 12; // points
    std::string name = "Courier New";
    int color = 0;     // 0x00BBGGRR
    int style = 0;     // bold 1, italic 2, underline 4, strike-out 8
    int height = -16;  // pixels; negative for the character height
    int charset = 204; // Cyrillic
    bool operator==(const EditorFont&) const = default;
};

// The stored font over the present one, key by key in the table's order; the height, read last,
// decides the size.
EditorFont readEditorFont(const storage::IniFile& ini, EditorFont present);
void writeEditorFont(storage::IniFile& ini, const EditorFont& font);

// The panels of the editor's status bar.
enum class EditorPanel {
    Messages, // the position, find messages, the conversion note
    Saving,   // "Save..." while a file is written
};

// What the editor's window shows and asks.
class TextEditorView {
public:
    virtual ~TextEditorView() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setStatus(EditorPanel panel, const std::string& text) = 0;
    virtual EditorFont font() const = 0;
    virtual void setFont(const EditorFont& font) = 0;
    virtual std::optional<std::string> chooseFileToOpen() = 0;
    virtual std::optional<std::string> chooseFileToSave(const std::string& proposed,
                                                        const std::string& extension) = 0;
    // The window's icon turns while a file is saved.
    virtual void showSaving(bool saving) = 0;
    virtual void minimize() = 0;
    // Prints the whole text, through the desktop's print dialog.
    virtual void printAll() = 0;
    // The selection, in bytes of text().
    virtual std::size_t selectionEnd() const = 0;
    virtual void select(std::size_t start, std::size_t length) = 0;
};

// The text editor window's logic: a text, the file it came from and whether it changed.
class TextEditor {
public:
    // `datafileSaved` runs after the editor wrote the settings file's current datafile.
    TextEditor(platform::Services& services, storage::IniFile& ini, TextEditorView& view,
               std::function<void()> datafileSaved);

    // A text that did not come from a file, or a file that could not be read.
    void show(const std::string& text, const std::string& fileName);
    // The file's text; Windows-1251 text is shown converted. False with the error shown when it
    // cannot be read.
    bool showFile(const std::string& fileName);
    // Writes the font and asks about unsaved changes. False when the save asked for failed: then
    // the window stays open with the text; it closes on any other answer.
    bool close();

    void textChanged() { m_unchanged = false; }
    void newText();
    void open();
    bool save() { return saveFile(false); }
    bool saveAs() { return saveFile(true); }
    void run();
    // Asks, then prints the whole text.
    void print();
    // Searches on from the selection, ignoring letter case.
    bool findNext(const std::string& what);
    // "Count <lines>   Line <caret line>".
    static std::string positionText(std::size_t lines, std::size_t line);

    bool unchanged() const { return m_unchanged; }
    const std::string& fileName() const { return m_fileName; }

private:
    // False when the user asked for a save and it failed.
    bool askToSave();
    bool saveFile(bool as);
    bool writeText(const std::string& path);
    // The file's text as the editor shows it; nothing when it cannot be read.
    std::optional<std::string> readText(const std::string& path, bool& converted);
    void updateCaption();

    platform::Services& m_services;
    storage::IniFile& m_ini;
    TextEditorView& m_view;
    std::function<void()> m_datafileSaved;
    std::string m_fileName;
    bool m_unchanged = true;
};

} // namespace varnimo::settings
