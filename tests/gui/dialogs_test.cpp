/*
 * Opens the program's modal dialogs under Qt Test, acts as the user in them and checks both what
 * is shown and what the caller gets back. A modal call does not return until its dialog ends, so a
 * test first registers a callback with onShow, then makes the call; the callback inspects the
 * widgets, ends the dialog by click, key or close, and only then does the test see the answer.
 * Expected positions are computed by the layout functions from label sizes measured in the open
 * dialog, with some fixed distances checked on top. The beeper and the driver are shared by the
 * tests and reset around each one. The last tests open no dialog and check how frames are cut from
 * bitmap strips and recoloured.
 */
#include "core/layout/dialog_layout.h"
#include "core/model/link_services.h"
#include "desktop/qt/qt_desktop.h"
#include "dialog_driver.h"
#include "gui/dialogs/qt_dialogs.h"
#include "support/fake_platform.h"
#include "widgets/qt_geometry.h"
#include "widgets/qt_pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>

using namespace varnimo;
using platform::Rect;

namespace {

// Turns a layout rectangle into a QRect, so that QCOMPARE can set it against a widget's geometry
// and print both when they differ.
QRect rect(const platform::Rect& r) {
    return widgets::toQRect(r);
}

// The layout functions take the caption height as an argument. It is asked from the running
// desktop, so expected sizes fit the machine the test runs on.
int captionHeight() {
    qtdesktop::QtDesktopInfo desktop;
    return model::captionHeight(desktop);
}

// Finds a descendant by type and object name together, so a widget of another type with the same
// name does not count. A missing child gives null and a warning that names it; checking for null
// is left to the caller.
template <class T> T* child(QWidget* dialog, const char* name) {
    T* found = dialog->findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qWarning("no child %s", name);
    return found;
}

// The caption must match exactly, since text() also returns a mnemonic's ampersand: a button
// captioned "&Yes" would not be found as "Yes". With equal captions the first one found wins.
QPushButton* button(QWidget* dialog, const QString& caption) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    qWarning("no button %s", qPrintable(caption));
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the test of
// the same name then runs once for each row, with init before and cleanup after every run.
class DialogsTest : public QObject {
    Q_OBJECT

    fakes::RecordingBeeper m_beeper;
    // Takes the beeper declared above it. Members are built in the order of declaration, so the
    // beeper already exists here and must stay ahead of the dialogs.
    gui::QtDialogs m_dialogs{m_beeper};
    // Declared after the dialogs and so destroyed before them; its destructor removes the show
    // hook, whose callback holds a pointer to this driver.
    DialogDriver m_driver;
    // A dialog that the callback leaves open is ended with -99. That differs from
    // QDialog::Rejected, which is 0, so a forgotten dialog does not end with the code of an
    // ordinary cancel.
    void onShow(std::function<void(QDialog*)> act) { m_driver.onShow(std::move(act), -99); }

private slots:
    void init() {
        // The beeper lives as long as the test object. Without this, beeps of earlier tests would
        // still be in the list and the checks on its size and first entry would count them.
        m_beeper.beeps.clear();
        m_driver.reset();
    }
    void cleanup() {
        // Undoes cancelOpenDialogs, after which new dialogs are refused. Done here, it also takes
        // effect when a test stops at a failed check halfway.
        gui::allowDialogs();
        // Copied before reset() sets the flag back to false. The check itself comes last, because
        // a failing QVERIFY returns at once and would skip the reset, leaving the old hook for the
        // next test.
        const bool leftOpen = m_driver.leftOpen;
        m_driver.reset();
        QVERIFY(!leftOpen);
    }

    void errorAndNoticeAreInformationBoxesWithCancel_data();
    void errorAndNoticeAreInformationBoxesWithCancel();
    void errorAtIsAPlainMessageAtThePoint();

    void askWithButtonsReturnsTheButtonPressed_data();
    void askWithButtonsReturnsTheButtonPressed();
    void askWithButtonsPlacesAsTheLayoutSays();
    void askWithButtonsClosedWithoutButtonsIsCancel();
    void askWithButtonsOtherEndingsAre100();
    void askWithButtonsShowsTextAsPlainLines();
    void askWithButtonsShowsTheBanner();

    void inputNumberAppliesTheNumberRule_data();
    void inputNumberAppliesTheNumberRule();
    void inputNumberClosedIsNotConfirmed();

    void inputTwoValuesReturnsBothFields();
    void inputTwoValuesLimitsTypingTo500();
    void inputTwoValuesCancelKeepsTheValues();

    void chooseFromDropDownListReturnsIndexAndText();
    void chooseFromListClosedLeavesTheRecord();
    void chooseFromEditableListTypedTextMatchesNone();
    void chooseFromSimpleListTakesTheClickedRow();

    void waitWindowWithPicture();
    void waitWindowWithoutPicture();

    void inputBoxAndOkCancelStillAnswer();
    void endingTheProgramCancelsOpenDialogsAndRefusesNewOnes();

