#pragma once

#include <QDialog>

class QKeyEvent;

namespace varnimo::gui {

// A dialog whose keys are its own first: the key presses of the dialog and of the one child
// given to routeKeysOf reach handleKey before the child or the dialog's default handling.
class KeyRoutingDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    // True when the key is used up.
    virtual bool handleKey(const QKeyEvent& event) = 0;
    void routeKeysOf(QWidget* child);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_routed = nullptr;
};

} // namespace varnimo::gui
