/*
 * Drives the text editor window as a user would, with keys, menu entries and dialogs, and checks
 * the text, the status label and the files written. Each test opens its window through Editor,
 * which supplies fake services and a settings file in a temporary folder. Message questions are
 * answered from a queue in the fake services, while real Qt dialogs are handled by a DialogDriver.
 * Both must be set up before the action that opens them, because that action returns only after
 * the dialogs are done.
 */
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"
#include "gui/editor/text_editor_window.h"
#include "support/fake_services.h"

#include "dialog_driver.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

using namespace varnimo;
namespace fs = std::filesystem;

class TextEditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheFileAndSavesWithCtrlS();
    void editMenuEnablesItsEntriesForTheText();
    void findSelectsTheNextMatchAndF3GoesOn();
    void closingAChangedTextAsksAndSavesAsWhenItHasNoFile();
    void printWritesTheWholeTextThroughThePrintDialog();
};

namespace {

// Member order matters: the settings file lies in the fake's folder, and the window is given the
// services and the settings, so both must exist before it.
struct Editor {
    fakes::FakeServices fake;
    storage::IniFile ini{fake.folder.path() / "Setting.ini"};
    int reloads = 0;
    // Turns null when the window deletes itself, so the destructor's delete is then harmless.
    QPointer<gui::TextEditorWindow> window;

    // Without a text, the file named is read and shown. With one, even an empty one, that text is
    // shown, and the tests then pass an empty file name.
    Editor(const std::string& fileName, const std::optional<std::string>& text) {
        window = gui::openTextEditorWindow(
            fake.services, ini, [this] { ++reloads; }, fileName, text);
    }
    ~Editor() { delete window.data(); }
    fs::path file(const char* name) const { return fake.folder.path() / name; }
    // Finds the label by object name. The name must exist, as the result is used unchecked.
    QString panel(const char* name) const {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // The title must match exactly. Null means there is no such menu.
    QMenu* menu(const char* title) const {
        for (QAction* action : window->menuBar()->actions())
            if (action->text() == QString::fromLatin1(title))
                return action->menu();
        return nullptr;
    }
};

} // namespace

void TextEditorWindowTest::showsTheFileAndSavesWithCtrlS() {
    fakes::TempFolder folder;
    const fs::path path = folder.path() / "notes.txt";
    storage::writeFileAtomically(path, "first line\nsecond line\n");
    Editor e(path.string(), std::nullopt);
    QCOMPARE(e.window->windowTitle(),
             QStringLiteral("Text Editor   ") + QString::fromStdString(path.string()));
    QCOMPARE(e.window->edit().toPlainText(), QStringLiteral("first line\nsecond line\n"));
    // Two newlines make three lines, the last one empty, and the cursor starts on the first.
    QCOMPARE(e.panel("panel1"), QStringLiteral("Count 3   Line 1"));
    QVERIFY(e.window->editor().unchanged());

    // The end is on that empty third line, so typing there moves the line number to 3 and leaves
    // the count at 3.
    e.window->edit().moveCursor(QTextCursor::End);
    QTest::keyClicks(&e.window->edit(), "third");
    QVERIFY(!e.window->editor().unchanged());
    QCOMPARE(e.panel("panel1"), QStringLiteral("Count 3   Line 3"));
    // Window shortcuts are matched only in the active window, so Ctrl+S has to wait for
    // activation.
    e.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.window));
    QTest::keyClick(&e.window->edit(), Qt::Key_S, Qt::ControlModifier);
    // The text is written as it stands, with no newline added after "third".
    QCOMPARE(storage::readWholeFile(path).value_or(""),
             std::string("first line\nsecond line\nthird"));
    QVERIFY(e.window->editor().unchanged());
    // Saving this file must not call the reload callback.
    QCOMPARE(e.reloads, 0);
}

void TextEditorWindowTest::editMenuEnablesItsEntriesForTheText() {
    Editor e("", std::string());
    QMenu* edit = e.menu("Edit");
    QVERIFY(edit != nullptr);
    const auto enabled = [edit] {
        QStringList on;
        // The signal is sent by hand, so the entries are brought up to date without opening the
        // menu.
        emit edit->aboutToShow();
        for (QAction* action : edit->actions())
            if (action->isEnabled())
                on << action->text();
        return on;
    };
    // The clipboard is shared by the whole application, so it is emptied first. Otherwise Paste
    // could be enabled by what was there before.
    QGuiApplication::clipboard()->clear();
    QCOMPARE(enabled(), QStringList{});
    e.window->edit().setPlainText(QStringLiteral("some text"));
    QCOMPARE(enabled(), (QStringList{QStringLiteral("Select all"), QStringLiteral("Delete all")}));
    // The selection enables Copy, Cut and Delete, and the clipboard text enables Paste. The list
    // follows the menu's order.
    e.window->edit().selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    QCOMPARE(enabled(), (QStringList{QStringLiteral("Copy"), QStringLiteral("Cut"),
                                     QStringLiteral("Paste"), QStringLiteral("Select all"),
                                     QStringLiteral("Delete"), QStringLiteral("Delete all")}));
}

