/*
 * Runs the settings dialogs one after another and checks their looks, their reaction to keys and
 * clicks, and the answers they give back. A run function returns only when its dialog is closed,
 * so a test first hands its steps to onShow, and the driver carries them out on the dialog once it
 * is shown. The steps also have to close the dialog, since one left open fails the test in
 * cleanup. Dialogs that act on the program get a Program, a real launcher and controller over fake
 * services, and the fakes' records then show what was stored, opened or beeped.
 */
#include "core/launcher/launcher.h"
#include "core/model/link_services.h"
#include "core/settings/settings_controller.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_icon_provider.h"
#include "dialog_driver.h"
#include "gui/dialogs/settings_dialogs.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"
#include "widgets/hover_panel.h"
#include "widgets/link_list_widget.h"
#include "widgets/painted_group_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace varnimo;
using model::SectionType;
using settings::NewLinkRow;
using settings::NewSectionAnswer;

namespace {

// Searches the whole tree below parent by type and object name. Many callers use the result
// without a check, so the warning names the missing child before a null pointer is used.
template <class T> T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qWarning("no child %s", name);
    return found;
}

// The corner window's logic and a settings controller over the fakes.
struct Program {
    // The order of the members matters: they are built from top to bottom, launcher takes the
    // services and the launcher view, and controller takes launcher and view.
    fakes::FakeServices fake;
    fakes::NullLauncherView launcherView;
    launcher::Launcher launcher{fake.services, launcherView};
    settings::NoView view;
    settings::SettingsController controller{launcher, view};
};

// Runs a popup menu's inspection once it is open, then closes it.
void onNextPopup(std::function<void(QMenu*)> look) {
    // The zero timer fires in the next event loop that runs, so this has to be called before the
    // key press that opens the popup.
    QTimer::singleShot(0, [look = std::move(look)] {
        // Null when no popup is open, or when the popup is not a QMenu; look is called all the
        // same, so a missing menu does not pass unseen.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        look(menu);
        if (menu != nullptr)
            menu->close();
    });
}

// Keeps the menu's order, so callers can compare whole lists. menu must not be null.
QStringList actionTexts(const QMenu* menu, bool enabledOnly) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!enabledOnly || action->isEnabled())
            texts << action->text();
    return texts;
}

// Needed by addSectionDialogAnswers, which compares the answer with the expected one; name and
// type must both match.
bool operator==(const NewSectionAnswer& a, const NewSectionAnswer& b) {
    return a.name == b.name && a.type == b.type;
}

} // namespace

// The tests share one driver, which is reset before and after each of them so that neither steps
// nor counts carry over.
class SettingsDialogsTest : public QObject {
    Q_OBJECT

    DialogDriver m_driver;
    // The steps stay in force until others replace them or the driver is reset;
    // newLinksSizeAndPlace relies on this to run them for two dialogs.
    void onShow(std::function<void(QDialog*)> act) { m_driver.onShow(std::move(act)); }

private slots:
    // Done once before the tests, because several of them check that buttons, rows and labels
    // really have a picture.
    void initTestCase() { qtdesktop::ensureIconTheme(); }

    void init() { m_driver.reset(); }

    void cleanup() {
        // Read before the reset, and the reset comes before the check, because QVERIFY2 leaves the
        // function on failure and the next test still needs a clean driver.
        const bool leftOpen = m_driver.leftOpen;
        m_driver.reset();
        QVERIFY2(!leftOpen, "a dialog was left open");
    }

    // The kind selects the caption, the label and the ready-made entries: address beginnings for
    // websites, "@" for e-mail and one empty entry otherwise. Kind 7 stands for the general form,
    // with the plain caption "Add".
    void addLinkDialogByKind() {
        const struct {
            int kind;
            const char* caption;
            const char* kindLabel;
            QStringList entries;
        } cases[] = {
            {1, "Add file", "File", {QString()}},
            {2, "Add folder", "Folder", {QString()}},
            {3,
             "Add websites",
             "Url",
             {"http://www.", "http://www..com", "http://www..net", "http://www..de",
              "http://www..ru", "https://www."}},
            {4, "Add e-mail", "e-mail", {"@"}},
            {7, "Add", "Link", {QString()}},
        };
        for (const auto& c : cases) {
            onShow([&c](QDialog* dialog) {
                QCOMPARE(dialog->windowTitle(), QLatin1String(c.caption));
                QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                QCOMPARE(dialog->size(), QSize(450, 130));
                QCOMPARE(child<QLabel>(dialog, "kind")->text(), QLatin1String(c.kindLabel));
                auto* name = child<QPlainTextEdit>(dialog, "name");
                QCOMPARE(name->geometry(), QRect(140, 20, 300, 40));
                auto* link = child<QComboBox>(dialog, "link");
                QVERIFY(link->isEditable());
                QStringList entries;
                for (int i = 0; i < link->count(); ++i)
                    entries << link->itemText(i);
                QCOMPARE(entries, c.entries);
                auto* add = child<QPushButton>(dialog, "add");
                // QRect::right() is the last column inside the box, so the 1 steps out of it and
                // the 10 is the gap: a box that ends at column 339 puts the button at 350.
                QCOMPARE(add->geometry().left(), link->geometry().right() + 1 + 10);
                QCOMPARE(add->width(), 90);
                QVERIFY(!child<QLabel>(dialog, "picture")->pixmap().isNull());
                dialog->reject();
            });
            // A rejected dialog gives no answer at all, not one with empty fields.
            QVERIFY(!gui::runAddLinkDialog(c.kind, "", ""));
        }
    }

