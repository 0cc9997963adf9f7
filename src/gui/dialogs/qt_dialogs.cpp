/*
 * Builds and runs the message boxes, input questions, wait window and search progress window as Qt
 * widgets. The hand-made dialogs follow one order: create the widgets, measure them, let a layout
 * function compute the rectangles from those sizes, place the widgets, then run. Modal dialogs go
 * through execModal, which checks the shared ending flag and the show hook, so cancelOpenDialogs
 * can shut the open ones and refuse later ones. Where a question returns an optional, an empty one
 * means cancelled. The wait and progress windows are not modal and stay up only as long as the
 * caller keeps the returned object.
 */
#include "gui/dialogs/qt_dialogs.h"
#include "core/model/link_services.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_icon_provider.h"
#include "widgets/qt_geometry.h"
#include "widgets/qt_pictures.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace varnimo::gui {

namespace {

// Message texts break lines with LF CR; Qt wants plain LF.
QString messageText(const std::string& text) {
    QString t = widgets::toQString(text);
    // Only the exact pair LF CR is replaced, so "a\n\rb" becomes "a\nb" while a lone LF passes
    // unchanged.
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return t;
}

// One hook serves the whole program. It is returned by reference so that setShowHook can replace
// it, and it starts out empty, which execModal takes as no hook.
std::function<void(QWidget*)>& showHook() {
    static std::function<void(QWidget*)> hook;
    return hook;
}

void setGeometry(QWidget* widget, const platform::Rect& r) {
    widget->setGeometry(widgets::toQRect(r));
}

// Measuring resizes the widget to its preferred size, so this has to come before setGeometry;
// called afterwards it would undo the placement.
platform::Size sizeOf(QWidget* widget) {
    widget->adjustSize();
    return {widget->width(), widget->height()};
}

int desktopCaptionHeight() {
    qtdesktop::QtDesktopInfo desktop;
    return model::captionHeight(desktop);
}

int screenWidth() {
    qtdesktop::QtDesktopInfo desktop;
    return desktop.screenSize().width;
}

// Fixed border, caption and close box only.
void makeDialogStyle(QDialog& dialog, const std::string& caption) {
    // setWindowFlags replaces the whole set, so a caller that wants another flag, as
    // askWithButtons does, must add it after this call. CustomizeWindowHint drops the default
    // title bar buttons, which is why title and close box are named one by one.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(widgets::toQString(caption));
}

// The parent owns the label and deletes it. No layout manager is involved, so the caller has to
// place it.
QLabel* addLabel(QWidget* parent, const QString& text, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText); // link names may look like markup
    return label;
}

