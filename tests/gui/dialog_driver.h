#pragma once

#include "gui/dialogs/qt_dialogs.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

// Drives the program's modal dialogs from a Qt Test through the dialogs' show hook.
class DialogDriver {
public:
    ~DialogDriver() { varnimo::gui::QtDialogs::setShowHook({}); }

    // Runs `act` on the next modal dialog once it is shown. A dialog the test forgets to close
    // is closed after a while with `leftOpenCode`, and the test fails instead of hanging.
    void onShow(std::function<void(QDialog*)> act, int leftOpenCode = QDialog::Rejected) {
        varnimo::gui::QtDialogs::setShowHook(
            [this, act = std::move(act), leftOpenCode](QWidget* widget) {
                ++shown;
                auto* dialog = qobject_cast<QDialog*>(widget);
                QVERIFY(dialog != nullptr);
                QVERIFY(dialog->isVisible());
                act(dialog);
                if (dialog->isVisible()) {
                    QTimer::singleShot(3000, dialog, [this, dialog, leftOpenCode] {
                        leftOpen = true;
                        dialog->done(leftOpenCode);
                    });
                }
            });
    }

    void reset() {
        varnimo::gui::QtDialogs::setShowHook({});
        leftOpen = false;
        shown = 0;
    }

    bool leftOpen = false;
    int shown = 0;
};
