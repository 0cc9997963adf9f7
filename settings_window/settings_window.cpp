/*
 * Puts a Qt window around a SettingsController: menu actions call the controller, and the
 * SettingsView overrides give it dialogs, splash, progress and refresh. The constructor builds the
 * widgets before it runs FormCreate. The first show, or runShowHandlerHidden, then runs FormShow,
 * and closing or destroying the window runs FormCloseQuery; a flag keeps each of these two to a
 * single run. Title and status texts belong to the controller, and refresh copies them into the
 * widgets.
 */
#include "settings_window/settings_window.h"

#include "common/link_services.h"
#include "settings_window/splash_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

namespace varnimo::settings_window {

namespace {
// Controller strings are in the local 8-bit encoding. Text after an embedded NUL is dropped,
// because c_str() is read up to the first one.
QString q(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }
std::string s(const QString& text) { return text.toLocal8Bit().toStdString(); }
const QString kFilter = QStringLiteral("Html_DataFile (*.html)");
} // namespace

// The controller gets the view while the window is still being built, so its constructor may keep
// the reference but must not call refresh: the labels do not exist yet.
SettingsWindow::SettingsWindow(menu::Launcher& launcher) : m_controller(launcher, *this) {
    // Closing deletes the window, so it must be created with new, and plain pointers to it dangle
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose, true);
    // Closing this window must not end the application, even when it is the last one visible.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(640, 480);
    setMinimumSize(320, 240);
    m_firstPanel = new QLabel;
    m_countersPanel = new QLabel;
    m_messagePanel = new QLabel;
    statusBar()->addWidget(m_firstPanel);
    statusBar()->addWidget(m_countersPanel);
    statusBar()->addWidget(m_messagePanel, 1);
    buildMenus();
    m_controller.FormCreate();
    refresh();
}

SettingsWindow::~SettingsWindow() {
    // Covers deletion without a close event. The controller is a member, so it is still alive in
    // the destructor body.
    if (!m_closeHandled) {
        m_closeHandled = true;
        m_controller.FormCloseQuery({x(), y(), width(), height()});
    }
    // The splash has no parent to delete it. The pointer reads null if it is already gone, and a
    // deletion still pending from closeSplash is dropped by Qt.
    if (m_splash)
        delete m_splash.data();
}

void SettingsWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("New"), this, [this] { m_controller.New(); });
    file->addAction(QStringLiteral("Open  datafile"), this, [this] { m_controller.Open(); });
    QMenu* list = file->addMenu(QStringLiteral("List"));
    // The list is rebuilt each time it opens, so it shows the recent files as they are at that
    // moment.
    connect(list, &QMenu::aboutToShow, this, [this, list] {
        list->clear();
        for (const std::string& path : m_controller.RecentMenuEntries()) {
            // Only the caption is shortened; the lambda keeps its own copy of the full path, as
            // the loop variable is gone when the action fires.
            list->addAction(q(common::ShortenCaption(path, 70, 1)), this,
                            [this, path] { m_controller.OpenRecent(path); });
        }
    });
    file->addAction(QStringLiteral("Save  all setting"), QKeySequence(Qt::Key_F2), this,
                    [this] { m_controller.Save(); });
    file->addAction(QStringLiteral("Save  datafile as... "), this, [this] { m_controller.SaveAs(); });
    connect(file, &QMenu::aboutToShow, this,
            [this, list] { list->setEnabled(!m_controller.RecentListEmpty()); });
    // The hidden "Save  setting" runs the same Save.
    auto* hiddenSave = new QAction(this);
    hiddenSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    connect(hiddenSave, &QAction::triggered, this, [this] { m_controller.Save(); });
    // A shortcut works only for an action that belongs to a widget, and this one is in no menu.
    addAction(hiddenSave);
}

