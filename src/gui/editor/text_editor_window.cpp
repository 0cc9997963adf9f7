/*
 * Wraps the editing logic of settings::TextEditor in a Qt main window. Menu actions, keys and the
 * close event call m_editor, which reaches back through the TextEditorView overrides to read and
 * replace the text, set the caption and panels, ask for file names and print. m_edit holds the
 * text, and m_findText is shared by the find box, "Search again" and F3. Text crosses to m_editor
 * as UTF-8 and selection offsets as byte counts, while Qt counts UTF-16 units, so selectionEnd()
 * and select() convert between them.
 */
#include "gui/editor/text_editor_window.h"

#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/qt_dialogs.h"
#include "widgets/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>

#include <cmath>

namespace varnimo::gui {

namespace {

// Pictures of the program's image list: the saving animation's four and the window's own.
constexpr int kSavingFirstImage = 0;
constexpr int kSavingImages = 4;
constexpr int kEditorWindowImage = 16;

} // namespace

// m_editor receives *this while m_edit and the panels are still null, so the overrides that touch
// those widgets may be called only once this body has created them.
TextEditorWindow::TextEditorWindow(platform::Services& services, storage::IniFile& ini,
                                   std::function<void()> datafileSaved)
    : m_services(services), m_editor(services, ini, *this, std::move(datafileSaved)) {
    // An accepted close deletes the window, so it must be created with new and pointers to it end
    // with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("textEditor"));
    setWindowIcon(qtdesktop::builtInIcon(kEditorWindowImage));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("text"));
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setTabChangesFocus(false);
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both objects are watched because key events arrive at the edit itself, while a scroll area
    // gets its mouse events on the viewport.
    m_edit->installEventFilter(this);
    m_edit->viewport()->installEventFilter(this);
    setCentralWidget(m_edit);
    // setText() raises this signal too, so m_editor.textChanged() runs for text set by the program
    // as well as for typing.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { m_editor.textChanged(); });
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport and not from the edit. The menu is filled afresh for each opening.
    connect(m_edit, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        fillEditMenu(menu);
        menu.exec(m_edit->viewport()->mapToGlobal(at));
    });

    m_panel1 = new QLabel(this);
    m_panel1->setObjectName(QStringLiteral("panel1"));
    m_panel1->setMinimumWidth(150);
    m_panel2 = new QLabel(this);
    m_panel2->setObjectName(QStringLiteral("panel2"));
    m_panel2->setFixedWidth(50);
    statusBar()->addWidget(m_panel1, 1);
    statusBar()->addWidget(m_panel2);

    // One picture each half second, so the four take two seconds; after frame 3 the remainder, (3
    // + 1) % 4, leads back to frame 0.
    m_savingIcon.setInterval(500);
    connect(&m_savingIcon, &QTimer::timeout, this, [this] {
        m_savingFrame = (m_savingFrame + 1) % kSavingImages;
        setWindowIcon(qtdesktop::builtInIcon(kSavingFirstImage + m_savingFrame));
    });
    buildMenus();
    resize(720, 520);
}

void TextEditorWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    // Adds one menu entry whose action runs with this window as context, so the connection ends
    // with the window. An empty key leaves the entry without a shortcut.
    const auto add = [this](QMenu* menu, const char* caption, const QKeySequence& key,
                            auto action) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    add(file, "New", QKeySequence(QStringLiteral("Ctrl+N")), [this] { m_editor.newText(); });
    add(file, "Open", QKeySequence(QStringLiteral("Ctrl+O")), [this] { m_editor.open(); });
    add(file, "Save", QKeySequence(QStringLiteral("Ctrl+S")), [this] { m_editor.save(); });
    add(file, "Save as...", QKeySequence(QStringLiteral("Ctrl+Alt+S")),
        [this] { m_editor.saveAs(); });
    add(file, "Run", QKeySequence(QStringLiteral("Ctrl+R")), [this] { m_editor.run(); });
    add(file, "Print", QKeySequence(), [this] { m_editor.print(); });
    // Goes through closeEvent(), so m_editor can still refuse the exit.
    add(file, "Exit", QKeySequence(), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    // The entries are rebuilt on each opening, since selection, text and clipboard may have
    // changed since the last one.
    connect(edit, &QMenu::aboutToShow, this, [this, edit] { fillEditMenu(*edit); });
    fillEditMenu(*edit);

    QMenu* find = menuBar()->addMenu(QStringLiteral("Find"));
    // The keys in these two captions are plain text padded with spaces. The real handling of
    // Ctrl+F and F3 is in eventFilter(), so they work while the edit has the focus and do not
    // depend on the enabled state set below.
    QAction* findBox =
        add(find, "Find...          Ctrl+F", QKeySequence(), [this] { showFindBox(); });
    QAction* again = add(find, "Search again    F3", QKeySequence(),
                         [this] { m_editor.findNext(widgets::toUtf8(m_findText)); });
    connect(find, &QMenu::aboutToShow, this, [this, findBox, again] {
        const bool any = !m_edit->document()->isEmpty();
        findBox->setEnabled(any);
        again->setEnabled(any);
    });

    QMenu* format = menuBar()->addMenu(QStringLiteral("Format"));
    add(format, "Font", QKeySequence(), [this] { chooseFont(); });
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    add(help, "About", QKeySequence(), [this] { about(); });
}

void TextEditorWindow::fillEditMenu(QMenu& menu) {
    // Clearing also deletes the old actions the menu owns, so repeated filling leaves neither
    // duplicate entries nor old connections.
    menu.clear();
    const bool selected = m_edit->textCursor().hasSelection();
    const bool any = !m_edit->document()->isEmpty();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool clip = clipboard != nullptr && !clipboard->text().isEmpty();
    const auto entry = [&menu, this](const char* caption, bool enabled, auto action) {
        QAction* a = menu.addAction(QString::fromLatin1(caption));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, action);
    };
    // Copy follows the keyboard focus, so it can also take text from a line edit such as the find
    // field; with the focus elsewhere it does nothing. The other entries work on m_edit.
    entry("Copy", selected, [] {
        if (auto* w = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()))
            w->copy();
        else if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            line->copy();
    });
    entry("Cut", selected, [this] { m_edit->cut(); });
    entry("Paste", clip, [this] {
        m_edit->setFocus();
        m_edit->paste();
    });
    entry("Select all", any, [this] { m_edit->selectAll(); });
    // textCursor() returns a copy, but the removal acts on the shared document and can be undone.
    // "Delete all" below uses clear(), which also drops the undo history.
    entry("Delete", selected, [this] { m_edit->textCursor().removeSelectedText(); });
    entry("Delete all", any, [this] { m_edit->clear(); });
}

void TextEditorWindow::open(const std::string& fileName, const std::optional<std::string>& text) {
    // What counts is whether a text was passed, not whether it has characters: an empty string is
    // shown as an empty text under fileName, and the file is not read. Without a text the file is
    // loaded, and if that fails the window starts empty and unnamed.
    if (text)
        m_editor.show(*text, fileName);
    else if (!m_editor.showFile(fileName))
        m_editor.show("", "");
    m_edit->setFocus();
    showPosition();
}

// Blocks are the lines of the text and are numbered from 0, hence the + 1: with the caret in the
// third of five lines the values are 5 and 3. An empty document still has one block, giving 1 and
// 1.
void TextEditorWindow::showPosition() {
    const QTextCursor cursor = m_edit->textCursor();
    setStatus(settings::EditorPanel::Messages,
              settings::TextEditor::positionText(
                  static_cast<std::size_t>(m_edit->document()->blockCount()),
                  static_cast<std::size_t>(cursor.blockNumber()) + 1));
}

bool TextEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // F3's own release keeps its "End... " in view.
    const bool searchKeyUp =
        event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3;
    // The release is the moment to read the caret, because the press before it has already moved
    // it. The event is still passed on afterwards.
    if ((event->type() == QEvent::KeyRelease && !searchKeyUp) ||
        event->type() == QEvent::MouseButtonRelease)
        showPosition();
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must match exactly, so Ctrl+Shift+F goes on to the edit as an ordinary
        // key. Returning true keeps the handled key from the edit.
        if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
            if (m_edit->textCursor().hasSelection())
                m_findText = m_edit->textCursor().selectedText();
            showFindBox();
            return true;
        }
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
            m_editor.findNext(widgets::toUtf8(m_findText));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TextEditorWindow::findText(const QString& text) {
    // Stored before the search so that F3 and "Search again" repeat the same text.
    m_findText = text;
    m_editor.findNext(widgets::toUtf8(m_findText));
}