    void stripFramesAreSixteenSquare();
    void bannerIsOneFrame();
    void frameOutsideTheStripIsNull();
    void replaceTurnsOneColourOnly();
};

// The first column selects the method to call, the second the beep it must make. The beep is
// carried as an int, a type Qt Test can store and print without further declarations.
void DialogsTest::errorAndNoticeAreInformationBoxesWithCancel_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("beep");
    QTest::newRow("error") << true << int(platform::BeepKind::Error);
    QTest::newRow("notice") << false << int(platform::BeepKind::Question);
}

// Both messages share one box and differ only in the beep, so a single callback checks both rows.
void DialogsTest::errorAndNoticeAreInformationBoxesWithCancel() {
    QFETCH(bool, error);
    QFETCH(int, beep);
    // A failed check in here returns from the callback only, not from the test. The dialog is then
    // still open, and the driver's timer ends it after three seconds so that the blocked call can
    // return.
    onShow([this, beep](QDialog* dialog) {
        // The beep comes first.
        QCOMPARE(int(m_beeper.beeps.size()), 1);
        QCOMPARE(int(m_beeper.beeps[0]), beep);
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box != nullptr);
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Cancel));
        // The text handed in breaks its lines with "\n\r"; the box must show a single "\n" there.
        // The <b> tags have to appear as typed characters, which the plain text format below
        // ensures.
        QCOMPARE(box->text(), QStringLiteral("Not found (a.txt).\nSecond <b>line</b>"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // The click is what ends the modal call; without it the test would wait for the driver's
        // timer and fail in cleanup.
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    const std::string text = "Not found (a.txt).\n\rSecond <b>line</b>";
    if (error)
        m_dialogs.showError(text);
    else
        m_dialogs.showNotice(text);
    // Proves that the callback ran exactly once. Had no dialog been shown, none of the checks
    // inside it would have run and the test would pass without testing anything.
    QCOMPARE(m_driver.shown, 1);
}

// Differs from showError in three ways: the box stands at a given point, has no icon and offers OK
// in place of Cancel. The beep is the same error beep.
void DialogsTest::errorAtIsAPlainMessageAtThePoint() {
    onShow([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box != nullptr);
        // For a window, pos() is the corner of its frame, not of its contents, so the point given
        // is where the title bar begins.
        QCOMPARE(box->pos(), QPoint(40, 30));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    m_dialogs.showErrorAt("The Number of sections exceeds the limit.", {40, 30});
    QCOMPARE(m_driver.shown, 1);
    QCOMPARE(m_beeper.beeps, std::vector<platform::BeepKind>{platform::BeepKind::Error});
}

// The button set is a bit mask, and the result is the number of the pressed button's bit plus one.
// 260 is 256 + 4, bits 8 and 2, so No gives 9 and Yes gives 3. 384 is 256 + 128, bits 8 and 7, so
// Rewrite gives 8.
void DialogsTest::askWithButtonsReturnsTheButtonPressed_data() {
    QTest::addColumn<int>("buttonSet");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::newRow("260 Yes") << 260 << QStringLiteral("Yes") << 3;
    QTest::newRow("260 No") << 260 << QStringLiteral("No") << 9;
    QTest::newRow("384 Rewrite") << 384 << QStringLiteral("Rewrite") << 8;
    // Listed in bit order, so the position in this array is the bit number. The order must not
    // change: "Help" at position 10 stands for bit 10 and result 11.
    const char* captions[] = {"OK",  "Cancel",  "Yes", "YesToAll", "Save", "SaveToAll",
                              "Add", "Rewrite", "No",  "NoToAll",  "Help"};
    // 0x7FF sets the lowest eleven bits, which puts all the captions into one dialog; each row
    // presses a different one of them.
    for (int i = 0; i < 11; ++i)
        QTest::addRow("all %s", captions[i]) << 0x7FF << QString::fromLatin1(captions[i]) << i + 1;
}

void DialogsTest::askWithButtonsReturnsTheButtonPressed() {
    QFETCH(int, buttonSet);
    QFETCH(QString, caption);
    // The caption is captured by value. The checks inside the callback end only the callback, so a
    // missing button shows up as a dialog left open as well.
    onShow([caption](QDialog* dialog) {
        QPushButton* b = button(dialog, caption);
        QVERIFY(b != nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    });
    const int result = m_dialogs.askWithButtons({.caption = "Warning",
                                                 .text = "Delete all ?",
                                                 .buttons = static_cast<std::uint16_t>(buttonSet),
                                                 .picture = 2,
                                                 .pictureSize = {80, 35}});
    // QTEST compares with the "result" column of the current row, which is why that column is not
    // fetched at the top.
    QTEST(result, "result");
}

// Checks the placing twice: against the layout function, and with fixed numbers that would still
// catch a change in the layout function itself.
void DialogsTest::askWithButtonsPlacesAsTheLayoutSays() {
    onShow([](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Information"));
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        auto* text = child<QLabel>(dialog, "text");
        auto* picture = child<QLabel>(dialog, "picture");
        QVERIFY(text != nullptr && picture != nullptr);
        // The text size is read from the label on show, as it depends on the font. The comparison
        // is therefore about where things are placed, not about how text is measured.
        const layout::AskWithButtonsLayout expected = layout::layoutAskWithButtons(
            true, {80, 35}, {text->width(), text->height()}, 260, captionHeight());
        QCOMPARE(picture->geometry(), QRect(15, 15, 80, 35));
        // 110 from the left: a margin of 15, the picture's 80 and a gap of 15.
        QCOMPARE(text->pos(), QPoint(80 + 30, 15));
        QCOMPARE(dialog->size(), QSize(expected.client.width, expected.client.height));
        // Exactly the two buttons, in bit order left to right, where the rules put them.
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        // 260 has two bits set. The count matters because the lookups by caption below would not
        // notice an extra button.
        QCOMPARE(buttons.size(), 2);
        QPushButton* yes = button(dialog, QStringLiteral("Yes"));
        QPushButton* no = button(dialog, QStringLiteral("No"));
        QVERIFY(yes != nullptr && no != nullptr);
        QCOMPARE(yes->geometry(), rect(expected.buttons[0].rect));
        QCOMPARE(no->geometry(), rect(expected.buttons[1].rect));
        QCOMPARE(no->x() - yes->x(), 90);
        // The buttons start 15 below whichever reaches lower, the text or the picture. The picture
        // ends at 15 + 35 = 50. QRect::bottom() is the last row inside the rectangle, hence the +
        // 1: a text 80 high starting at 15 has bottom() 94, and the buttons go to 95 + 15 = 110.
        QCOMPARE(yes->y(), std::max(text->geometry().bottom() + 1, 50) + 15);
        // The picture is drawn with its background left out.
        const QPixmap shown = picture->pixmap();
        QCOMPARE(shown.size(), QSize(80, 35));
        // A mask exists only when the pixmap has transparent pixels, so a picture painted on a
        // solid background would fail here.
        QVERIFY(!shown.mask().isNull());
        QTest::mouseClick(no, Qt::LeftButton);
    });
    QCOMPARE(
        m_dialogs.askWithButtons({.caption = "Information",
                                  .text = "Link exists - \n\rhttp://example.org \n\r\n\rRename ?",
                                  .buttons = 260,
                                  .picture = 2,
                                  .pictureSize = {80, 35}}),
        9);
}

// No button set is given, so the dialog can only be closed by its window. That yields 2, the same
// answer a Cancel button, bit 1, would give.
void DialogsTest::askWithButtonsClosedWithoutButtonsIsCancel() {
    onShow([](QDialog* dialog) {
        QVERIFY(dialog->findChildren<QPushButton*>().isEmpty());
        dialog->close();
    });
    QCOMPARE(m_dialogs.askWithButtons({.caption = "About", .text = "Varnimo"}), 2);
    QCOMPARE(m_driver.shown, 1);
}

// The picture number selects the banner here, and the size asked for, 48 by 118, is not the
// banner's own, so the label must show a scaled copy.
void DialogsTest::askWithButtonsShowsTheBanner() {
    onShow([](QDialog* dialog) {
        auto* picture = child<QLabel>(dialog, "picture");
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->geometry(), QRect(15, 15, 48, 118));
        // The banner stretched into the box: its letters are white, the rest black.
        const QImage shown = picture->pixmap().toImage();
        // The alpha byte is masked off before comparing, since a pixel of an opaque image carries
        // 0xFF there. One white pixel is enough to show that the letters survived the scaling.
        int white = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                white += (shown.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
        QVERIFY(white > 0);
        dialog->close();
    });
    QCOMPARE(m_dialogs.askWithButtons({.caption = "About",
                                       .text = "Varnimo",
                                       .buttons = 2,
                                       .picture = platform::kBannerPicture,
                                       .pictureSize = {48, 118}}),
             2);
}

// Code 42 belongs neither to a button nor to closing the window. Such endings are all folded into
// 100, a value outside the button results 1 to 11.
void DialogsTest::askWithButtonsOtherEndingsAre100() {
    onShow([](QDialog* dialog) { dialog->done(42); });
    QCOMPARE(m_dialogs.askWithButtons({.caption = "Warning", .text = "Text", .buttons = 260}), 100);
}

void DialogsTest::askWithButtonsShowsTextAsPlainLines() {
    onShow([](QDialog* dialog) {
        auto* text = child<QLabel>(dialog, "text");
        QVERIFY(text != nullptr);
        // Two "\n\r" pairs become two line feeds, the double space is kept, and <Tab> is not taken
        // for a tag and swallowed.
        QCOMPARE(text->text(), QStringLiteral("Delete section:\n\n<Tab>  ?"));
        QCOMPARE(text->textFormat(), Qt::PlainText);
        // Without a picture the text starts at 15 and the window takes the long line.
        QCOMPARE(text->x(), 15);
        // The window ends 30 past the text. For a label 200 wide, right() is 15 + 200 - 1 = 214,
        // so the dialog is 214 + 1 + 30 = 245 wide.
        QCOMPARE(dialog->width(), text->geometry().right() + 1 + 30);
        dialog->close();
    });
    m_dialogs.askWithButtons(
        {.caption = "Warning", .text = "Delete section:\n\r\n\r<Tab>  ?", .buttons = 1});
}

// The limits in the test are 1 and 25: 40 is brought down to 25, a text that is no number counts
// as 1, and 7 passes unchanged.
void DialogsTest::inputNumberAppliesTheNumberRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<int>("value");
    QTest::newRow("40 clamped") << QStringLiteral("40") << false << 25;
    QTest::newRow("text is the minimum") << QStringLiteral("abc") << false << 1;
    QTest::newRow("in range") << QStringLiteral("7") << false << 7;
    QTest::newRow("40 with Enter") << QStringLiteral("40") << true << 25;
}

// The number rule is checked on the value handed back, because the field itself must accept
// whatever is typed.
void DialogsTest::inputNumberAppliesTheNumberRule() {
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    onShow([typed, enter](QDialog* dialog) {
        auto* spin = child<QSpinBox>(dialog, "number");
        QVERIFY(spin != nullptr);
        QCOMPARE(spin->font().pointSize(), 10);
        QCOMPARE(spin->value(), 12);                              // the initial text
        QCOMPARE(dialog->findChildren<QPushButton*>().size(), 1); // no Cancel
        // The spin box keeps its text in a line edit of its own. Keys are sent there, so they take
        // the same way as a user's typing.
        auto* edit = spin->findChild<QLineEdit*>();
        QVERIFY(edit != nullptr);
        // The initial text has to be selected as a whole; otherwise typing 40 would add to the 12
        // instead of replacing it.
        QCOMPARE(edit->selectedText(), QStringLiteral("12"));
        QTest::keyClicks(edit, typed);
        // Even "40" and "abc" stay in the field as typed. The rule takes effect when the dialog is
        // confirmed, not while keys come in.
        QCOMPARE(edit->text(), typed);
        // Enter and the OK button are two ways to confirm, and the number rule has to hold for
        // both.
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::mouseClick(button(dialog, QStringLiteral("OK")), Qt::LeftButton);
    });
    const std::optional<std::uint16_t> value = m_dialogs.inputNumber({.caption = "Count items",
                                                                      .label = "Remember (1..25)",
                                                                      .initialText = "12",
                                                                      .minimum = 1,
                                                                      .maximum = 25});
    QVERIFY(value.has_value());
    QTEST(int(*value), "value");
}

// Closing the window must stay distinguishable from every number, 0 included, as 0 is within the
// limits here. The result is therefore an empty optional.
void DialogsTest::inputNumberClosedIsNotConfirmed() {
    onShow([](QDialog* dialog) {
        const layout::InputLineLayout expected = layout::layoutInputNumber(
            gui::averageCharSize(dialog->font()), captionHeight(),
            {child<QLabel>(dialog, "label")->width(), child<QLabel>(dialog, "label")->height()},
            child<QSpinBox>(dialog, "number")->height());
        QCOMPARE(dialog->width(), 170);
        QCOMPARE(dialog->size(), QSize(expected.client.width, expected.client.height));
        QCOMPARE(child<QSpinBox>(dialog, "number")->geometry(), rect(expected.field));
        QCOMPARE(child<QPushButton>(dialog, "ok")->geometry(), rect(expected.ok));
        // 3 lies within 0 to 15, so the missing answer below comes from closing the dialog and not
        // from the number being refused.
        QTest::keyClicks(child<QSpinBox>(dialog, "number")->findChild<QLineEdit*>(), "3");
        dialog->close();
    });
    // Closed, it gives no number, not even the one it showed.
    QVERIFY(!m_dialogs
                 .inputNumber({.caption = "Count items",
                               .label = "Remember (0..15)",
                               .initialText = "5",
                               .minimum = 0,
                               .maximum = 15})
                 .has_value());
}

// One field is left alone and the other is overwritten, which shows that an untouched value comes
// back too and that the two are not swapped.
void DialogsTest::inputTwoValuesReturnsBothFields() {
    onShow([](QDialog* dialog) {
        auto* first = child<QLineEdit>(dialog, "value1");
        auto* second = child<QLineEdit>(dialog, "value2");
        QVERIFY(first != nullptr && second != nullptr);
        QCOMPARE(first->text(), QStringLiteral("name"));
        // The second value is selected when the dialog opens, so the first key pressed there
        // replaces it.
        QCOMPARE(second->selectedText(), QStringLiteral("http://example.org"));
        QCOMPARE(child<QLabel>(dialog, "label2")->text(), QStringLiteral("Link"));
        QCOMPARE(dialog->findChildren<QPushButton*>().size(), 2);

        // The layout also depends on the screen width, so the expected rectangles are computed for
        // the primary screen of this run.
        QScreen* screen = QGuiApplication::primaryScreen();
        const layout::InputTwoValuesLayout expected = layout::layoutInputTwoValues(
            gui::averageCharSize(dialog->font()), screen->geometry().width(), captionHeight(),
            {child<QLabel>(dialog, "label1")->width(), child<QLabel>(dialog, "label1")->height()},
            {child<QLabel>(dialog, "label2")->width(), child<QLabel>(dialog, "label2")->height()},
            first->height());
        QCOMPARE(dialog->size(), QSize(expected.client.width, expected.client.height));
        QCOMPARE(child<QLabel>(dialog, "label2")->pos(), QPoint(expected.labels[1].x, 51));
        QCOMPARE(first->geometry(), rect(expected.fields[0]));
        QCOMPARE(second->geometry(), rect(expected.fields[1]));
        // The fields are a fixed 39 apart. This is stated as a number so that a shift within the
        // layout function is noticed as well.
        QCOMPARE(second->y() - first->y(), 39);
        QCOMPARE(child<QPushButton>(dialog, "cancel")->geometry(), rect(expected.cancel));

        QTest::keyClicks(second, "https://example.net"); // replaces the selected text
        QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    });
    const auto values = m_dialogs.inputTwoValues({.caption = "New link",
                                                  .firstLabel = "Name",
                                                  .secondLabel = "Link",
                                                  .firstValue = "name",
                                                  .secondValue = "http://example.org"});
    QVERIFY(values.has_value());
    QCOMPARE(values->first, std::string("name"));
    QCOMPARE(values->second, std::string("https://example.net"));
}

// The 500 character limit binds typing only. A value that is already longer goes through the
// dialog uncut, which keeps confirming from shortening stored data.
void DialogsTest::inputTwoValuesLimitsTypingTo500() {
    const std::string longValue(600, 'v');
    onShow([](QDialog* dialog) {
        auto* first = child<QLineEdit>(dialog, "value1");
        // Emptied first, so that the count starts at zero: of the 510 keys the first 500 are taken
        // and the last ten dropped.
        first->clear();
        QTest::keyClicks(first, QString(510, QLatin1Char('x')));
        QCOMPARE(first->text().size(), 500);
        // A longer value handed in is kept whole, but cannot grow.
        auto* second = child<QLineEdit>(dialog, "value2");
        QCOMPARE(second->text().size(), 600);
        // Moves the cursor to the end and drops any selection. With the text still selected, the
        // "w" would replace it and the check would say nothing about growth.
        second->end(false);
        QTest::keyClicks(second, "w");
        QCOMPARE(second->text().size(), 600);
        QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    });
    const auto values = m_dialogs.inputTwoValues({.caption = "New link",
                                                  .firstLabel = "Name",
                                                  .secondLabel = "Link",
                                                  .firstValue = "short",
                                                  .secondValue = longValue});
    QVERIFY(values.has_value());
    QCOMPARE(values->first, std::string(500, 'x'));
    QCOMPARE(values->second, longValue);
}

// The empty result tells the caller to keep what it had; the callback types something first to
// make sure that the edit is really thrown away.
void DialogsTest::inputTwoValuesCancelKeepsTheValues() {
    onShow([](QDialog* dialog) {
        QTest::keyClicks(child<QLineEdit>(dialog, "value1"), "changed");
        QTest::mouseClick(child<QPushButton>(dialog, "cancel"), Qt::LeftButton);
    });
    // Cancelled, the typed text is not handed back.
    QVERIFY(!m_dialogs
                 .inputTwoValues({.caption = "New link",
                                  .firstLabel = "Name",
                                  .secondLabel = "Link",
                                  .firstValue = "a",
                                  .secondValue = "b"})
                 .has_value());
}

void DialogsTest::chooseFromDropDownListReturnsIndexAndText() {
    onShow([](QDialog* dialog) {
        auto* combo = child<QComboBox>(dialog, "choice");
        QVERIFY(combo != nullptr);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->font().pointSize(), 10);
        QCOMPARE(combo->currentIndex(), 0);
        // The list opens as a tool window, unlike the question dialogs, which are checked for
        // staying on top.
        QVERIFY(dialog->windowFlags().testFlag(Qt::Tool));
        QScreen* screen = QGuiApplication::primaryScreen();
        const layout::InputLineLayout expected = layout::layoutChooseFromList(
            gui::averageCharSize(dialog->font()), screen->geometry().width(), captionHeight(),
            {child<QLabel>(dialog, "label")->width(), child<QLabel>(dialog, "label")->height()},
            combo->height());
        QCOMPARE(dialog->width(), screen->geometry().width() / 2);
        QCOMPARE(dialog->size(), QSize(expected.client.width, expected.client.height));
        QCOMPARE(combo->geometry(), rect(expected.field));
        QCOMPARE(child<QPushButton>(dialog, "ok")->geometry(), rect(expected.ok));
        // On the closed box each Down moves the current item by one, from 0 over 1 to 2, and index
        // 2 is the answer expected below.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    });
    const auto answer =
        m_dialogs.chooseFromList({.caption = "Search result",
                                  .label = "Total 3, select...",
                                  .items = {"/a/one.txt", "/b/two.txt", "/c/three.txt"},
                                  .selected = 0});
    QVERIFY(answer.has_value());
    // Indexes count from zero, so 2 is the third item. Index and text are both checked, as they
    // must name the same item.
    QCOMPARE(answer->index, std::optional<std::size_t>(2));
    QCOMPARE(answer->text, std::string("/c/three.txt"));
}

// The start is item 1 and Down moves to item 2. Neither may come back, so the caller can tell
// closing from choosing the item that was selected anyway.
void DialogsTest::chooseFromListClosedLeavesTheRecord() {
    onShow([](QDialog* dialog) {
        QTest::keyClick(child<QComboBox>(dialog, "choice"), Qt::Key_Down);
        dialog->close();
    });
    // Closed, the item moved to is not the answer: there is none.
    QVERIFY(!m_dialogs
                 .chooseFromList({.caption = "Search result",
                                  .label = "Total 3, select...",
                                  .items = {"x", "y", "z"},
                                  .selected = 1})
                 .has_value());
}

// With an editable list the answer may be a text that is no item. The index is then empty and the
// text alone carries the answer, so callers must not rely on the index here.
void DialogsTest::chooseFromEditableListTypedTextMatchesNone() {
    onShow([](QDialog* dialog) {
        auto* combo = child<QComboBox>(dialog, "choice");
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->currentText(), QStringLiteral("http://www.example.org"));
        // Selecting all makes the typed address replace the first item's text instead of being
        // inserted into it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "ftp://www.example.org");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return); // Enter confirms, adds nothing
    });
    const auto answer =
        m_dialogs.chooseFromList({.caption = "Make full url - www.example.org",
                                  .label = "Select full url",
                                  .items = {"http://www.example.org", "https://www.example.org"},
                                  .selected = 0,
                                  .style = platform::ComboStyle::EditableDropDown});
    QVERIFY(answer.has_value());
    QCOMPARE(answer->index, std::optional<std::size_t>());
    QCOMPARE(answer->text, std::string("ftp://www.example.org"));
}

// This style is made of a line edit with a list widget under it, not of a combo box, and the two
// have to be kept in step by the dialog.
void DialogsTest::chooseFromSimpleListTakesTheClickedRow() {
    onShow([](QDialog* dialog) {
        auto* edit = child<QLineEdit>(dialog, "choiceEdit");
        auto* list = child<QListWidget>(dialog, "choiceList");
        QVERIFY(edit != nullptr && list != nullptr);
        QVERIFY(dialog->findChild<QComboBox*>() == nullptr);
        QCOMPARE(edit->text(), QStringLiteral("first"));
        // The list hangs under the edit field and follows the window's height.
        QCOMPARE(list->geometry().top(), edit->geometry().bottom() + 1);
        // Made 100 taller while open, so that the checks below see whether the list is laid out
        // again on a resize.
        dialog->resize(dialog->width(), dialog->height() + 100);
        // The expected rectangle comes from the edit field's place and the new window height, the
        // two things the list depends on.
        QCOMPARE(list->geometry(),
                 rect(layout::simpleListRect({edit->x(), edit->y(), edit->width(), edit->height()},
                                             dialog->height())));
        QVERIFY(list->height() >= 100);
        // The row's rectangle is in coordinates of the viewport, and it is the viewport that
        // receives the mouse in a Qt item view. Clicking the list widget itself would miss the
        // row.
        const QRect row = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // The click must reach the edit field at once, before OK is pressed.
        QCOMPARE(edit->text(), QStringLiteral("second"));
        QTest::mouseClick(child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    });
    const auto answer = m_dialogs.chooseFromList({.caption = "Choose",
                                                  .label = "Entry",
                                                  .items = {"first", "second"},
                                                  .selected = 0,
                                                  .style = platform::ComboStyle::SimpleList});
    QVERIFY(answer.has_value());
    QCOMPARE(answer->index, std::optional<std::size_t>(1));
    QCOMPARE(answer->text, std::string("second"));
}

// The wait window is not modal: the call returns immediately and the window stays as long as the
// returned handle does. No hook is involved, so the test looks for it among the application's
// top-level widgets.
void DialogsTest::waitWindowWithPicture() {
    auto wait = m_dialogs.showWaitWindow(8, "Please  wait ...");
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("waitWindow") && w->isVisible())
            window = w;
    QVERIFY(window != nullptr);
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* picture = child<QLabel>(window, "picture");
    auto* text = child<QLabel>(window, "text");
    QVERIFY(picture != nullptr && text != nullptr);
    QCOMPARE(text->text(), QStringLiteral("Please  wait ..."));
    QCOMPARE(picture->geometry(), QRect(15, 15, 16, 16));
    // The picture size is given as 16 by 16, the size of one frame, while the text size is
    // measured from the label.
    const layout::WaitWindowLayout expected =
        layout::layoutWaitWindow(platform::Size{16, 16}, {text->width(), text->height()});
    QCOMPARE(text->geometry(), rect(expected.label));
    // Margin 15, picture 16 and gap 15 put the text at 46.
    QCOMPARE(text->x(), 16 + 30);
    QCOMPARE(window->size(), QSize(expected.window.width, expected.window.height));
    QCOMPARE(window->width(), text->geometry().right() + 1 + 15);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // One pixel of difference is allowed because QRect::center() rounds to whole pixels, and
    // window and screen may differ in being odd or even.
    QVERIFY(qAbs(window->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->geometry().center().y() - screen.center().y()) <= 1);
    // Dropping the handle must delete the window at once. The loop below also sees hidden widgets,
    // and no events are processed in between, so hiding it or deleting it later would fail.
    wait.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QStringLiteral("waitWindow"));
}

// Picture number 0 means none: no picture label is created and the text moves to the left margin.
void DialogsTest::waitWindowWithoutPicture() {
    auto wait = m_dialogs.showWaitWindow(0, "Line one\n\rline two");
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("waitWindow"))
            window = w;
    QVERIFY(window != nullptr);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("picture")) == nullptr);
    auto* text = child<QLabel>(window, "text");
    QCOMPARE(text->pos(), QPoint(15, 15));
    QVERIFY(text->text().contains(QLatin1Char('\n')));
    // With the text at 15, 15 the 30 extra pixels each way are equal margins on all four sides.
    QCOMPARE(window->size(), text->size() + QSize(30, 30));
}

