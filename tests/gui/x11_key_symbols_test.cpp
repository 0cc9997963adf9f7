#include "desktop/x11/x11_hot_keys.h"

#include <QtTest>
#include <X11/keysym.h>
#include <xcb/xproto.h>

using namespace varnimo;
using platform::Key;
using platform::Modifiers;

// The grabs' keysyms and modifier masks against the X headers' own numbers.
class X11KeySymbolsTest : public QObject {
    Q_OBJECT
private slots:
    void everyKeyHasItsKeySym_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<quint32>("keysym");
        const auto row = [](const char* name, Key key, quint32 keysym) {
            QTest::newRow(name) << static_cast<int>(key) << keysym;
        };
        row("Tab", Key::Tab, XK_Tab);
        row("Return", Key::Return, XK_Return);
        row("Escape", Key::Escape, XK_Escape);
        row("Space", Key::Space, XK_space);
        row("End", Key::End, XK_End);
        row("Home", Key::Home, XK_Home);
        row("Left", Key::Left, XK_Left);
        row("Up", Key::Up, XK_Up);
        row("Right", Key::Right, XK_Right);
        row("Down", Key::Down, XK_Down);
        row("Insert", Key::Insert, XK_Insert);
        row("Delete", Key::Delete, XK_Delete);
        row("Minus", Key::Minus, XK_minus);
        row("KeypadMinus", Key::KeypadMinus, XK_KP_Subtract);
        row("F1", Key::F1, XK_F1);
        row("F9", Key::F9, XK_F9);
        row("F12", Key::F12, XK_F12);
        row("A", Key::A, XK_a);
        row("Q", Key::Q, XK_q);
        row("Z", Key::Z, XK_z);
        row("0", Key::Digit0, XK_0);
        row("9", Key::Digit9, XK_9);
        row("None", Key::None, 0);
    }
    void everyKeyHasItsKeySym() {
        QFETCH(int, key);
        QFETCH(quint32, keysym);
        QCOMPARE(x11::keySymOf(static_cast<Key>(key)), keysym);
    }

    void modifiersBecomeTheCoreMasks() {
        QCOMPARE(x11::modifierMask(Modifiers::None), std::uint16_t{0});
        QCOMPARE(x11::modifierMask(Modifiers::Control), std::uint16_t{XCB_MOD_MASK_CONTROL});
        QCOMPARE(x11::modifierMask(Modifiers::Shift | Modifiers::Alt),
                 std::uint16_t{XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_1});
        QCOMPARE(x11::modifierMask(Modifiers::Super), std::uint16_t{XCB_MOD_MASK_4});
    }
};

QTEST_GUILESS_MAIN(X11KeySymbolsTest)
#include "x11_key_symbols_test.moc"
