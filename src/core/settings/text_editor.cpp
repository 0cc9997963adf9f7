#include "core/settings/text_editor.h"

#include "core/model/link_running.h"
#include "core/model/names.h"
#include "core/settings/file_error.h"
#include "core/storage/atomic_file.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"
#include "core/text/text_encoding.h"

#include <cmath>
#include <filesystem>

namespace varnimo::settings {

namespace {

constexpr const char* kConvertedNote = "Converted from Windows-1251; saved as UTF-8";

} // namespace

EditorFont readEditorFont(const storage::IniFile& ini, EditorFont font) {
    namespace opt = storage::options;
    font.size = opt::read(ini, opt::kFontSize, font.size);
    font.name = opt::read(ini, opt::kFontName, font.name);
    font.color = opt::read(ini, opt::kFontColor, font.color);
    font.style = opt::read(ini, opt::kFontStyle, font.style);
    font.height = opt::read(ini, opt::kFontHeight, font.height);
    font.charset = opt::read(ini, opt::kFontCharset, font.charset);
    // The height names the character height in pixels at 96 dots an inch.
    if (font.height < 0)
        font.size = static_cast<int>(std::lround(-font.height * 72.0 / 96.0));
    return font;
}

void writeEditorFont(storage::IniFile& ini, const EditorFont& font) {
    namespace opt = storage::options;
    storage::IniFile::Batch batch(ini);
    opt::write(ini, opt::kFontSize, font.size);
    opt::write(ini, opt::kFontName, font.name);
    opt::write(ini, opt::kFontColor, font.color);
    opt::write(ini, opt::kFontStyle, font.style);
    opt::write(ini, opt::kFontHeight, font.height);
    opt::write(ini, opt::kFontCharset, font.charset);
    batch.finish();
}

TextEditor::TextEditor(platform::Services& services, storage::IniFile& ini, TextEditorView& view,
                       std::function<void()> datafileSaved)
    : m_services(services), m_ini(ini), m_view(view), m_datafileSaved(std::move(datafileSaved)) {}

// The flag is set last, so a change the view reports while the text is being filled in does not
// leave the fresh text marked as changed.
void TextEditor::show(const std::string& text, const std::string& fileName) {
    m_view.setText(text);
    m_fileName = fileName;
    m_view.setFont(readEditorFont(m_ini, m_view.font()));
    updateCaption();
    m_unchanged = true;
}

bool TextEditor::showFile(const std::string& fileName) {
    bool converted = false;
    const std::optional<std::string> text = readText(fileName, converted);
    if (!text) {
        m_services.dialogs.showError(fileErrorText(fileName, storage::readFailureText()));
        return false;
    }
    show(*text, fileName);
    if (converted)
        m_view.setStatus(EditorPanel::Messages, kConvertedNote);
    return true;
}

bool TextEditor::close() {
    writeEditorFont(m_ini, m_view.font());
    return askToSave();
}

void TextEditor::updateCaption() {
    m_view.setCaption("Text Editor   " + m_fileName);
}

bool TextEditor::askToSave() {
    if (m_unchanged)
        return true;
    m_services.beeper.beep(platform::BeepKind::Question);
    if (!m_services.dialogs.askOkCancel(platform::BoxKind::Confirmation, "Save ?"))
        return true;
    return m_fileName.empty() ? saveAs() : save();
}

void TextEditor::newText() {
    // A text whose save failed stays, as at closing.
    if (!askToSave())
        return;
    m_view.setText("");
    m_fileName.clear();
    updateCaption();
    // The empty text counts as a change, so closing at once asks again.
    m_unchanged = false;
}

void TextEditor::open() {
    if (!askToSave())
        return;
    if (const std::optional<std::string> path = m_view.chooseFileToOpen()) {
        bool converted = false;
        if (const std::optional<std::string> text = readText(*path, converted)) {
            m_view.setText(*text);
            m_fileName = *path;
            updateCaption();
            m_view.setStatus(EditorPanel::Messages, converted ? kConvertedNote : "");
        } else {
            m_services.dialogs.showError(fileErrorText(*path, storage::readFailureText()));
        }
    }
    m_unchanged = true;
}

std::optional<std::string> TextEditor::readText(const std::string& path, bool& converted) {
    std::optional<std::string> bytes = storage::readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    // Bytes that are not valid UTF-8 are taken for Windows-1251. Plain ASCII and an empty file are
    // valid and pass unchanged, while the bytes CF F0 are not, since F0 cannot follow the lead
    // byte CF, and become two Cyrillic letters.
    converted = !text::isValidUtf8(*bytes);
    if (converted)
        return text::cp1251ToUtf8(*bytes);
    return bytes;
}

bool TextEditor::writeText(const std::string& path) {
    if (const auto error = storage::writeFileAtomically(path, m_view.text())) {
        m_services.dialogs.showError(fileErrorText(path, *error));
        return false;
    }
    return true;
}

bool TextEditor::saveFile(bool as) {
    struct Saving {
        TextEditorView& view;
        bool on;
        ~Saving() {
            if (on)
                view.showSaving(false);
        }
    } saving{m_view, !as};
    if (!as)
        m_view.showSaving(true);

    std::error_code ec;
    const bool exists = !m_fileName.empty() && std::filesystem::is_regular_file(m_fileName, ec);
    bool same = false;
    if (exists && !as) {
        bool converted = false;
        const std::optional<std::string> onDisk = readText(m_fileName, converted);
        same = onDisk && *onDisk == m_view.text();
    }
    if (!same) {
        m_view.setStatus(EditorPanel::Saving, "Save...");
        if (!as && exists) {
            if (!writeText(m_fileName)) {
                m_view.setStatus(EditorPanel::Saving, "");
                return false;
            }
        } else {
            const std::string proposed = m_fileName.empty() ? "noname" : m_fileName;
            std::string extension(model::extensionOf(m_fileName));
            if (!extension.empty())
                extension.erase(0, 1);
            if (const std::optional<std::string> chosen =
                    m_view.chooseFileToSave(proposed, extension)) {
                bool write = true;
                if (std::filesystem::exists(*chosen, ec)) {
                    m_services.beeper.beep(platform::BeepKind::Plain);
                    write = m_services.dialogs.askOkCancel(
                        platform::BoxKind::Warning, " The File " + *chosen + " exists. Rewrite?");
                }
                if (write) {
                    if (!writeText(*chosen)) {
                        m_view.setStatus(EditorPanel::Saving, "");
                        return false;
                    }
                    m_fileName = *chosen;
                }
            }
        }
        // Saving the current datafile makes the settings window read it again.
        const std::string datafile = storage::options::read(m_ini, storage::options::kDataFilePath);
        if (!m_fileName.empty() && datafile == m_fileName &&
            std::filesystem::is_regular_file(m_fileName, ec) && m_datafileSaved)
            m_datafileSaved();
    }
    m_view.setStatus(EditorPanel::Saving, "");
    updateCaption();
    m_unchanged = true;
    return true;
}

void TextEditor::run() {
    if (model::runFile(m_services, m_fileName, true))
        m_view.minimize();
}

void TextEditor::print() {
    if (m_services.dialogs.askWithButtons(
            {.caption = "Print",
             .text = "\n\rPrint all text?",
             .buttons = platform::buttons::kYes | platform::buttons::kNo,
             .picture = platform::kHelpPicture,
             .pictureSize = {32, 32}}) == platform::answers::kYes)
        m_view.printAll();
}

bool TextEditor::findNext(const std::string& what) {
    const std::string text = m_view.text();
    const std::size_t from = std::min(m_view.selectionEnd(), text.size());
    const std::size_t at = what.empty() ? std::string::npos
                                        : text::findText(std::string_view(text).substr(from), what);
    if (at == std::string::npos) {
        m_services.beeper.beep(platform::BeepKind::Plain);
        m_view.setStatus(EditorPanel::Messages, "End... ");
        return false;
    }
    m_view.select(from + at, what.size());
    return true;
}

std::string TextEditor::positionText(std::size_t lines, std::size_t line) {
    return "Count " + std::to_string(lines) + "   Line " + std::to_string(line);
}

} // namespace varnimo::settings