QPushButton* addButton(QWidget* parent, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A picture of the strip or the banner, or a null image for 0 and numbers outside them.
QImage stripPicture(int picture) {
    // The delete-all, add-section and help buttons' pictures in the program's image list.
    constexpr int kDeleteAllButtonImage = 17;
    constexpr int kAddSectionButtonImage = 42;
    constexpr int kHelpButtonImage = 28;
    if (picture == platform::kBannerPicture)
        return widgets::loadBitmapFrame("MAIN1", 1, 1);
    // Both link pictures share the strip with the plain numbers 1 and 2 but are loaded with an
    // extra flag and two colours, so they must be caught before the last line, which passes a
    // number on without these.
    if (picture == platform::kLinkExistsPicture || picture == platform::kNoLinkPicture)
        return widgets::loadBitmapFrame("UNIVERSAL1", 10,
                                        picture == platform::kLinkExistsPicture ? 2 : 1, true,
                                        qRgb(255, 0, 0), qRgb(0, 128, 0));
    if (picture == platform::kDeleteAllPicture)
        return qtdesktop::builtInIcon(kDeleteAllButtonImage).pixmap(32, 32).toImage();
    if (picture == platform::kAddSectionPicture)
        return qtdesktop::builtInIcon(kAddSectionButtonImage).pixmap(32, 32).toImage();
    if (picture == platform::kHelpPicture)
        return qtdesktop::builtInIcon(kHelpButtonImage).pixmap(32, 32).toImage();
    return picture == 0 ? QImage() : widgets::loadBitmapFrame("UNIVERSAL1", 10, picture);
}

// Stretched to the given size; its bottom-left colour shows what lies behind.
QPixmap transparentPicture(const QImage& image, int width, int height) {
    // An empty pixmap makes the label show nothing. The test also keeps pixel() below from reading
    // an image without pixels.
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    // The colour is taken from the unscaled image, and the scaling is the fast kind, which only
    // repeats or drops pixels. Smooth scaling would blend this colour into its neighbours, and the
    // mask, which needs an exact match, would leave a fringe.
    const QColor clear = QColor::fromRgb(image.pixel(0, image.height() - 1));
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setMask(pixmap.createMaskFromColor(clear, Qt::MaskInColor));
    return pixmap;
}

// Only the input field gets this size. The layout units still come from the dialog's own font, and
// the field's height reaches the layout through its size hint.
QFont fieldFont(const QFont& base) {
    QFont font = base;
    font.setPointSize(10);
    return font;
}

// Takes any text while typing and turns it into a number by the dialog's rule when the text
// is interpreted (focus leaves, Enter, or OK).
class NumberSpinBox : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

protected:
    // Accepting everything keeps the spin box from refusing letters, an empty field or a number
    // out of range; valueFromText settles all of these later.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    // Showing rewrites the text; the number starts out all selected.
    void showEvent(QShowEvent* event) override {
        QSpinBox::showEvent(event);
        selectAll();
    }
    // Uses the same function and limits as the initial text in inputNumber, so typed and preset
    // texts are read by one rule.
    int valueFromText(const QString& text) const override {
        return layout::numberFromText(widgets::toUtf8(text), minimum(), maximum());
    }
};

// The always open list of a simple choice list follows the window's height.
class ResizeWatch : public QObject {
    Q_OBJECT

public:
    // The callback is kept until the watch dies, so whatever it captures by reference must live as
    // long or the filter must be removed first.
    explicit ResizeWatch(std::function<void()> onResize) : m_onResize(std::move(onResize)) {}
    // The widget already has its new size when the resize event arrives, so the callback may read
    // it. Returning false lets the event go on to the widget.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            m_onResize();
        return false;
    }

private:
    std::function<void()> m_onResize;
};

// Shared by showError and showNotice, which differ only in the beep. Cancel is the only button and
// there is nothing to decide, so the result is dropped.
void informationBox(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), messageText(text),
                    QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    // A message that names a file or a link can be copied from.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    execModal(box);
}

// Remembers that the wait window was closed.
class WaitWindowCloseWatch : public QObject {
    Q_OBJECT

public:
    // Once set it stays set, so a close is noticed however late the flag is read.
    bool closed = false;
    // The event is only noted, not swallowed: false lets the window close as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close)
            closed = true;
        return false;
    }
};

// The window is a member, so destroying this object takes it off the screen together with its
// child widgets.
class QtWaitWindow : public platform::WaitWindow {
public:
    QtWaitWindow(const QImage& picture, const std::string& text) {
        m_window.setObjectName(QStringLiteral("waitWindow"));
        m_window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        auto* panel = new QFrame(&m_window);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        QLabel* label = addLabel(panel, messageText(text), "text");
        // Stays empty without a picture, so the layout can tell a missing picture from one with a
        // size. The picture label is made only if the layout returns a rectangle for it.
        std::optional<platform::Size> pictureSize;
        if (!picture.isNull())
            pictureSize = platform::Size{picture.width(), picture.height()};
        const layout::WaitWindowLayout layout =
            varnimo::layout::layoutWaitWindow(pictureSize, sizeOf(label));
        if (layout.image) {
            QLabel* image = addLabel(panel, QString(), "picture");
            image->setPixmap(
                transparentPicture(picture, layout.image->width, layout.image->height));
            setGeometry(image, *layout.image);
        }
        setGeometry(label, layout.label);
        m_window.setFixedSize(layout.window.width, layout.window.height);
        panel->setGeometry(0, 0, layout.window.width, layout.window.height);
        // Centres on the whole primary screen: with a width of 1920 and a window 320 wide the left
        // edge is (1920 - 320) / 2 = 800 from the screen's left. The screen's own origin is added
        // because it need not be 0. Without a screen the placement is left to the window system.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            m_window.move(area.left() + (area.width() - layout.window.width) / 2,
                          area.top() + (area.height() - layout.window.height) / 2);
        }
        // It paints with the next turn of the event loop: the work it waits for runs as a job.
        m_window.show();
    }

