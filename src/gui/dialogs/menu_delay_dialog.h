/*
 * Declares the dialog that sets and tries out the menu show delay, keeping its widgets as members
 * for the handlers to share.
 */
#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QSlider;

namespace varnimo::settings {
class OptionsCommands;
}

namespace varnimo::widgets {
class HoverPanel;
class PaintedGroupBox;
} // namespace varnimo::widgets

namespace varnimo::gui {

class MenuDelayDialog : public QDialog {
    Q_OBJECT

public:
    MenuDelayDialog(QWidget* parent, settings::OptionsCommands& commands);

protected:
    void showEvent(QShowEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void testEnter();
    void showTestMenu();
    void resetTestText();

    // Held by reference, so it must outlive the dialog.
    settings::OptionsCommands& m_commands;
    widgets::PaintedGroupBox* m_group = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_label = nullptr;
    widgets::HoverPanel* m_testArea = nullptr;
    QMenu* m_popup = nullptr;
    // Set by the first show, so that later ones keep the slider's value.
    bool m_started = false;
    // True while a test's timer runs; it holds off a second one.
    bool m_waiting = false;
};

} // namespace varnimo::gui