void DialogsTest::endingTheProgramCancelsOpenDialogsAndRefusesNewOnes() {
    // The program ends while a question is open: it is answered Cancel, also when the user
    // had typed into it, and a dialog asked for afterwards is not shown at all.
    onShow([](QDialog* dialog) {
        qobject_cast<QInputDialog*>(dialog)->setTextValue(QStringLiteral("typed"));
        // Called from inside the open dialog's callback, this ends that dialog and also starts the
        // refusal of new ones, which lasts until allowDialogs.
        gui::cancelOpenDialogs();
    });
    // Answered Cancel: the typed text is not handed back.
    QVERIFY(!m_dialogs.inputBox({.caption = "Charset", .label = "Enter", .value = "kept"}));
    QCOMPARE(m_driver.shown, 1);
    // A refused question answers as if it had been cancelled, so callers need no separate case for
    // the program ending.
    QVERIFY(!m_dialogs.askOkCancel(platform::BoxKind::Confirmation, "Search?"));
    QVERIFY(
        !m_dialogs
             .chooseFromList(
                 {.caption = "Hot key", .label = "Select...", .items = {"a", "b"}, .selected = 0})
             .has_value());
    // Still 1: the two calls after the ending never reached the hook, so no dialog was shown, not
    // even briefly.
    QCOMPARE(m_driver.shown, 1);

    // A new run of the program asks again.
    gui::allowDialogs();
    // The hook must be replaced before the next question. The earlier callback expects an input
    // dialog, and its cast would give null for this message box.
    onShow([](QDialog* dialog) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok),
                          Qt::LeftButton);
    });
    QVERIFY(m_dialogs.askOkCancel(platform::BoxKind::Confirmation, "Search?"));
}