    // Enter in either field, or Add, accepts with the address as shown; a name is one line.
    void addLinkDialogGivesTheFieldsAsShown() {
        enum class Close { EnterInLink, EnterInName, AddButton };
        const struct {
            const char* name;
            int kind;
            const char* link;
            const char* typedName;
            Close close;
            const char* storedName;
        } cases[] = {
            {"captured address, Enter", 3, "https://example.org/a?b=1", "Page", Close::EnterInLink,
             "Page"},
            {"captured address, keypad Enter", 3, "http://example.org/", "", Close::EnterInLink,
             ""},
            {"Enter in the name", 3, "https://example.org/", "Site", Close::EnterInName, "Site"},
            {"two-line name, Add", 4, "ann@example.org", "Two\r\nlines\nmore", Close::AddButton,
             "Two lines more"},
        };
        for (const auto& c : cases) {
            onShow([&c](QDialog* dialog) {
                auto* name = child<QPlainTextEdit>(dialog, "name");
                // Replaces the proposed name "Old", so the answer must come from the field and not
                // from the argument.
                name->setPlainText(QString::fromUtf8(c.typedName));
                auto* link = child<QComboBox>(dialog, "link");
                // The address passed in is shown as it is, without a ready-made beginning put in
                // front of it.
                QCOMPARE(link->currentText(), QString::fromUtf8(c.link));
                switch (c.close) {
                case Close::EnterInLink:
                    // An empty typedName also picks the key: that row presses Enter on the keypad,
                    // the others Return on the main keyboard. Both must accept.
                    QTest::keyClick(link->lineEdit(),
                                    c.typedName[0] == 0 ? Qt::Key_Enter : Qt::Key_Return,
                                    c.typedName[0] == 0 ? Qt::KeypadModifier : Qt::NoModifier);
                    break;
                case Close::EnterInName:
                    // The name field is a multi-line editor, where Return would normally start a
                    // new line; here it has to accept the dialog.
                    QTest::keyClick(name, Qt::Key_Return);
                    break;
                case Close::AddButton:
                    QTest::mouseClick(child<QPushButton>(dialog, "add"), Qt::LeftButton);
                    break;
                }
                // If the key or click did not close the dialog, rejecting it lets the run function
                // return, and the missing answer then fails the row by name.
                if (dialog->isVisible())
                    dialog->reject();
            });
            const std::optional<settings::LinkAnswer> answer =
                gui::runAddLinkDialog(c.kind, "Old", c.link);
            QVERIFY2(answer, c.name);
            QCOMPARE(answer->link, std::string(c.link));
            // Each line break becomes one blank, and "\r\n" counts as a single break:
            // "Two\r\nlines\nmore" is stored as "Two lines more".
            QCOMPARE(answer->name, std::string(c.storedName));
        }
    }