void TextEditorWindowTest::findSelectsTheNextMatchAndF3GoesOn() {
    Editor e("", std::string("Привет, alpha; ALPHA"));
    e.window->findText(QStringLiteral("alpha"));
    QCOMPARE(e.window->edit().textCursor().selectedText(), QStringLiteral("alpha"));
    // Positions count characters and not UTF-8 bytes: six Cyrillic letters, a comma and a space
    // put the match at 8, where bytes would give 14.
    QCOMPARE(e.window->edit().textCursor().selectionStart(), 8);
    // F3 repeats the last search from the current match and ignores case, so it moves on to
    // "ALPHA" at 15.
    QTest::keyClick(&e.window->edit(), Qt::Key_F3);
    QCOMPARE(e.window->edit().textCursor().selectedText(), QStringLiteral("ALPHA"));
    // After the last match the search doesn't wrap round; the label reports the end.
    QTest::keyClick(&e.window->edit(), Qt::Key_F3);
    QCOMPARE(e.panel("panel1"), QStringLiteral("End... "));
}

void TextEditorWindowTest::closingAChangedTextAsksAndSavesAsWhenItHasNoFile() {
    fakes::TempFolder folder;
    const fs::path out = folder.path() / "new.txt";
    // Made with new so that it can be deleted at the very end, after the window's own deletion has
    // been checked.
    auto* e = new Editor("", std::string());
    QTest::keyClicks(&e->window->edit(), "typed");
    // An Answer left at its defaults makes the window go on to save.
    fakes::ScriptedDialogs::Answer ok;
    e->fake.dialogs.answers.push_back(ok);
    DialogDriver driver;
    driver.onShow([&out](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files != nullptr);
        QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
        files->selectFile(QString::fromStdString(out.string()));
        dialog->accept();
    });
    // A second guarded pointer, which shows below whether closing really destroyed the window.
    QPointer<gui::TextEditorWindow> window = e->window;
    window->close();
    QCOMPARE(driver.shown, 1);
    QCOMPARE(e->fake.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(e->fake.dialogs.shown[0].text, std::string("Save ?"));
    QCOMPARE(storage::readWholeFile(out).value_or(""), std::string("typed"));
    // The font is kept for the next window.
    QVERIFY(e->ini.sectionExists("Text_editor_font"));
    // Deferred deletions may not run in a nested wait, so they are sent explicitly before the
    // pointer is checked.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    delete e;
}

void TextEditorWindowTest::printWritesTheWholeTextThroughThePrintDialog() {
    fakes::TempFolder folder;
    const fs::path pdf = folder.path() / "printed.pdf";
    Editor e("", std::string("line one\nline two\n"));
    fakes::ScriptedDialogs::Answer yes;
    yes.button = platform::answers::kYes;
    e.fake.dialogs.answers.push_back(yes);
    DialogDriver driver;
    driver.onShow([&pdf](QDialog* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        QVERIFY(print != nullptr);
        // Output goes to a PDF file, so the test needs no real printer.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
        // done() keeps the printer as set here; accept() would read the dialog's fields back.
        dialog->done(QDialog::Accepted);
    });
    // Stays null if no entry has this text, which the check after the loop turns into a failure.
    QAction* printEntry = nullptr;
    for (QAction* action : e.menu("File")->actions())
        if (action->text() == QStringLiteral("Print"))
            printEntry = action;
    QVERIFY(printEntry != nullptr);
    printEntry->trigger();
    QCOMPARE(driver.shown, 1);
    // The file can be read at once, as trigger() returns after printing. A missing file becomes an
    // empty string and fails the header check.
    const std::string bytes = storage::readWholeFile(pdf).value_or("");
    QVERIFY(bytes.starts_with("%PDF"));
    // Rules out a file with little more than a header; the printed words themselves aren't
    // compared.
    QVERIFY(bytes.size() > 500);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TextEditorWindowTest)
#include "text_editor_window_test.moc"