// Three dialogs run one after another; each onShow replaces the callback of the one before, so it
// has to come directly ahead of its own call.
void DialogsTest::inputBoxAndOkCancelStillAnswer() {
    onShow([](QDialog* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        QVERIFY(input != nullptr);
        QCOMPARE(input->textValue(), QStringLiteral("old"));
        input->setTextValue(QStringLiteral("new mark"));
        // Accepting the dialog stands for pressing OK, and the text set just before is what must
        // come back.
        input->accept();
    });
    const std::optional<std::string> value =
        m_dialogs.inputBox({.caption = "Mark", .label = "Mark text", .value = "old"});
    QVERIFY(value.has_value());
    QCOMPARE(*value, std::string("new mark"));

    onShow([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box != nullptr);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    QVERIFY(!m_dialogs.askOkCancel(platform::BoxKind::Warning, "File not exists x. Search?"));
    onShow([](QDialog* dialog) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok),
                          Qt::LeftButton);
    });
    QVERIFY(m_dialogs.askOkCancel(platform::BoxKind::Confirmation, "Sure?"));
}

void DialogsTest::stripFramesAreSixteenSquare() {
    for (int frame = 1; frame <= 10; ++frame) {
        // The second argument is the number of equal parts the strip is cut into, the third the
        // part wanted, counted from 1. The strip is 160 wide, so ten parts give 16 each.
        const QImage image = widgets::loadBitmapFrame("UNIVERSAL1", 10, frame);
        QCOMPARE(image.size(), QSize(16, 16));
        QCOMPARE(image.format(), QImage::Format_RGB32);
    }
    // Frames are cut at their own place: neighbours differ.
    QVERIFY(widgets::loadBitmapFrame("UNIVERSAL1", 10, 3) !=
            widgets::loadBitmapFrame("UNIVERSAL1", 10, 4));
    // Two frames of a strip cut in halves are five pictures wide.
    QCOMPARE(widgets::loadBitmapFrame("UNIVERSAL1", 2, 2).size(), QSize(80, 16));
    // One part of one is the uncut strip. Frame 3 of ten starts at (3 - 1) * 16 = 32, which is
    // where the copy below is taken.
    const QImage whole = widgets::loadBitmapFrame("UNIVERSAL1", 1, 1);
    QCOMPARE(whole.copy(32, 0, 16, 16), widgets::loadBitmapFrame("UNIVERSAL1", 10, 3));
}