void TextEditorWindow::showFindBox() {
    // The box is built on first use and found again by its object name; closing it merely hides
    // it, and it is destroyed with this window. The names "findBox" and "findText" must stay the
    // same where they are set and looked up, as the field is used below without a null check.
    auto* box = findChild<QDialog*>(QStringLiteral("findBox"));
    if (box == nullptr) {
        box = new QDialog(this);
        box->setObjectName(QStringLiteral("findBox"));
        box->setWindowTitle(QStringLiteral("Find"));
        auto* field = new QLineEdit(box);
        field->setObjectName(QStringLiteral("findText"));
        auto* next = new QPushButton(QStringLiteral("Find next"), box);
        next->setDefault(true);
        auto* layout = new QHBoxLayout(box);
        layout->addWidget(field);
        layout->addWidget(next);
        connect(next, &QPushButton::clicked, this, [this, field] { findText(field->text()); });
    }
    // Refreshed on each showing, because Ctrl+F may have taken a new search text from the
    // selection.
    box->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(m_findText);
    box->show();
    box->raise();
    box->activateWindow();
}

void TextEditorWindow::chooseFont() {
    bool ok = false;
    // A cancelled dialog leaves ok false and the font as it was. The choice goes straight to
    // m_edit, so the stored colour and charset are kept.
    const QFont chosen = QFontDialog::getFont(&ok, m_edit->font(), this);
    if (ok)
        m_edit->setFont(chosen);
}

void TextEditorWindow::about() {
    m_services.dialogs.askWithButtons({.caption = "About",
                                       .text = "Varnimo Text Editor\n\rVersion 1.1 betta",
                                       .buttons = platform::buttons::kCancel});
}

std::string TextEditorWindow::text() const {
    return widgets::toUtf8(m_edit->toPlainText());
}

void TextEditorWindow::setText(const std::string& text) {
    // Emits textChanged before returning, so m_editor.textChanged() runs inside this call.
    m_edit->setPlainText(widgets::toQString(text));
}

void TextEditorWindow::setCaption(const std::string& caption) {
    setWindowTitle(widgets::toQString(caption));
}

void TextEditorWindow::setStatus(settings::EditorPanel panel, const std::string& text) {
    (panel == settings::EditorPanel::Messages ? m_panel1 : m_panel2)
        ->setText(widgets::toQString(text));
}

settings::EditorFont TextEditorWindow::font() const {
    const QFont f = m_edit->font();
    settings::EditorFont font;
    // A font sized in pixels reports a point size of -1; the default size of EditorFont is then
    // kept.
    font.size = f.pointSize() > 0 ? f.pointSize() : font.size;
    font.name = widgets::toUtf8(f.family());
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strikeout, so bold and underlined gives 5.
    // setFont() reads the same bits.
    font.style = (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) |
                 (f.strikeOut() ? 8 : 0);
    // Height in pixels at 96 dots per inch, stored negative: 12 points give -16, and 10 points
    // give 13.33, rounded to -13. The size must be set first.
    font.height = -static_cast<int>(std::lround(font.size * 96.0 / 72.0));
    font.color = m_fontColor;
    font.charset = m_fontCharset;
    return font;
}

void TextEditorWindow::setFont(const settings::EditorFont& font) {
    QFont f(widgets::toQString(font.name));
    f.setStyleHint(QFont::Monospace); // "Courier New" is rarely there on Linux
    f.setPointSize(font.size > 0 ? font.size : 12);
    f.setBold((font.style & 1) != 0);
    f.setItalic((font.style & 2) != 0);
    f.setUnderline((font.style & 4) != 0);
    f.setStrikeOut((font.style & 8) != 0);
    m_edit->setFont(f);
    // QFont carries neither value, so both are kept here for font() to hand back unchanged.
    m_fontColor = font.color;
    m_fontCharset = font.charset;
    QPalette palette = m_edit->palette();
    // The lowest byte is red and the third is blue: 0xFF8000 becomes red 0, green 128, blue 255.
    palette.setColor(QPalette::Text, QColor(font.color & 0xFF, (font.color >> 8) & 0xFF,
                                            (font.color >> 16) & 0xFF));
    m_edit->setPalette(palette);
}

