#include "desktop/desktop_services.h"
#include "desktop/portal/portal_hot_keys.h"
#include "desktop/portal/shortcut_portal.h"
#include "desktop/qt/qt_icon_provider.h"
#include "desktop/x11/x11_hot_keys.h"
#include "support/scripted_dialogs.h"

#include <QtTest>

using namespace varnimo;

// The factory makes the choices main() relies on: which hot keys, and one icon provider for
// the logic and the windows.
class DesktopServicesTest : public QObject {
    Q_OBJECT

private slots:
    void anX11SessionGrabsTheKeysItself() {
        desktop::DesktopServices session(false);
        fakes::ScriptedDialogs dialogs;
        const platform::Services services = session.services("/some/folder", dialogs);
        QCOMPARE(session.shortcutPortal(), nullptr);
        QVERIFY(dynamic_cast<x11::X11HotKeys*>(&services.hotKeys) != nullptr);
        QCOMPARE(services.programFolder, std::filesystem::path("/some/folder"));
        QCOMPARE(&services.dialogs, static_cast<platform::Dialogs*>(&dialogs));
        QCOMPARE(&services.icons, static_cast<platform::IconProvider*>(&session.icons()));
        QCOMPARE(&services.windows, &session.windows());
        QCOMPARE(&services.beeper, &session.beeper());
    }

    void aWaylandSessionPutsThePortalInFrontOfTheGrabs() {
        desktop::DesktopServices session(true);
        fakes::ScriptedDialogs dialogs;
        const platform::Services services = session.services("/some/folder", dialogs);
        QVERIFY(session.shortcutPortal() != nullptr);
        QVERIFY(dynamic_cast<portal::PortalHotKeys*>(&services.hotKeys) != nullptr);
        QCOMPARE(&services.icons, static_cast<platform::IconProvider*>(&session.icons()));
    }
};

QTEST_MAIN(DesktopServicesTest)
#include "desktop_services_test.moc"