void DialogsTest::bannerIsOneFrame() {
    const QImage banner = widgets::loadBitmapFrame("MAIN1", 1, 1);
    QCOMPARE(banner.size(), QSize(16, 93));
    // White writing on black, nothing else; mostly black around the letters.
    int white = 0;
    for (int y = 0; y < banner.height(); ++y)
        for (int x = 0; x < banner.width(); ++x) {
            // Only the colour is compared; the top byte is alpha.
            const QRgb p = banner.pixel(x, y) & 0xFFFFFF;
            QVERIFY(p == 0x000000 || p == 0xFFFFFF);
            white += p == 0xFFFFFF ? 1 : 0;
        }
    QVERIFY(white > 100);
    // The banner has 16 * 93 = 1488 pixels, so fewer than 744 may be white. Together with the
    // lower limit this catches an image that is blank as well as one with its colours swapped.
    QVERIFY(white < banner.width() * banner.height() / 2);
}

// A frame that cannot be cut gives a null image and no nearest match: unknown or null names, a
// frame number below 1 or above the count, and a count of zero, which must not lead to a division.
void DialogsTest::frameOutsideTheStripIsNull() {
    QVERIFY(widgets::loadBitmapFrame("NOSUCH", 1, 1).isNull());
    QVERIFY(widgets::loadBitmapFrame(nullptr, 1, 1).isNull());
    QVERIFY(widgets::loadBitmapFrame("UNIVERSAL1", 10, 0).isNull());
    QVERIFY(widgets::loadBitmapFrame("UNIVERSAL1", 10, 11).isNull());
    QVERIFY(widgets::loadBitmapFrame("UNIVERSAL1", 0, 1).isNull());
    QVERIFY(widgets::loadBitmapFrame("MAIN1", 17, 1).isNull()); // narrower than a pixel
}

