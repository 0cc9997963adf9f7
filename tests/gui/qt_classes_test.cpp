/*
 * Checks that the program's QObject subclasses, from widgets and dialogs to the request server and
 * the portal classes, have meta-objects of their own. One test is data-driven: its rows pair the
 * class name stored in a meta-object with the full C++ name, and the two must be equal. The other
 * shows the effect on live objects, where a lookup by type must tell a FindDialog from a plain
 * QDialog. The class with Q_OBJECT is declared in this .cpp, so the moc output is included at the
 * end.
 */
#include "desktop/portal/portal_hot_keys.h"
#include "desktop/portal/shortcut_portal.h"
#include "desktop/qt/request_server.h"
#include "gui/corner/corner_window.h"
#include "gui/corner/datafile_watcher.h"
#include "gui/corner/launch_menu_search.h"
#include "gui/corner/menu_mirror.h"
#include "gui/dialogs/add_link_dialog.h"
#include "gui/dialogs/add_section_dialog.h"
#include "gui/dialogs/find_dialog.h"
#include "gui/dialogs/key_routing_dialog.h"
#include "gui/dialogs/link_list_dialog.h"
#include "gui/dialogs/mask_dialog.h"
#include "gui/dialogs/menu_delay_dialog.h"
#include "gui/dialogs/new_links_dialog.h"
#include "gui/dialogs/search_systems_dialog.h"
#include "gui/dialogs/splash_window.h"
#include "gui/editor/text_editor_window.h"
#include "gui/settings/options_page.h"
#include "gui/settings/sections_view.h"
#include "gui/settings/settings_window.h"
#include "widgets/framed_table.h"
#include "widgets/gradient_panel.h"
#include "widgets/hover_panel.h"
#include "widgets/link_list_widget.h"
#include "widgets/painted_group_box.h"
#include "widgets/panel.h"

#include <QDialog>
#include <QtTest>

using namespace varnimo;

namespace {

// A class without Q_OBJECT inherits staticMetaObject from its nearest base that has one, so this
// would return the base's name. The member is static, so no object has to be built.
template <class T> QString metaClassOf() {
    return QString::fromLatin1(T::staticMetaObject.className());
}

} // namespace

// Each QObject subclass carries its own meta-object, so qobject_cast, findChild and
// inherits() tell it from its base class.
class QtClassesTest : public QObject {
    Q_OBJECT

private slots:
    void everyClassHasItsOwnMetaObject_data() {
        // The columns are filled by position: row() must stream metaClass first and name second,
        // and the QFETCH names must match these.
        QTest::addColumn<QString>("metaClass");
        QTest::addColumn<QString>("name");
        // The expected name is also the row's tag, so a failure shows at once which class is
        // concerned.
        const auto row = [](const char* name, const QString& metaClass) {
            QTest::newRow(name) << metaClass << QString::fromLatin1(name);
        };
        // moc stores the name with its namespaces, so the string must be fully qualified. A new
        // class needs its header above and a row here.
        row("varnimo::widgets::Panel", metaClassOf<widgets::Panel>());
        row("varnimo::widgets::GradientPanel", metaClassOf<widgets::GradientPanel>());
        row("varnimo::widgets::FramedTable", metaClassOf<widgets::FramedTable>());
        row("varnimo::widgets::HoverPanel", metaClassOf<widgets::HoverPanel>());
        row("varnimo::widgets::PaintedGroupBox", metaClassOf<widgets::PaintedGroupBox>());
        row("varnimo::widgets::LinkListWidget", metaClassOf<widgets::LinkListWidget>());
        row("varnimo::gui::KeyRoutingDialog", metaClassOf<gui::KeyRoutingDialog>());
        row("varnimo::gui::FindDialog", metaClassOf<gui::FindDialog>());
        row("varnimo::gui::AddLinkDialog", metaClassOf<gui::AddLinkDialog>());
        row("varnimo::gui::AddSectionDialog", metaClassOf<gui::AddSectionDialog>());
        row("varnimo::gui::LinkListDialog", metaClassOf<gui::LinkListDialog>());
        row("varnimo::gui::MaskDialog", metaClassOf<gui::MaskDialog>());
        row("varnimo::gui::MenuDelayDialog", metaClassOf<gui::MenuDelayDialog>());
        row("varnimo::gui::NewLinksDialog", metaClassOf<gui::NewLinksDialog>());
        row("varnimo::gui::SearchSystemsDialog", metaClassOf<gui::SearchSystemsDialog>());
        row("varnimo::gui::SplashWindow", metaClassOf<gui::SplashWindow>());
        row("varnimo::gui::TextEditorWindow", metaClassOf<gui::TextEditorWindow>());
        row("varnimo::gui::PicturePreviewBox", metaClassOf<gui::PicturePreviewBox>());
        row("varnimo::gui::BestSquare", metaClassOf<gui::BestSquare>());
        row("varnimo::gui::OptionsPage", metaClassOf<gui::OptionsPage>());
        row("varnimo::gui::SettingsWindow", metaClassOf<gui::SettingsWindow>());
        row("varnimo::gui::SectionsView", metaClassOf<gui::SectionsView>());
        row("varnimo::gui::CornerWindow", metaClassOf<gui::CornerWindow>());
        row("varnimo::gui::DatafileWatcher", metaClassOf<gui::DatafileWatcher>());
        row("varnimo::gui::MarginMenu", metaClassOf<gui::MarginMenu>());
        row("varnimo::gui::LaunchMenuSearch", metaClassOf<gui::LaunchMenuSearch>());
        row("varnimo::qtdesktop::RequestServer", metaClassOf<qtdesktop::RequestServer>());
        row("varnimo::portal::ShortcutPortal", metaClassOf<portal::ShortcutPortal>());
        row("varnimo::portal::PortalHotKeys", metaClassOf<portal::PortalHotKeys>());
    }

    void everyClassHasItsOwnMetaObject() {
        QFETCH(QString, metaClass);
        QFETCH(QString, name);
        QCOMPARE(metaClass, name);
    }

    // A plain dialog of the same name, made first, is not taken for the find dialog.
    void findChildFindsOnlyTheClassAsked() {
        // The window is the parent of both dialogs and deletes them when it goes out of scope.
        QWidget window;
        auto* plain = new QDialog(&window);
        plain->setObjectName(QStringLiteral("findDialog"));
        auto* find = new gui::FindDialog(&window);
        QCOMPARE(find->objectName(), QStringLiteral("findDialog"));
        // Both children carry this object name, so only the type in the template argument can
        // single out the right one.
        QCOMPARE(window.findChild<gui::FindDialog*>(QStringLiteral("findDialog")), find);
        QCOMPARE(window.findChildren<gui::FindDialog*>().size(), 1);
        QCOMPARE(qobject_cast<gui::FindDialog*>(plain), nullptr);
        // A FindDialog is a QDialog as well, so a search by the base class counts both.
        QCOMPARE(window.findChildren<QDialog*>().size(), 2);
    }
};

QTEST_MAIN(QtClassesTest)
#include "qt_classes_test.moc"