private:
    QWidget m_window;
};

// Closing the window asks for a stop; the search looks at the flag between entries.
class QtSearchProgress : public platform::SearchProgress {
public:
    explicit QtSearchProgress(const std::string& caption) {
        m_window.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
        m_window.setWindowTitle(widgets::toQString(caption));
        m_window.setFixedSize(400, 70);
        auto* layout = new QVBoxLayout(&m_window);
        // Made without a parent; addWidget hands it to the window, which then deletes it.
        m_label = new QLabel;
        layout->addWidget(m_label);
        // The watch is declared after the window and so is destroyed first; Qt drops a filter
        // object when it is destroyed.
        m_window.installEventFilter(&m_closeWatch);
        m_window.show();
    }
    void setCaption(const std::string& caption) override {
        m_window.setWindowTitle(widgets::toQString(caption));
    }
    void setFolder(const std::string& folder) override {
        m_label->setText(widgets::toQString(folder));
    }
    // The visibility test also catches a window hidden without a close event. A minimised window
    // still counts as visible and does not stop the search. Either answer can change only when Qt
    // gets to process events.
    bool stopRequested() override { return m_closeWatch.closed || !m_window.isVisible(); }

private:
    QWidget m_window;
    QLabel* m_label = nullptr;
    WaitWindowCloseWatch m_closeWatch;
};

} // namespace

// Measures the 52 letters as one string and leaves it to the layout code to turn that total width
// and the font's height into one character's size.
layout::CharSize averageCharSize(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return layout::averageCharSize(metrics.horizontalAdvance(letters), metrics.height());
}

namespace {
// Set by cancelOpenDialogs, cleared by allowDialogs and read by execModal. It is a plain bool
// without locking, so these belong on the GUI thread.
bool ending = false;
} // namespace

int execModal(QDialog& dialog) {
    if (ending)
        return QDialog::Rejected;
    // The zero timer fires in the event loop that exec() starts below, so the hook finds the
    // dialog shown. With the dialog as context the call is dropped if the dialog is gone by then.
    if (showHook())
        QTimer::singleShot(0, &dialog, [&dialog] {
            // Tested again because the hook may have been removed between setting the timer and
            // its firing.
            if (showHook())
                showHook()(&dialog);
        });
    // The meaning of the number depends on the dialog: Accepted or Rejected for plain ones, the
    // pressed button for a message box, the value given to done() in askWithButtons.
    return dialog.exec();
}

void cancelOpenDialogs() {
    // Set before anything is closed, so that code resuming after a cancelled dialog cannot open
    // the next one.
    ending = true;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The list of top-level widgets includes hidden ones, which have no running loop to end.
        if (!widget->isVisible())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            menu->close();
    }
}

void allowDialogs() {
    ending = false;
}

void QtDialogs::setShowHook(std::function<void(QWidget* dialog)> hook) {
    showHook() = std::move(hook);
}

void QtDialogs::showError(const std::string& text) {
    // The beep comes first because the box blocks until it is closed. It sounds even when
    // execModal refuses to show the box.
    m_beeper.beep(platform::BeepKind::Error);
    informationBox(text);
}

void QtDialogs::showNotice(const std::string& text) {
    m_beeper.beep(platform::BeepKind::Question);
    informationBox(text);
}