std::optional<std::string> TextEditorWindow::chooseFileToOpen() {
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setNameFilters({QStringLiteral("Html,htm files (*.html *.htm)"),
                           QStringLiteral("Text files (*.txt)"), QStringLiteral("All (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The name is returned in the encoding of the file system, ready for file calls, rather than
    // converted as display text.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

std::optional<std::string> TextEditorWindow::chooseFileToSave(const std::string& proposed,
                                                              const std::string& extension) {
    QFileDialog dialog(this, QStringLiteral("Save as"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("All (*)"));
    // Added when the typed name has no suffix: "notes" with "txt" becomes "notes.txt".
    dialog.setDefaultSuffix(widgets::toQString(extension));
    // The editor asks its own question about a file that is there.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(widgets::toQString(proposed));
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

// The first picture is set at once and the timer brings the next after 500 ms. Since the timer
// needs the event loop, a save that blocks it leaves the first picture standing. Passing false
// restores the window's own icon.
void TextEditorWindow::showSaving(bool saving) {
    if (saving) {
        m_savingFrame = 0;
        setWindowIcon(qtdesktop::builtInIcon(kSavingFirstImage));
        m_savingIcon.start();
    } else {
        m_savingIcon.stop();
        setWindowIcon(qtdesktop::builtInIcon(kEditorWindowImage));
    }
}

void TextEditorWindow::minimize() {
    showMinimized();
}

std::size_t TextEditorWindow::selectionEnd() const {
    const int end = m_edit->textCursor().selectionEnd();
    // Encodes the text before the end position and counts its bytes: "aé" with the end at position
    // 2 gives 3. Without a selection this is the caret's offset.
    return static_cast<std::size_t>(m_edit->toPlainText().left(end).toUtf8().size());
}

void TextEditorWindow::select(std::size_t start, std::size_t length) {
    const std::string all = text();
    // Turns a byte offset into a cursor position by decoding the bytes before it; offsets past the
    // end are cut to the text's size. For "éa", select(2, 1) gives positions 1 and 2.
    const auto position = [&all](std::size_t bytes) {
        return static_cast<int>(
            QString::fromUtf8(all.data(), static_cast<qsizetype>(std::min(bytes, all.size())))
                .size());
    };
    QTextCursor cursor = m_edit->textCursor();
    // The first call drops the old selection and sets the anchor, and the second stretches the
    // selection from it, so the order matters. The cursor is a copy and takes effect through
    // setTextCursor().
    cursor.setPosition(position(start));
    cursor.setPosition(position(start + length), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_edit->setFocus();
}

void TextEditorWindow::printAll() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // The dialog writes the user's choices into the printer, so printing must come after it is
    // accepted.
    if (execModal(dialog) != QDialog::Accepted)
        return;
    printer.setDocName(QString());
    m_edit->print(&printer);
}

void TextEditorWindow::closeEvent(QCloseEvent* event) {
    // A text whose save failed is not dropped: the window stays open with it.
    if (!m_editor.close()) {
        // An ignored close also prevents the deletion set up in the constructor, so the window and
        // its text stay usable.
        event->ignore();
        return;
    }
    event->accept();
}

TextEditorWindow* openTextEditorWindow(platform::Services& services, storage::IniFile& ini,
                                       std::function<void()> datafileSaved,
                                       const std::string& fileName,
                                       const std::optional<std::string>& text) {
    // The window has no parent and owns itself; the caller gets a pointer that is valid until the
    // window closes. The text is loaded before show(), so the window appears already filled.
    auto* window = new TextEditorWindow(services, ini, std::move(datafileSaved));
    window->open(fileName, text);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace varnimo::gui