    void maskDialogKeepsTheHistoryAsLeft() {
        onShow([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Searching for: /home/anna"));
            auto* masks = child<QComboBox>(dialog, "masks");
            QCOMPARE(masks->count(), 3);
            QCOMPARE(masks->currentText(), QStringLiteral("*.pdf"));
            // Delete takes out the chosen entry only while the text is empty.
            QTest::keyClick(masks->lineEdit(), Qt::Key_Delete);
            QCOMPARE(masks->count(), 3);
            // The order matters: choosing entry 1 puts "*.txt" into the edit field, so the text is
            // emptied afterwards. The entry stays chosen, and Delete then removes it from the
            // list.
            masks->setCurrentIndex(1);
            masks->setEditText(QString());
            QTest::keyClick(masks->lineEdit(), Qt::Key_Delete);
            QCOMPARE(masks->count(), 2);
            masks->setEditText(QStringLiteral("*.odt;*.ods"));
            QTest::keyClick(masks->lineEdit(), Qt::Key_Return);
        });
        const settings::MaskAnswer answer =
            gui::runMaskDialog(nullptr, "/home/anna", {"*.pdf", "*.txt", "*.doc"});
        QVERIFY(answer.accepted);
        QCOMPARE(answer.text, std::string("*.odt;*.ods"));
        // "*.txt" is gone, and the newly typed mask is not added; it is returned only in text.
        QCOMPARE(answer.history, (std::vector<std::string>{"*.pdf", "*.doc"}));

        // Closed without OK: Cancel, with the text as typed.
        onShow([](QDialog* dialog) {
            child<QComboBox>(dialog, "masks")->setEditText(QStringLiteral("new"));
            dialog->reject();
        });
        const settings::MaskAnswer cancelled = gui::runMaskDialog(nullptr, "/x", {});
        QVERIFY(!cancelled.accepted);
        // The text comes back even after Cancel, so callers have to look at accepted before they
        // use it.
        QCOMPARE(cancelled.text, std::string("new"));
        QVERIFY(cancelled.history.empty());
    }