void QtDialogs::showErrorAt(const std::string& text, platform::Point at) {
    m_beeper.beep(platform::BeepKind::Error);
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), messageText(text),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // The box has no parent, so these are screen coordinates. Moving it before it is shown keeps
    // Qt from choosing a position itself.
    box.move(at.x, at.y);
    execModal(box);
}

std::optional<platform::TwoValues>
QtDialogs::inputTwoValues(const platform::TwoValuesRequest& request) {
    QDialog dialog;
    makeDialogStyle(dialog, request.caption);
    QLabel* labels[2] = {addLabel(&dialog, messageText(request.firstLabel), "label1"),
                         addLabel(&dialog, messageText(request.secondLabel), "label2")};
    QLineEdit* fields[2] = {new QLineEdit(widgets::toQString(request.firstValue), &dialog),
                            new QLineEdit(widgets::toQString(request.secondValue), &dialog)};
    fields[0]->setObjectName(QStringLiteral("value1"));
    fields[1]->setObjectName(QStringLiteral("value2"));
    // setMaxLength cuts off text that is already too long, hence the larger of the limit and the
    // present length. The cursor at 0 shows a long value from its beginning.
    for (QLineEdit* field : fields) {
        // A longer value handed in stays whole; only typing is limited.
        field->setMaxLength(
            std::max(layout::kInputTwoValuesMaxLength, static_cast<int>(field->text().size())));
        field->setCursorPosition(0);
    }
    // Has to follow the loop, since setting the cursor position clears a selection.
    fields[1]->selectAll();
    QPushButton* ok = addButton(&dialog, QStringLiteral("OK"), "ok");
    QPushButton* cancel = addButton(&dialog, QStringLiteral("Cancel"), "cancel");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    const layout::InputTwoValuesLayout layout =
        layoutInputTwoValues(averageCharSize(dialog.font()), screenWidth(), desktopCaptionHeight(),
                             sizeOf(labels[0]), sizeOf(labels[1]), fields[0]->sizeHint().height());
    for (int i = 0; i < 2; ++i) {
        setGeometry(labels[i], layout.labels[i]);
        setGeometry(fields[i], layout.fields[i]);
    }
    setGeometry(ok, layout.ok);
    setGeometry(cancel, layout.cancel);
    // The widgets sit at fixed coordinates and would not follow a resize, so the size is locked.
    dialog.setFixedSize(layout.client.width, layout.client.height);

    if (execModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Returned as typed. An empty field comes back as an empty string, which the caller can tell
    // from a cancelled dialog.
    return platform::TwoValues{widgets::toUtf8(fields[0]->text()),
                               widgets::toUtf8(fields[1]->text())};
}

// There is no Cancel button; the close box or Escape cancels and gives an empty optional.
std::optional<std::uint16_t> QtDialogs::inputNumber(const platform::NumberRequest& request) {
    QDialog dialog;
    makeDialogStyle(dialog, request.caption);
    QLabel* text = addLabel(&dialog, messageText(request.label), "label");
    auto* spin = new NumberSpinBox(&dialog);
    spin->setObjectName(QStringLiteral("number"));
    spin->setFont(fieldFont(dialog.font()));
    spin->setKeyboardTracking(false);
    // The range must be set before the value: a new spin box covers 0 to 99, so an initial 500
    // would be cut to 99.
    spin->setRange(request.minimum, request.maximum);
    spin->setValue(layout::numberFromText(request.initialText, request.minimum, request.maximum));
    QPushButton* ok = addButton(&dialog, QStringLiteral("OK"), "ok");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    const layout::InputLineLayout layout =
        layoutInputNumber(averageCharSize(dialog.font()), desktopCaptionHeight(), sizeOf(text),
                          spin->sizeHint().height());
    setGeometry(text, layout.label);
    setGeometry(spin, layout.field);
    setGeometry(ok, layout.ok);
    dialog.setFixedSize(layout.client.width, layout.client.height);
    spin->setFocus();

    if (execModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Typed text counts even when the focus never left the field.
    spin->interpretText();
    // Keeps the narrowing cast from wrapping: 70000 would give 65535, where the bare cast gives
    // 4464.
    return static_cast<std::uint16_t>(std::clamp(spin->value(), 0, 0xFFFF));
}

std::optional<platform::ListAnswer>
QtDialogs::chooseFromList(const platform::ListRequest& request) {
    const platform::ComboStyle style = request.style;
    QDialog dialog;
    dialog.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(widgets::toQString(request.caption));
    QLabel* text = addLabel(&dialog, messageText(request.label), "label");
    QStringList items;
    for (const std::string& item : request.items)
        items << widgets::toQString(item);
    // A missing or too large index means no preselection. With three items, index 2 selects the
    // last one and index 3 gives -1.
    const int preselected = request.selected && *request.selected < request.items.size()
                                ? static_cast<int>(*request.selected)
                                : -1;
    const QFont font = fieldFont(dialog.font());

    QComboBox* combo = nullptr;
    QLineEdit* edit = nullptr;
    QListWidget* list = nullptr;
    QWidget* field = nullptr;
    if (style == platform::ComboStyle::SimpleList) {
        // A combo box cannot stay open, so an edit field over a list plays its part.
        edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("choiceEdit"));
        edit->setFont(font);
        list = new QListWidget(&dialog);
        list->setObjectName(QStringLiteral("choiceList"));
        list->setFont(font);
        list->addItems(items);
        if (preselected >= 0) {
            list->setCurrentRow(preselected);
            edit->setText(items[preselected]);
        }
        // Connected after the preselection, which therefore fills the field itself. The text is
        // null when the list has no current row, and the test then keeps what the user typed.
        QObject::connect(list, &QListWidget::currentTextChanged, edit, [edit](const QString& t) {
            if (!t.isNull())
                edit->setText(t);
        });
        // textEdited reports typing only, not setText, so a click in the list does not come back
        // here. With the items "Red" and "Green", typing "Gre" matches nothing and clears the
        // selection, while "Green" selects row 1.
        QObject::connect(edit, &QLineEdit::textEdited, list, [list, items](const QString& t) {
            const int row = static_cast<int>(items.indexOf(t));
            // Without the block, selecting the row would emit currentTextChanged and write into
            // the field during typing.
            const QSignalBlocker block(list);
            list->setCurrentRow(row);
            if (row < 0)
                list->clearSelection();
        });
        field = edit;
    } else {
        combo = new QComboBox(&dialog);
        combo->setObjectName(QStringLiteral("choice"));
        combo->setFont(font);
        combo->setEditable(style == platform::ComboStyle::EditableDropDown);
        // Keeps Enter from adding the typed text to the items, so that the combo's indexes still
        // match request.items.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(items);
        combo->setCurrentIndex(preselected);
        field = combo;
    }
    QPushButton* ok = addButton(&dialog, QStringLiteral("OK"), "ok");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    const layout::InputLineLayout layout =
        layoutChooseFromList(averageCharSize(dialog.font()), screenWidth(), desktopCaptionHeight(),
                             sizeOf(text), field->sizeHint().height());
    setGeometry(text, layout.label);
    setGeometry(field, layout.field);
    setGeometry(ok, layout.ok);
    // Does nothing for the combo styles, which have no list. The captured dialog and layout are
    // locals that outlive the watch.
    ResizeWatch resizeWatch([&dialog, list, &layout] {
        if (list != nullptr)
            setGeometry(list, layout::simpleListRect(layout.field, dialog.height()));
    });
    // Installed before the dialog is sized and shown, so the first resize event already places the
    // list; nothing else gives it a rectangle. This dialog may be stretched, unlike those with a
    // fixed size.
    dialog.installEventFilter(&resizeWatch);
    dialog.resize(layout.client.width, layout.client.height);
    field->setFocus();

    const bool confirmed = execModal(dialog) == QDialog::Accepted;
    dialog.removeEventFilter(&resizeWatch);
    if (!confirmed)
        return std::nullopt;
    std::string chosen;
    int selected = -1;
    if (list != nullptr) {
        chosen = widgets::toUtf8(edit->text());
        selected = list->currentRow();
    } else {
        chosen = widgets::toUtf8(combo->currentText());
        selected = combo->currentIndex();
    }
    // In a pure drop-down the index alone is the answer. Where text can be typed, the index may be
    // stale: after picking "Red" and typing on to "Redder" the combo can still report Red's index,
    // so the text is passed along as well.
    const int index = style == platform::ComboStyle::DropDownList
                          ? selected
                          : layout::chosenEntry(request.items, selected, chosen);
    platform::ListAnswer answer;
    answer.text = chosen;
    // Text that belongs to no entry leaves the index empty; casting -1 to size_t would give a huge
    // number.
    if (index >= 0)
        answer.index = static_cast<std::size_t>(index);
    return answer;
}

std::unique_ptr<platform::WaitWindow> QtDialogs::showWaitWindow(int picture,
                                                                const std::string& text) {
    // The window is only an extra: if building it throws, the caller gets a plain WaitWindow and
    // the work can go on without checking for null.
    try {
        return std::make_unique<QtWaitWindow>(stripPicture(picture), text);
    } catch (...) {
        return std::make_unique<platform::WaitWindow>();
    }
}

int QtDialogs::askWithButtons(const platform::ButtonQuestion& question) {
    QDialog dialog;
    makeDialogStyle(dialog, question.caption);
    // Added after makeDialogStyle, which would otherwise overwrite it.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    const QImage image = stripPicture(question.picture);
    const platform::Size shown = question.pictureSize;
    QLabel* imageLabel = addLabel(&dialog, QString(), "picture");
    imageLabel->setPixmap(transparentPicture(image, shown.width, shown.height));
    QLabel* label = addLabel(&dialog, messageText(question.text), "text");

    const layout::AskWithButtonsLayout layout = varnimo::layout::layoutAskWithButtons(
        !image.isNull(), {shown.width, shown.height}, sizeOf(label), question.buttons,
        desktopCaptionHeight());
    setGeometry(imageLabel, layout.image);
    setGeometry(label, layout.label);
    for (const layout::PlacedButton& placed : layout.buttons) {
        QPushButton* button =
            addButton(&dialog, QString::fromLatin1(placed.caption.c_str()), placed.caption.c_str());
        setGeometry(button, placed.rect);
        // Copied because the click handler runs later, when the loop variable is gone.
        const int result = placed.result;
        QObject::connect(button, &QPushButton::clicked, &dialog,
                         [&dialog, result] { dialog.done(result); });
    }
    dialog.setFixedSize(layout.client.width, layout.client.height);
    // A button delivers its own result through done(), while closing the window or a refused
    // dialog delivers Rejected, which is 0. The layout code turns either into the final answer.
    return layout::askWithButtonsResult(execModal(dialog));
}

std::optional<std::string> QtDialogs::inputBox(const platform::TextRequest& request) {
    QInputDialog dialog;
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(widgets::toQString(request.caption));
    dialog.setLabelText(widgets::toQString(request.label));
    dialog.setTextValue(widgets::toQString(request.value));
    if (execModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Confirming an empty field gives an empty string, not an empty optional.
    return widgets::toUtf8(dialog.textValue());
}

bool QtDialogs::askOkCancel(platform::BoxKind kind, const std::string& text) {
    QMessageBox box(
        kind == platform::BoxKind::Warning ? QMessageBox::Warning : QMessageBox::Question,
        kind == platform::BoxKind::Warning ? QStringLiteral("Warning") : QStringLiteral("Confirm"),
        messageText(text), QMessageBox::Ok | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    // Escape, the close box and a refusal by execModal all differ from Ok and so count as Cancel.
    return execModal(box) == QMessageBox::Ok;
}

std::unique_ptr<platform::SearchProgress>
QtDialogs::showSearchProgress(const std::string& caption) {
    return std::make_unique<QtSearchProgress>(caption);
}

} // namespace varnimo::gui

#include "qt_dialogs.moc"