// Loads the same frame with and without replacing and compares pixel by pixel, so a change to a
// colour next to red would be noticed.
void DialogsTest::replaceTurnsOneColourOnly() {
    const QImage plain = widgets::loadBitmapFrame("UNIVERSAL1", 10, 2);
    // The flag turns replacing on; the two colours after it are the one sought and the one put in
    // its place.
    const QImage green =
        widgets::loadBitmapFrame("UNIVERSAL1", 10, 2, true, qRgb(255, 0, 0), qRgb(0, 128, 0));
    QCOMPARE(green.format(), QImage::Format_RGB32);
    int replaced = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb before = plain.pixel(x, y) & 0xFFFFFF;
            const QRgb after = green.pixel(x, y) & 0xFFFFFF;
            if (before == 0xFF0000) {
                QCOMPARE(after, QRgb(0x008000));
                ++replaced;
            } else {
                QCOMPARE(after, before);
            }
        }
    // Without a single red pixel in the frame the loop would pass with nothing replaced.
    QVERIFY(replaced > 0);
    // The banner's black turns into the menu margin colour, its white letters stay.
    const QImage banner =
        widgets::loadBitmapFrame("MAIN1", 1, 1, true, qRgb(0, 0, 0), qRgb(164, 148, 144));
    // The corner pixel belongs to the black ground. 164, 148, 144 is A4, 94, 90 in hexadecimal,
    // which gives the value compared here.
    QCOMPARE(banner.pixel(0, 0) & 0xFFFFFF, QRgb(0xA49490));
    bool sawMargin = false;
    for (int y = 0; y < 93; ++y)
        for (int x = 0; x < 16; ++x) {
            QVERIFY((banner.pixel(x, y) & 0xFFFFFF) != 0);
            sawMargin = sawMargin || (banner.pixel(x, y) & 0xFFFFFF) == 0xA49490;
        }
    QVERIFY(sawMargin);
}

// Supplies main and the application object that widgets need. The include after it is required
// because a class with Q_OBJECT declared in a .cpp file needs its generated code compiled into the
// same file.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
