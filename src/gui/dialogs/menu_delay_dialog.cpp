/*
 * Lets the user set the menu show delay with a slider and try it out on a test area. The stored
 * delay is read when the dialog is first shown and written when OK is clicked; the test uses the
 * slider's present value and stores nothing. Entering the test area changes its caption, waits for
 * the delay and then opens a small menu. Leaving the area, or pressing the mouse on the group box
 * or the dialog, puts the caption back but does not stop a running wait.
 */
#include "gui/dialogs/menu_delay_dialog.h"

#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/settings_dialogs.h"
#include "widgets/hover_panel.h"
#include "widgets/painted_group_box.h"
#include "widgets/qt_text.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace varnimo::gui {

namespace {

const QString kTestText = QStringLiteral("Mouse enter - Test");

// Shorter delays than this open a submenu at once.
constexpr int kShortestDelay = 56;

} // namespace

MenuDelayDialog::MenuDelayDialog(QWidget* parent, settings::OptionsCommands& commands)
    : QDialog(parent), m_commands(commands) {
    setObjectName(QStringLiteral("menuDelayDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Attention! In given settings change system parameters!"));

    m_group = new widgets::PaintedGroupBox(
        QStringLiteral(" Menu show delay (apply - restart system) "), this);
    m_group->setObjectName(QStringLiteral("group"));
    m_group->setLineColor(QColor(164, 148, 144));
    m_group->setCaptionColor(QColor(89, 35, 45));
    m_group->setGeometry(8, 8, 304, 190);
    // The group box covers most of the dialog, so presses on it are watched here as well as in
    // mousePressEvent.
    m_group->installEventFilter(this);

    m_slider = new QSlider(Qt::Vertical, m_group);
    m_slider->setObjectName(QStringLiteral("delay"));
    m_slider->setRange(0, 4999);
    m_slider->setSingleStep(5);
    m_slider->setPageStep(100);
    m_slider->setGeometry(16, 26, 30, 150);

    m_label = new QLabel(QStringLiteral("None"), m_group);
    m_label->setObjectName(QStringLiteral("delayText"));
    m_label->setGeometry(60, 26, 200, 20);
    // Runs just when the value changes, which is why showEvent also sets the label itself.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        m_label->setText(widgets::toQString(settings::OptionsCommands::menuDelayLabel(value)));
    });

    m_testArea = new widgets::HoverPanel(m_group);
    m_testArea->setObjectName(QStringLiteral("testArea"));
    m_testArea->setCaption(kTestText);
    m_testArea->setGeometry(60, 56, 228, 120);
    connect(m_testArea, &widgets::HoverPanel::mouseEntered, this, &MenuDelayDialog::testEnter);
    connect(m_testArea, &widgets::HoverPanel::mouseLeft, this, &MenuDelayDialog::resetTestText);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("testMenu"));
    // Connected to nothing: choosing it closes the test menu and leaves the dialog open.
    m_popup->addAction(QStringLiteral("Cancel"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(144, 208, 80, 26);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The value is stored before the dialog closes; the Cancel button stores nothing.
        m_commands.menuDelayOk(m_slider->value());
        accept();
    });
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(232, 208, 80, 26);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(320, 244);
}

void MenuDelayDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once. Reading the stored delay again would overwrite what
    // the user has set on the slider since.
    if (m_started)
        return;
    m_started = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int start = m_commands.menuDelayStart();
    QGuiApplication::restoreOverrideCursor();
    // A stored value outside the slider's range shows (and is saved) as the clamped one.
    m_slider->setValue(start);
    // setValue sends no signal when the value stays the same: a start of 0 leaves the slider at 0,
    // and the label would keep its initial text.
    m_label->setText(
        widgets::toQString(settings::OptionsCommands::menuDelayLabel(m_slider->value())));
}

void MenuDelayDialog::mousePressEvent(QMouseEvent* event) {
    resetTestText();
    QDialog::mousePressEvent(event);
}

bool MenuDelayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_group && event->type() == QEvent::MouseButtonPress)
        resetTestText();
    // The press is passed on, so the group box still handles it as usual.
    return QDialog::eventFilter(watched, event);
}

void MenuDelayDialog::testEnter() {
    // The pointer crossing the area again while a wait runs starts no second one.
    if (m_waiting)
        return;
    m_testArea->setCaption(QStringLiteral("Please wait..."));
    // The delay is fixed on entry; moving the slider during the wait affects the next test.
    const int delay = m_slider->value();
    // A delay of 55 opens the menu at once, without setting m_waiting; 56 goes through the timer.
    if (delay < kShortestDelay) {
        showTestMenu();
        return;
    }
    // As long as a submenu would take to open, the dialog going on meanwhile.
    m_waiting = true;
    // With this as the context object, the callback is dropped if the dialog is destroyed first.
    // The flag is cleared before the menu opens, so the area can be entered for a new test.
    QTimer::singleShot(delay, this, [this] {
        m_waiting = false;
        showTestMenu();
    });
}

void MenuDelayDialog::showTestMenu() {
    // The dialog may have been closed during the wait while the object still exists; then no menu
    // appears. popup returns at once, unlike exec.
    if (isVisible())
        m_popup->popup(QCursor::pos());
}

void MenuDelayDialog::resetTestText() {
    m_testArea->setCaption(kTestText);
}

void runMenuDelayDialog(QWidget* parent, settings::OptionsCommands& commands) {
    MenuDelayDialog dialog(parent, commands);
    // The result is not needed, since OK has already stored the delay.
    gui::execModal(dialog);
}

} // namespace varnimo::gui