    void addSectionDialogLayout() {
        onShow([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("New section(name/type)"));
            QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            const QPoint screenCentre = dialog->screen()->geometry().center();
            // A few pixels are allowed because centres are rounded to whole pixels.
            QVERIFY((dialog->frameGeometry().center() - screenCentre).manhattanLength() <= 4);
            auto* edit = child<QLineEdit>(dialog, "name");
            QVERIFY(edit != nullptr);
            QCOMPARE(edit->geometry().topLeft(), QPoint(10, 10));
            QCOMPARE(edit->width(), 224);
            QCOMPARE(edit->font().pointSize(), 10);
            QCOMPARE(edit->text(), QStringLiteral("Music"));
            // Emptied first, or the five letters of "Music" would count towards the limit: of the
            // 35 typed letters exactly 30 may stay.
            edit->clear();
            QTest::keyClicks(edit, QString(35, QLatin1Char('x')));
            QCOMPARE(edit->text().size(), 30);

            // bottom() is the last row inside the field, so the 1 steps out of it and the 3 is the
            // gap above the buttons.
            const int top = edit->geometry().bottom() + 1 + 3;
            const struct {
                const char* name;
                int left;
                const char* hint;
            } buttons[] = {{"files", 15, "Add sections /Files/"},
                           {"folder", 75, "Add sections /Folder/"},
                           {"websites", 135, "Add sections /Websites/"},
                           {"e-mail", 195, "Add sections /E-Mail/"}};
            // The buttons are 45 wide and start 60 apart, which leaves gaps of 15: the first
            // covers 15 to 59 and the next starts at 75.
            for (const auto& expected : buttons) {
                auto* button = child<QToolButton>(dialog, expected.name);
                QVERIFY(button != nullptr);
                QCOMPARE(button->geometry(), QRect(expected.left, top, 45, 35));
                QCOMPARE(button->toolTip(), QLatin1String(expected.hint));
                QCOMPARE(button->iconSize(), QSize(32, 32));
                QVERIFY(!button->icon().isNull());
                QVERIFY(button->autoRaise());
            }
            // Sized to its content: nothing sticks out, nothing is far away.
            const QRect content = dialog->childrenRect();
            QVERIFY(content.right() < dialog->width());
            QVERIFY(content.bottom() < dialog->height());
            QVERIFY(dialog->width() - content.right() <= 12);
            QVERIFY(dialog->height() - content.bottom() <= 12);
            dialog->reject();
        });
        QVERIFY(!gui::runAddSectionDialog(nullptr, "Music"));
        // The checks above sit inside the steps, so without this count a dialog that was never
        // shown would pass.
        QCOMPARE(m_driver.shown, 1);
    }

    // Each row is a proposed name, a list of acts played in order on the open dialog, and the
    // answer expected. No answer is expected both for cancelling and for a name that is empty or
    // only blanks.
    void addSectionDialogAnswers() {
        using Act = std::function<void(QDialog*, QLineEdit*)>;
        auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) -> Act {
            return [k, m](QDialog*, QLineEdit* edit) { QTest::keyClick(edit, k, m); };
        };
        auto click = [](const char* name) -> Act {
            return [name](QDialog* dialog, QLineEdit*) {
                QTest::mouseClick(child<QToolButton>(dialog, name), Qt::LeftButton);
            };
        };
        // A key the dialog must ignore: it is still open afterwards.
        auto ignored = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) -> Act {
            // A failed check leaves only this act; the following ones still run, so the dialog can
            // still be closed.
            return [k, m](QDialog* dialog, QLineEdit* edit) {
                QTest::keyClick(edit, k, m);
                QVERIFY(dialog->isVisible());
            };
        };
        const struct {
            const char* what;
            std::string proposed;
            std::vector<Act> acts;
            std::optional<NewSectionAnswer> expected;
        } cases[] = {
            {"Ctrl+3, name trimmed",
             "  Radio  ",
             {key(Qt::Key_3, Qt::ControlModifier)},
             NewSectionAnswer{"Radio", SectionType::Websites}},
            {"Ctrl+1",
             "Docs",
             {key(Qt::Key_1, Qt::ControlModifier)},
             NewSectionAnswer{"Docs", SectionType::Files}},
            {"Ctrl+4 on the keypad",
             "Mail",
             {key(Qt::Key_4, Qt::ControlModifier | Qt::KeypadModifier)},
             NewSectionAnswer{"Mail", SectionType::Email}},
            {"digit without Ctrl is typed",
             "Box",
             {key(Qt::Key_2), key(Qt::Key_2, Qt::ControlModifier)},
             NewSectionAnswer{"Box2", SectionType::Folder}},
            {"Folder button",
             "Pics",
             {click("folder")},
             NewSectionAnswer{"Pics", SectionType::Folder}},
            {"E-Mail button",
             "Post",
             {click("e-mail")},
             NewSectionAnswer{"Post", SectionType::Email}},
            {"blanks only", "   ", {key(Qt::Key_2, Qt::ControlModifier)}, std::nullopt},
            {"empty", "", {click("files")}, std::nullopt},
            {"Esc", "Music", {key(Qt::Key_Escape)}, std::nullopt},
            {"close box",
             "Music",
             {[](QDialog* dialog, QLineEdit*) { dialog->close(); }},
             std::nullopt},
            {"Enter does nothing",
             "Music",
             {ignored(Qt::Key_Return), ignored(Qt::Key_Enter, Qt::KeypadModifier),
              key(Qt::Key_1, Qt::ControlModifier)},
             NewSectionAnswer{"Music", SectionType::Files}},
            {"Ctrl+Esc does not cancel",
             "Music",
             {ignored(Qt::Key_Escape, Qt::ControlModifier), key(Qt::Key_3, Qt::ControlModifier)},
             NewSectionAnswer{"Music", SectionType::Websites}},
        };
        // All rows run in this one test function, so each check passes c.what to show which row
        // failed.
        for (const auto& c : cases) {
            onShow([&c](QDialog* dialog) {
                auto* edit = child<QLineEdit>(dialog, "name");
                QVERIFY(edit != nullptr);
                // The cursor goes to the end and any selection is dropped, so a typed digit is
                // appended: "Box" becomes "Box2" instead of being replaced.
                edit->setCursorPosition(static_cast<int>(edit->text().size()));
                for (const Act& act : c.acts)
                    act(dialog, edit);
            });
            const std::optional<NewSectionAnswer> answer =
                gui::runAddSectionDialog(nullptr, c.proposed);
            // Also holds for the rows without an answer: a blank name closes the dialog instead of
            // waiting for a better one.
            QVERIFY2(!m_driver.leftOpen, c.what);
            // Once both sides agree on whether there is an answer, expected can be dereferenced
            // whenever answer is set.
            QVERIFY2(answer.has_value() == c.expected.has_value(), c.what);
            if (answer)
                QVERIFY2(*answer == *c.expected,
                         (std::string(c.what) + ": got " + answer->name).c_str());
        }
    }

    // Covers how the stored text becomes the slider's start value: 1200 is taken as it is, 7000 is
    // cut to the top value 4999, and missing or non-numeric text gives 0 without an error. Only a
    // failed read reports one.
    void menuDelayStartValue() {
        const struct {
            const char* what;
            std::string stored;
            bool readable;
            int slider;
            std::size_t errors;
        } cases[] = {
            {"stored", "1200", true, 1200, 0},    {"missing", "", true, 0, 0},
            {"not a number", "soon", true, 0, 0}, {"above the range", "7000", true, 4999, 0},
            {"unreadable", "1200", false, 0, 1},
        };
        for (const auto& c : cases) {
            // A new Program for each row, so the errors counted belong to that row alone.
            Program program;
            program.fake.system.delay = c.stored;
            program.fake.system.readable = c.readable;
            QString label;
            // The slider never gives -1, so a dialog that was not shown cannot match a row that
            // expects 0.
            int slider = -1;
            onShow([&](QDialog* dialog) {
                slider = child<QSlider>(dialog, "delay")->value();
                label = child<QLabel>(dialog, "delayText")->text();
                dialog->reject();
            });
            gui::runMenuDelayDialog(nullptr, program.controller.optionsCommands());
            QVERIFY2(slider == c.slider, c.what);
            QVERIFY2(label == QString::number(c.slider) + QStringLiteral(" ms"), c.what);
            QVERIFY2(program.fake.dialogs.errors().size() == c.errors, c.what);
            // Cancel writes nothing, whatever was shown.
            QVERIFY2(program.fake.system.delay == c.stored, c.what);
        }
    }

    void menuDelayLooksAndOk() {
        Program program;
        program.fake.system.delay = "250";
        onShow([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(),
                     QStringLiteral("Attention! In given settings change system parameters!"));
            // Equal minimum and maximum sizes mean the user cannot resize the dialog.
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            auto* group = child<widgets::PaintedGroupBox>(dialog, "group");
            QVERIFY(group != nullptr);
            QCOMPARE(group->title(), QStringLiteral(" Menu show delay (apply - restart system) "));
            QCOMPARE(group->lineColor(), QColor(164, 148, 144));
            QCOMPARE(group->captionColor(), QColor(89, 35, 45));
            auto* slider = child<QSlider>(dialog, "delay");
            QCOMPARE(slider->orientation(), Qt::Vertical);
            QCOMPARE(slider->minimum(), 0);
            // The same top value that menuDelayStartValue expects for a stored 7000.
            QCOMPARE(slider->maximum(), 4999);
            QCOMPARE(slider->singleStep(), 5);
            auto* label = child<QLabel>(dialog, "delayText");
            QCOMPARE(label->text(), QStringLiteral("250 ms"));
            // The label must follow the slider at once, before OK is pressed.
            slider->setValue(4999);
            QCOMPARE(label->text(), QStringLiteral("4999 ms"));
            QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
        });
        gui::runMenuDelayDialog(nullptr, program.controller.optionsCommands());
        // Stored as plain digits, without the " ms" of the label.
        QCOMPARE(program.fake.system.delay, std::string("4999"));
    }

    void menuDelayCancelWritesNothing() {
        Program program;
        program.fake.system.delay = "300";
        onShow([](QDialog* dialog) {
            // Moved away from 300 first; otherwise a mistaken write on Cancel would store the same
            // value and go unnoticed.
            child<QSlider>(dialog, "delay")->setValue(4999);
            QTest::mouseClick(child<QPushButton>(dialog, "cancel"), Qt::LeftButton);
        });
        gui::runMenuDelayDialog(nullptr, program.controller.optionsCommands());
        // An unchanged delay would also be found if the dialog had never appeared, so the count is
        // checked too.
        QCOMPARE(m_driver.shown, 1);
        QCOMPARE(program.fake.system.delay, std::string("300"));
    }

    void menuDelayTestArea() {
        Program program;
        program.fake.system.delay = "200";
        onShow([](QDialog* dialog) {
            auto* area = child<widgets::HoverPanel>(dialog, "testArea");
            auto* menu = child<QMenu>(dialog, "testMenu");
            QVERIFY(area != nullptr && menu != nullptr);
            QCOMPARE(area->caption(), QStringLiteral("Mouse enter - Test"));
            QCOMPARE(actionTexts(menu, false), QStringList{QStringLiteral("Cancel")});

            // The popup follows only after the slider's delay.
            QElapsedTimer timer;
            timer.start();
            // The event is built by hand, so the test does not depend on where the real mouse
            // pointer is.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            // sendEvent returns only when the panel has handled the event. The 200 ms wait
            // therefore lies inside this call, and the menu is already open after it.
            QApplication::sendEvent(area, &enter);
            QVERIFY(timer.elapsed() >= 200);
            QCOMPARE(area->caption(), QStringLiteral("Please wait..."));
            QVERIFY(menu->isVisible());
            // Closing the menu does not restore the caption; the leave event below does.
            menu->close();
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(area, &leave);
            QCOMPARE(area->caption(), QStringLiteral("Mouse enter - Test"));

            // A click on the group or on the dialog also puts the text back.
            for (QWidget* target : {static_cast<QWidget*>(child<QWidget>(dialog, "group")),
                                    static_cast<QWidget*>(dialog)}) {
                // With the slider at 0 the two further rounds do not have to sit through the delay
                // again.
                child<QSlider>(dialog, "delay")->setValue(0);
                QApplication::sendEvent(area, &enter);
                QCOMPARE(area->caption(), QStringLiteral("Please wait..."));
                menu->close();
                // The point (2, 2) lies in the corner of the target, away from the controls inside
                // it.
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
                QCOMPARE(area->caption(), QStringLiteral("Mouse enter - Test"));
            }
            dialog->reject();
        });
        gui::runMenuDelayDialog(nullptr, program.controller.optionsCommands());
        QCOMPARE(m_driver.shown, 1);
        // The slider was at 0 when the dialog was rejected, so this also shows that trying out a
        // delay does not store it.
        QCOMPARE(program.fake.system.delay, std::string("200"));
    }

    void newLinksListAndDeleteKey() {
        Program program;
        // The row is not edited, so the name must come back with these very bytes; a trip through
        // QString as UTF-8 would damage the lone \xE9.
        const std::string notText = "caf\xE9 menu"; // Windows-1251 bytes, not UTF-8
        const std::vector<NewLinkRow> rows = {
            {"Alpha", "/data/alpha.txt", 1},
            {"Beta", "http://beta.example.org", 3},
            {notText, "/data/gamma", 2},
            {"Delta", "delta@example.org", 4},
        };
        onShow([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("New links"));
            QVERIFY(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(dialog->windowFlags().testFlag(Qt::WindowSystemMenuHint));
            auto* list = child<widgets::LinkListWidget>(dialog, "newLinksList");
            QVERIFY(list != nullptr);
            QVERIFY(!list->checkboxes());
            QCOMPARE(list->topLevelItemCount(), 4);
            // An invalid check state means that the row has no checkbox at all, rather than an
            // unticked one.
            QVERIFY(!list->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
            // The list keeps link and kind in lines(), in the order of the rows, while the rows
            // show the names.
            const layout::ListLines expectedLines = {{"/data/alpha.txt", 1},
                                                     {"http://beta.example.org", 3},
                                                     {"/data/gamma", 2},
                                                     {"delta@example.org", 4}};
            QVERIFY(list->lines() == expectedLines);
            QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Beta"));
            list->topLevelItem(1)->setSelected(true);
            QTest::keyClick(list, Qt::Key_Delete);
            // Rows and lines must shrink together; otherwise the rows below the deleted one would
            // be paired with the wrong links.
            QCOMPARE(list->topLevelItemCount(), 3);
            QCOMPARE(list->lines().size(), std::size_t{3});
            dialog->accept();
        });
        const std::vector<NewLinkRow> left =
            gui::runNewLinksDialog(nullptr, rows, program.launcher);
        const std::vector<NewLinkRow> expected = {rows[0], rows[2], rows[3]};
        QVERIFY(left == expected);
    }

    void newLinksDeleteSeveralAndNotWhileEditing() {
        Program program;
        const std::vector<NewLinkRow> rows = {
            {"a", "/a", 1}, {"b", "/b", 1}, {"c", "/c", 1}, {"d", "/d", 1}, {"e", "/e", 1}};
        onShow([](QDialog* dialog) {
            auto* list = child<widgets::LinkListWidget>(dialog, "newLinksList");
            list->setCurrentItem(list->topLevelItem(1));
            // While a name is being edited, Delete must not remove the row, so all five are still
            // there afterwards.
            list->editItem(list->topLevelItem(1), 0);
            QTest::keyClick(list, Qt::Key_Delete);
            QCOMPARE(list->topLevelItemCount(), 5);
            auto* editor = list->findChild<QLineEdit*>();
            QVERIFY(editor != nullptr);
            // Escape ends the editing only; the dialog around it has to stay open.
            QTest::keyClick(editor, Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            list->clearSelection();
            // Rows 3 and 0 are selected in that order. Removing one shifts the rows below it, so a
            // wrong order of removal would take out a neighbour; b, c and e must be left.
            list->topLevelItem(3)->setSelected(true);
            list->topLevelItem(0)->setSelected(true);
            QTest::keyClick(list, Qt::Key_Delete);
            // Closing the window is not a cancel here: the deletions made so far still show in the
            // returned rows.
            dialog->close();
        });
        const std::vector<NewLinkRow> left =
            gui::runNewLinksDialog(nullptr, rows, program.launcher);
        const std::vector<NewLinkRow> expected = {rows[1], rows[2], rows[4]};
        QVERIFY(left == expected);
    }

    void newLinksRenameWithF2() {
        Program program;
        const std::vector<NewLinkRow> rows = {{"Old", "/old", 1}, {"Keep", "/keep", 0}};
        onShow([](QDialog* dialog) {
            auto* list = child<widgets::LinkListWidget>(dialog, "newLinksList");
            list->setFocus();
            list->setCurrentItem(list->topLevelItem(0));
            QTest::keyClick(list, Qt::Key_F2);
            auto* editor = list->findChild<QLineEdit*>();
            QVERIFY(editor != nullptr);
            // Selects the old name, so typing replaces it instead of adding to it.
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("Renamed"));
            QTest::keyClick(editor, Qt::Key_Return);
            // Qt hands an editor's text over through the event queue after Return, so the new name
            // may appear only a little later.
            QTRY_COMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Renamed"));
            dialog->accept();
        });
        const std::vector<NewLinkRow> left =
            gui::runNewLinksDialog(nullptr, rows, program.launcher);
        // Only the name changes; link and kind stay with the row.
        const std::vector<NewLinkRow> expected = {{"Renamed", "/old", 1}, rows[1]};
        QVERIFY(left == expected);
    }

    void newLinksCtrlRRunsByKind() {
        Program program;
        // A folder that exists, owned by the fakes, so the launcher has something real to open.
        const std::string folder = program.fake.folder.path().string();
        const std::vector<NewLinkRow> rows = {{"Here", folder, 2}, {"Mail", "x@example.org", 4}};
        onShow([](QDialog* dialog) {
            auto* list = child<widgets::LinkListWidget>(dialog, "newLinksList");
            list->topLevelItem(0)->setSelected(true);
            // One row of kind 2 is selected, so the folder goes to the shell as openPath, which
            // here only records the call.
            QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
            // Two selected: nothing runs, a beep says why.
            list->topLevelItem(1)->setSelected(true);
            QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
            dialog->accept();
        });
        const std::vector<NewLinkRow> left =
            gui::runNewLinksDialog(nullptr, rows, program.launcher);
        // Running a link leaves the list as it was.
        QVERIFY(left == rows);
        QCOMPARE(program.fake.shell.calls.size(), std::size_t{1});
        QCOMPARE(program.fake.shell.calls[0].what, std::string("openPath"));
        QCOMPARE(program.fake.shell.calls[0].target, folder);
        QCOMPARE(program.fake.beeper.beeps.size(), std::size_t{1});
    }

    // The popup holds the same three commands each time, and the selection decides which are
    // enabled: none without a selected row, all with one, and all but Run with two.
    void newLinksAltPopsUpTheCommandsAvailable() {
        Program program;
        const std::vector<NewLinkRow> rows = {{"a", "/a", 1}, {"b", "/b", 1}};
        QStringList noneSelected, oneSelected, twoSelected, all;
        QPoint popupAt, expectedAt;
        onShow([&](QDialog* dialog) {
            auto* list = child<widgets::LinkListWidget>(dialog, "newLinksList");
            list->clearSelection();
            // Set up before the Alt key, because the popup opens in answer to it. The results go
            // into variables outside and are compared after the dialog has closed.
            onNextPopup([&](QMenu* menu) {
                QVERIFY(menu != nullptr);
                all = actionTexts(menu, false);
                noneSelected = actionTexts(menu, true);
                popupAt = menu->pos();
            });
            QTest::keyClick(list, Qt::Key_Alt);
            qtdesktop::QtDesktopInfo desktop;
            // The popup belongs 3 pixels in from the frame's left edge and 3 below the caption: a
            // caption 24 high puts it at (3, 27) from the frame's corner.
            expectedAt =
                dialog->frameGeometry().topLeft() + QPoint(3, model::captionHeight(desktop) + 3);
            list->topLevelItem(0)->setSelected(true);
            onNextPopup([&](QMenu* menu) { oneSelected = actionTexts(menu, true); });
            QTest::keyClick(list, Qt::Key_Alt);
            list->topLevelItem(1)->setSelected(true);
            onNextPopup([&](QMenu* menu) { twoSelected = actionTexts(menu, true); });
            QTest::keyClick(list, Qt::Key_Alt);
            dialog->accept();
        });
        gui::runNewLinksDialog(nullptr, rows, program.launcher);
        QCOMPARE(all, (QStringList{"Delete", "Rename", "Run"}));
        // Asked with enabledOnly, so an empty list means greyed-out commands and not a missing
        // menu.
        QCOMPARE(noneSelected, QStringList{});
        QCOMPARE(oneSelected, (QStringList{"Delete", "Rename", "Run"}));
        QCOMPARE(twoSelected, (QStringList{"Delete", "Rename"}));
        QCOMPARE(popupAt, expectedAt);
    }

    void newLinksPopupDeleteActs() {
        Program program;
        const std::vector<NewLinkRow> rows = {{"a", "/a", 1}, {"b", "/b", 1}, {"c", "/c", 1}};
        onShow([](QDialog* dialog) {
            auto* list = child<widgets::LinkListWidget>(dialog, "newLinksList");
            list->clearSelection();
            list->topLevelItem(2)->setSelected(true);
            onNextPopup([](QMenu* menu) {
                // Triggers the command as a click would; onNextPopup closes the menu afterwards.
                // The selected row c must be gone, just as with the Delete key.
                for (QAction* action : menu->actions())
                    if (action->text() == QStringLiteral("Delete"))
                        action->trigger();
            });
            QTest::keyClick(list, Qt::Key_Alt);
            dialog->accept();
        });
        const std::vector<NewLinkRow> left =
            gui::runNewLinksDialog(nullptr, rows, program.launcher);
        const std::vector<NewLinkRow> expected = {rows[0], rows[1]};
        QVERIFY(left == expected);
    }

    void newLinksSizeAndPlace() {
        Program program;
        QWidget window;
        // Small enough that the dialog need not be pushed back onto the screen.
        window.setGeometry(60, 40, 600, 450);
        // The dialog takes its size from the current page of this tab widget, not from the window,
        // which is larger by the tab strip.
        auto* tabs = new QTabWidget(&window);
        tabs->setObjectName(QStringLiteral("PC"));
        tabs->addTab(new QWidget, QStringLiteral("Music"));
        tabs->setGeometry(0, 0, 600, 450);
        window.show();
        // Sizes and positions are read only after the window is really on screen, since the layout
        // may still change before that.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize page = tabs->currentWidget()->size();
        QSize size;
        QPoint centre;
        onShow([&](QDialog* dialog) {
            size = dialog->size();
            centre = dialog->geometry().center();
            dialog->accept();
        });
        gui::runNewLinksDialog(&window, {{"a", "/a", 1}}, program.launcher);
        // Multiplied before dividing, as 10 / 15 alone is 0 in whole numbers: a page of 596 by 420
        // gives 397 by 280.
        QCOMPARE(size, QSize(page.width() * 10 / 15, page.height() * 10 / 15));
        QVERIFY((centre - window.geometry().center()).manhattanLength() <= 2);

        // Without a tab strip: two thirds of the window.
        QWidget plain;
        plain.setGeometry(50, 50, 300, 150);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        // No new onShow: the steps from above run again for this dialog and overwrite size. The
        // list of rows may be empty.
        gui::runNewLinksDialog(&plain, {}, program.launcher);
        QCOMPARE(size, QSize(200, 100));
    }

    void newLinksIconsByKind() {
        Program program;
        program.fake.icons.everyFile = true;
        const std::filesystem::path file = program.fake.folder.path() / "notes.qqq";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the dialog looks for its icon.
        std::ofstream(file) << "x";
        const std::vector<NewLinkRow> rows = {
            {"notes", file.string(), 1}, // its own icon goes into a copy of the image list
            {"site", "http://example.org", 3},
            {"words", "not an address", 3}, // a website kind that is no address: no picture
            {"mail", "x@example.org", 4},
            {"unknown", "something", 0},
        };
        std::vector<bool> hasIcon;
        onShow([&](QDialog* dialog) {
            auto* list = child<widgets::LinkListWidget>(dialog, "newLinksList");
            // Icons are read while the dialog is open, because its rows are gone once the run
            // function has returned.
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                hasIcon.push_back(!list->topLevelItem(i)->icon(0).isNull());
            dialog->accept();
        });
        gui::runNewLinksDialog(nullptr, rows, program.launcher);
        // In the order of the rows: only "words" has no picture, while kind 0 still gets one.
        QCOMPARE(hasIcon, (std::vector<bool>{true, true, false, true, true}));
        // One lookup for five rows: websites, mail and the unknown kind must not ask the icon
        // provider.
        QCOMPARE(program.fake.icons.answered.size(), std::size_t{1});
        // The program-wide image list is not touched.
        QCOMPARE(program.launcher.imageList().count(), launcher::ImageList::withBuiltIns().count());
    }
};

QTEST_MAIN(SettingsDialogsTest)
#include "settings_dialogs_test.moc"