void SettingsWindow::refresh() {
    setWindowTitle(q(m_controller.caption()));
    if (m_firstPanel->text() != q(m_controller.firstPanel()))
        m_firstPanel->setText(q(m_controller.firstPanel()));
    if (m_countersPanel->text() != q(m_controller.countersPanel()))
        m_countersPanel->setText(q(m_controller.countersPanel()));
    if (m_messagePanel->text() != q(m_controller.messagePanel()))
        m_messagePanel->setText(q(m_controller.messagePanel()));
}

std::optional<std::string> SettingsWindow::chooseOpenFile(const std::string& start) {
    const QString chosen =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open"), q(start), kFilter);
    // A cancelled dialog returns an empty string.
    if (chosen.isEmpty())
        return std::nullopt;
    return s(chosen);
}

std::optional<std::string> SettingsWindow::chooseSaveFile(const std::string& fileName) {
    // A dialog object is used because the static helper offers no default suffix: a typed "links"
    // comes back as "links.html".
    QFileDialog dialog(this, QStringLiteral("Save as"), QString(), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("html"));
    // Asking before overwriting is the controller's business, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(q(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return s(dialog.selectedFiles().first());
}

void SettingsWindow::showSplash() {
    if (!m_splash)
        m_splash = new SplashWindow;
    m_splash->show();
    // Paints at once, so the splash is visible before the caller goes on with work that keeps the
    // event loop waiting.
    m_splash->repaint();
    // This also delivers other pending events, so handlers of this window can run in the middle of
    // the caller.
    QApplication::processEvents();
}

void SettingsWindow::closeSplash() {
    // Deletion waits for the event loop, so calling this from within one of the splash's own
    // events is fine.
    if (m_splash)
        m_splash->deleteLater();
}

void SettingsWindow::setInputEnabled(bool enabled) { setEnabled(enabled); }

void SettingsWindow::setProgress(std::optional<int> position) {
    if (!position) {
        if (m_progress != nullptr) {
            // removeWidget only hides the bar, so it is deleted here; the null pointer lets the
            // next position create a new one.
            statusBar()->removeWidget(m_progress);
            delete m_progress;
            m_progress = nullptr;
        }
        return;
    }
    if (m_progress == nullptr) {
        m_progress = new QProgressBar;
        // Positions run from 0 to 7, with 7 as the full bar; QProgressBar ignores values outside
        // the range.
        m_progress->setRange(0, 7);
        statusBar()->insertWidget(0, m_progress);
    }
    m_progress->setValue(*position);
}

void SettingsWindow::runShowHandler() {
    if (m_showHandlerRan)
        return;
    // Set before the call, so a show event delivered while FormShow runs cannot start it again.
    m_showHandlerRan = true;
    m_controller.FormShow();
}

void SettingsWindow::runShowHandlerHidden() {
    // Parked off-screen, so closing it from here stores no placement.
    move(-width() - 10, y());
    // A later real show finds the flag set and does not run FormShow a second time.
    runShowHandler();
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    runShowHandler();
}

void SettingsWindow::bringOnScreen(bool restoreStoredBounds) {
    if (isMinimized())
        showNormal();
    if (m_rememberedLeft)
        move(*m_rememberedLeft, y());
    // Without a remembered left the stored bounds are used even if the caller did not ask for
    // them. This follows the move above, so StoredBounds is given the moved position.
    if (restoreStoredBounds || !m_rememberedLeft) {
        const Bounds b = m_controller.StoredBounds({x(), y(), width(), height()});
        setGeometry(b.left, b.top, b.width, b.height);
    }
    // Shown only after the geometry is set, so the window appears in its place. If the show
    // handler has not run yet, the show event runs it now.
    showNormal();
    raise();
    activateWindow();
}

// Goes through closeEvent and the delete-on-close attribute; the window must not be used once
// control is back in the event loop.
void SettingsWindow::closeAndDestroy() { close(); }

void SettingsWindow::closeEvent(QCloseEvent* event) {
    if (!m_closeHandled) {
        // Keeps the destructor, which follows the close, from storing a second time.
        m_closeHandled = true;
        m_controller.FormCloseQuery({x(), y(), width(), height()});
    }
    event->accept();
}

} // namespace varnimo::settings_window
