#include "widgets/framed_table.h"
#include "widgets/gradient_panel.h"
#include "widgets/hover_panel.h"
#include "widgets/link_list_widget.h"
#include "widgets/painted_group_box.h"

#include <QImage>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

using namespace varnimo::layout;
using namespace varnimo::widgets;

namespace {

// Where the view's style puts an item's check box; the tests check that a click there
// really toggles it.
QPoint checkBoxCentre(const LinkListWidget& list, QTreeWidgetItem* item) {
    // The option is filled by hand with what the style needs to lay out a row. Without
    // HasCheckIndicator the style would reserve no room for the box, and the rectangle asked for
    // below would be empty. The row's rectangle is in viewport coordinates, so the centre can be
    // used directly as a click position on the viewport.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    option.checkState = item->checkState(0);
    option.font = list.font();
    option.fontMetrics = QFontMetrics(list.font());
    return list.style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list)
        .center();
}

// A point 60 pixels into the row, far enough right to miss the check box: the tests rely on a
// click here leaving the check state alone.
QPoint textPoint(const LinkListWidget& list, QTreeWidgetItem* item) {
    const QRect row = list.visualItemRect(item);
    return {row.left() + 60, row.center().y()};
}

// Each check click with the list that sent it.
class Fired : public QObject {
    Q_OBJECT

public:
    std::vector<QTreeWidgetItem*> items;
    std::vector<const LinkListWidget*> senders;

public slots:
    void checkClicked(QTreeWidgetItem* item) {
        senders.push_back(qobject_cast<const LinkListWidget*>(sender()));
        items.push_back(item);
    }
};

void record(LinkListWidget& list, Fired& fired) {
    QObject::connect(&list, &LinkListWidget::checkClicked, &fired, &Fired::checkClicked);
}

// One fixed format without alpha makes images of different widgets comparable with ==, which looks
// at the format as well as the pixels. grab() also paints a widget that was never shown.
QImage grabbed(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private:
    // A shown list with check boxes, three items (the second checked), drawn once.
    std::unique_ptr<LinkListWidget> shownList() {
        auto list = std::make_unique<LinkListWidget>();
        list->setHeaderHidden(true);
        list->setCheckboxes(true);
        list->addItem(QStringLiteral("first"));
        list->addItem(QStringLiteral("second"), true);
        list->addItem(QStringLiteral("third"));
        list->resize(300, 200);
        list->show();
        // QVERIFY leaves with a bare return, which does not fit a function that returns a value. A
        // list that never appeared is therefore reported as null, and each caller verifies the
        // pointer first.
        if (!QTest::qWaitForWindowExposed(list.get()))
            return nullptr;
        // Painting at once makes the list take note of the check states before a test sends its
        // first click; an update left to the event loop could come too late.
        list->repaint();
        return list;
    }

private slots:
    // With no states held yet there is nothing to compare with, so the first left click is
    // reported even though it changes nothing. A right click is not.
    void listClickBeforeAnyDrawingFires() {
        LinkListWidget list;
        list.setCheckboxes(true);
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        Fired fired;
        record(list, fired);
        // Added and clicked before the list draws them: nothing has been seen yet.
        QTreeWidgetItem* first = list.addItem(QStringLiteral("first"));
        QTreeWidgetItem* second = list.addItem(QStringLiteral("second"), true);
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, textPoint(list, first));
        QVERIFY(fired.items.empty());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, textPoint(list, first));
        // The box is still unchecked, so the one call came from the missing states and not from a
        // toggle.
        QCOMPARE(first->checkState(0), Qt::Unchecked);
        QCOMPARE(fired.items.size(), std::size_t{1});
        QCOMPARE(fired.items[0], first);
        QCOMPARE(fired.senders[0], &list);
        // Now the states are held: clicks that change nothing stay quiet.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, textPoint(list, second));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, textPoint(list, first));
        QCOMPARE(fired.items.size(), std::size_t{1});
    }

    void listCheckBoxClickFiresOnlyOnChange() {
        auto list = shownList();
        QVERIFY(list);
        Fired fired;
        record(*list, fired);
        QTreeWidgetItem* third = list->topLevelItem(2);

        // The row is selected but its box stays as it was, so nothing is reported.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textPoint(*list, third));
        QVERIFY(fired.items.empty());

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxCentre(*list, third));
        QCOMPARE(third->checkState(0), Qt::Checked);
        QCOMPARE(fired.items, std::vector<QTreeWidgetItem*>{third});

        // The reported click must also renew the held state to checked. If unchecked were still
        // held, this click on the text would count as a change.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textPoint(*list, third));
        QCOMPARE(fired.items.size(), std::size_t{1});

        // The second item starts checked, so this covers the other direction: clearing a box is a
        // change as well.
        QTreeWidgetItem* second = list->topLevelItem(1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxCentre(*list, second));
        QCOMPARE(second->checkState(0), Qt::Unchecked);
        QCOMPARE(fired.items, (std::vector<QTreeWidgetItem*>{third, second}));

        // A click below the last item reaches no item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(100, 190));
        QCOMPARE(fired.items.size(), std::size_t{2});
    }

    // The comparison is with the states last seen, not with the state before the click.
    void listReportsAStateTheProgramChangedOnTheNextClick() {
        auto list = shownList();
        QVERIFY(list);
        Fired fired;
        record(*list, fired);
        QTreeWidgetItem* first = list->topLevelItem(0);
        first->setCheckState(0, Qt::Checked);
        // Drawing again must not renew the held states. The list still holds unchecked for the
        // first item while the item is checked, so a click on its text reports the difference; the
        // click after that finds both equal and stays quiet.
        list->repaint();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textPoint(*list, first));
        QCOMPARE(fired.items, std::vector<QTreeWidgetItem*>{first});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textPoint(*list, first));
        QCOMPARE(fired.items.size(), std::size_t{1});
    }

    // Items added after the states were taken have no entry and count as unchecked.
    void listItemsAddedSinceTheSnapshotCountAsUnchecked() {
        auto list = shownList();
        QVERIFY(list);
        Fired fired;
        record(*list, fired);
        QTreeWidgetItem* plain = list->addItem(QStringLiteral("plain"));
        QTreeWidgetItem* ticked = list->addItem(QStringLiteral("ticked"), true);
        // The plain item is unchecked and counts as unchecked, so there is no difference. This
        // quiet click must not take the states anew either: the ticked item would then be held as
        // checked, and the next click would report nothing.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textPoint(*list, plain));
        QVERIFY(fired.items.empty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textPoint(*list, ticked));
        QCOMPARE(fired.items, std::vector<QTreeWidgetItem*>{ticked});
    }

    // Space does not go by the held states as a click does: each press with a selected item is
    // reported, and without a selection none is.
    void listSpaceFiresForTheSelectedItemEveryTime() {
        auto list = shownList();
        QVERIFY(list);
        Fired fired;
        record(*list, fired);
        QTreeWidgetItem* first = list->topLevelItem(0);
        list->setFocus();
        list->clearSelection();
        QTest::keyClick(list.get(), Qt::Key_Space);
        QVERIFY(fired.items.empty());

        list->setCurrentItem(first);
        QVERIFY(first->isSelected());
        const Qt::CheckState before = first->checkState(0);
        // Three presses, an odd number, so the box must end up different from where it began:
        // unchecked, checked, unchecked, checked. Two or four would bring it back and hide a
        // missing toggle.
        for (int i = 1; i <= 3; ++i) {
            QTest::keyClick(list.get(), Qt::Key_Space);
            QCOMPARE(fired.items.size(), std::size_t(i));
            QCOMPARE(fired.items.back(), first);
        }
        // The base handling toggled the box each time.
        QVERIFY(first->checkState(0) != before);
        QTest::keyClick(list.get(), Qt::Key_A);
        QCOMPARE(fired.items.size(), std::size_t{3});
    }

    // Without check boxes an item has no check state at all, as the invalid role data shows, so
    // Space can toggle nothing. The handler is still called, once for each press and with the same
    // item.
    void listWithoutCheckBoxesStillFiresOnSpace() {
        LinkListWidget list;
        QTreeWidgetItem* item = list.addItem(QStringLiteral("link"));
        QVERIFY(!item->data(0, Qt::CheckStateRole).isValid());
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        Fired fired;
        record(list, fired);
        list.setCurrentItem(item);
        QTest::keyClick(&list, Qt::Key_Space);
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(fired.items, (std::vector<QTreeWidgetItem*>{item, item}));
    }

    void listReceiverMayEmptyTheList() {
        auto list = shownList();
        QVERIFY(list);
        list->lines() = {{"a", 1}, {"b", 2}, {"c", 3}};
        int calls = 0;
        LinkListWidget* sender = list.get();
        QObject::connect(sender, &LinkListWidget::checkClicked, sender, [&calls, sender] {
            ++calls;
            sender->clear();
            sender->lines().clear();
        });
        QTreeWidgetItem* third = list->topLevelItem(2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxCentre(*list, third));
        QCOMPARE(calls, 1);
        QCOMPARE(list->topLevelItemCount(), 0);
        // An empty list fires nothing, whatever is clicked.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(50, 10));
        QTest::keyClick(list.get(), Qt::Key_Space);
        QCOMPARE(calls, 1);
    }

    void gradientOffPaintsAsAPlainPanel() {
        Panel plain;
        GradientPanel panel;
        // Both widgets get the same settings through the base class; the cast gives the two
        // pointers one type for the braces. Only the alignment is set apart, as the gradient panel
        // has its own setter for it, and alignment() must read that value back.
        for (Panel* p : {&plain, static_cast<Panel*>(&panel)}) {
            p->resize(140, 40);
            p->setColor(QColor(40, 160, 90));
            p->setFontColor(Qt::yellow);
            p->setCaption(QStringLiteral("Caption"));
        }
        plain.setAlignment(TextAlignment::Left);
        panel.setCaptionAlignment(TextAlignment::Left);
        QCOMPARE(panel.alignment(), TextAlignment::Left);
        QCOMPARE(grabbed(panel), grabbed(plain));

        panel.setGradient(true);
        QVERIFY(grabbed(panel) != grabbed(plain));
        panel.setGradient(false);
        // A style chosen while the gradient is off must leave no trace, and switching the gradient
        // off must bring back exactly the plain picture.
        panel.setGradientStyle(GradientStyle::Vertical);
        QCOMPARE(grabbed(panel), grabbed(plain));
    }

    // Compares all 600 pixels of a 30 by 20 panel with gradientPixel for each listed style, None
    // included, though the gradient is switched on. The colour and size passed to gradientPixel
    // must match those set on the panel.
    void gradientStylesPaintTheComputedColours() {
        GradientPanel panel;
        panel.resize(30, 20);
        panel.setColor(QColor(200, 100, 50));
        panel.setGradient(true);
        for (auto style :
             {GradientStyle::Vertical, GradientStyle::Horizontal, GradientStyle::LineTop,
              GradientStyle::LineTopAlt, GradientStyle::None}) {
            panel.setGradientStyle(style);
            const QImage image = grabbed(panel);
            QCOMPARE(image.size(), QSize(30, 20));
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x) {
                    const Rgb want = gradientPixel(style, {200, 100, 50}, x, y, 30, 20);
                    const QRgb got = image.pixel(x, y);
                    QVERIFY2(qRed(got) == want.red && qGreen(got) == want.green &&
                                 qBlue(got) == want.blue,
                             qPrintable(QStringLiteral("style %1 at %2,%3")
                                            .arg(static_cast<int>(style))
                                            .arg(x)
                                            .arg(y)));
                }
        }
    }

    void gradientCaptionSitsWhereItsAlignmentSays() {
        GradientPanel panel;
        panel.resize(200, 30);
        panel.setColor(QColor(200, 100, 50));
        panel.setGradientStyle(GradientStyle::Vertical);
        panel.setGradient(true);
        // The same panel without a caption is the baseline: a pixel that differs from it later
        // belongs to the text.
        const QImage bare = grabbed(panel);
        panel.setCaption(QStringLiteral("MW"));
        panel.setFontColor(Qt::white);
        const QFontMetrics metrics(panel.font());
        const int width = metrics.horizontalAdvance(QStringLiteral("MW"));
        // The text is centred in whole pixels. With a font height of 15, top is 15 - 7 = 8 and the
        // text may fill rows 8 to 22.
        const int top = 30 / 2 - metrics.height() / 2;
        // Each alignment is paired with the column its text starts in. For a text 24 pixels wide
        // these are 0, 176 and 88. The check below allows one more column on either side, for
        // glyphs that reach slightly past their advance width.
        for (auto [alignment, left] :
             {std::pair{TextAlignment::Left, 0}, std::pair{TextAlignment::Right, 200 - width},
              std::pair{TextAlignment::Center, (200 - width) / 2}}) {
            panel.setCaptionAlignment(alignment);
            const QImage image = grabbed(panel);
            int changed = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 200; ++x) {
                    if (image.pixel(x, y) == bare.pixel(x, y))
                        continue;
                    ++changed;
                    QVERIFY2(x >= left - 1 && x <= left + width && y >= top &&
                                 y < top + metrics.height(),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            // Without this, a caption that was not drawn at all would pass, as the loop would find
            // no pixel to check.
            QVERIFY(changed > 0);
        }
    }

    void tableHeaderDefaults() {
        FramedTable table;
        // The header is read directly while the table's setters are called, which shows that they
        // pass their values on to the child panel and keep no copy of their own that could differ.
        const GradientPanel& header = table.header();
        QCOMPARE(table.headerHeight(), std::int16_t{20});
        QCOMPARE(table.headerColor(), QColor(0, 0, 128));
        QCOMPARE(table.headerFontColor(), table.palette().color(QPalette::Base));
        QCOMPARE(table.headerCaptionAlignment(), TextAlignment::Center);
        QCOMPARE(header.bevelOuter(), BevelCut::None);
        QCOMPARE(header.parentWidget(), &table);
        QCOMPARE(table.borderWidth(), FrameWidth::None);
        QCOMPARE(table.borderColor(), QColor(Qt::black));

        table.setHeaderCaption(QStringLiteral("Main"));
        table.setHeaderGradient(true);
        table.setHeaderGradientStyle(GradientStyle::LineTop);
        table.setHeaderCaptionAlignment(TextAlignment::Right);
        QCOMPARE(header.caption(), QStringLiteral("Main"));
        QVERIFY(header.gradient());
        QCOMPARE(header.gradientStyle(), GradientStyle::LineTop);
        QCOMPARE(header.alignment(), TextAlignment::Right);
    }

    void tableWithoutFrameKeepsTheHeaderTopLeftAndDrawsNoFrame() {
        FramedTable table;
        table.setColor(Qt::white);
        // A red border colour makes a frame drawn by mistake visible, since the default black
        // could be taken for something else.
        table.setBorderColor(Qt::red);
        table.resize(200, 100);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(table.header().geometry(), QRect(0, 0, 200, 20));
        table.resize(300, 150);
        QCOMPARE(table.header().geometry(), QRect(0, 0, 300, 20));

        // The area below the header, from row 20 down, is compared with a plain Panel of the same
        // size and colour. Whatever edge a plain Panel paints is thus accepted, which a check for
        // solid white would not do.
        Panel plain;
        plain.setColor(Qt::white);
        plain.resize(300, 150);
        const QImage image = grabbed(table);
        const QImage panel = grabbed(plain);
        for (int y = 20; y < 150; ++y)
            for (int x = 0; x < 300; ++x)
                QVERIFY2(image.pixel(x, y) == panel.pixel(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        QCOMPARE(QColor(image.pixel(150, 10)), QColor(0, 0, 128));
    }

    void tableNormalFrame() {
        FramedTable table;
        table.setColor(Qt::white);
        table.setBorderColor(Qt::red);
        table.setBorderWidth(FrameWidth::Normal);
        QCOMPARE(table.borderWidth(), FrameWidth::Normal);
        table.resize(200, 100);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The frame takes three pixels on each side, so the header starts at 3,3 and is 200 - 6 =
        // 194 wide; at a width of 260 it is 254.
        QCOMPARE(table.header().geometry(), QRect(3, 3, 194, 20));
        table.resize(260, 120);
        QCOMPARE(table.header().geometry(), QRect(3, 3, 254, 20));

        const QImage image = grabbed(table);
        const QColor red(Qt::red);
        const QColor white(Qt::white);
        // Frame: three pixels along every edge.
        for (int x : {0, 1, 2, 257, 258, 259})
            QCOMPARE(QColor(image.pixel(x, 60)), red);
        for (int y : {0, 2, 117, 119})
            QCOMPARE(QColor(image.pixel(130, y)), red);
        QCOMPARE(QColor(image.pixel(3, 60)), white);
        QCOMPARE(QColor(image.pixel(256, 60)), white);
        QCOMPARE(QColor(image.pixel(130, 116)), white);
        // Header inside the frame, separator centred one pixel below its bottom edge.
        QCOMPARE(QColor(image.pixel(130, 3)), QColor(0, 0, 128));
        QCOMPARE(QColor(image.pixel(130, 22)), QColor(0, 0, 128));
        // The header fills rows 3 to 22. The separator is centred on row 3 + 20 + 1 = 24 and,
        // being three pixels thick, covers rows 23 to 25.
        for (int y : {23, 24, 25})
            QCOMPARE(QColor(image.pixel(130, y)), red);
        QCOMPARE(QColor(image.pixel(130, 26)), white);

        table.setHeaderHeight(30);
        QCOMPARE(table.headerHeight(), std::int16_t{30});
        // A new height moves the separator along: the header now ends at row 32, the separator's
        // centre is row 34 and row 36 is body again.
        QCOMPARE(table.header().geometry(), QRect(3, 3, 254, 30));
        const QImage taller = grabbed(table);
        QCOMPARE(QColor(taller.pixel(130, 34)), red);
        QCOMPARE(QColor(taller.pixel(130, 36)), white);

        table.setBorderWidth(FrameWidth::Small);
        QCOMPARE(table.borderWidth(), FrameWidth::Small);
        // The small frame moves the header in by one pixel only, yet beside the body column 1 is
        // still red and column 2 is not. The header ends at row 30, so the separator shows in row
        // 31 and row 32 is white.
        QCOMPARE(table.header().geometry(), QRect(1, 1, 258, 30));
        const QImage small = grabbed(table);
        QCOMPARE(QColor(small.pixel(1, 60)), red);
        QCOMPARE(QColor(small.pixel(2, 60)), white);
        QCOMPARE(QColor(small.pixel(130, 31)), red);
        QCOMPARE(QColor(small.pixel(130, 32)), white);
    }

    void groupBoxLineStyle() {
        PaintedGroupBox box(QStringLiteral("Title"));
        box.setDrawStyle(DrawStyle::Line);
        box.setLineColor(Qt::red);
        box.setCaptionColor(Qt::blue);
        // A white, filled background and a blue caption keep red for the line alone, so each pixel
        // test below has one meaning.
        QPalette palette = box.palette();
        palette.setColor(QPalette::Window, Qt::white);
        box.setPalette(palette);
        box.setAutoFillBackground(true);
        box.resize(200, 60);
        const QFontMetrics metrics(box.font());
        const int top = metrics.height() / 2 - 1;
        const int captionWidth = metrics.horizontalAdvance(QStringLiteral("Title"));
        const QColor red(Qt::red);

        const QImage image = grabbed(box);
        // The line runs at half the font height, up to column 31. The caption starts at column 32
        // and the line goes on behind it to the right edge.
        QCOMPARE(QColor(image.pixel(3, top)), red);
        QCOMPARE(QColor(image.pixel(31, top)), red);
        QVERIFY(QColor(image.pixel(32, top)) != red);
        QVERIFY(QColor(image.pixel(32 + captionWidth - 1, top)) != red);
        QCOMPARE(QColor(image.pixel(32 + captionWidth + 1, top)), red);
        QCOMPARE(QColor(image.pixel(199, top)), red);
        // The left end turns down in a slant, one column left for each row, from 3,top to 0,top +
        // 3. The corner itself stays empty, and in this style there is no side or bottom line.
        QCOMPARE(QColor(image.pixel(2, top + 1)), red);
        QCOMPARE(QColor(image.pixel(1, top + 2)), red);
        QCOMPARE(QColor(image.pixel(0, top + 3)), red);
        QVERIFY(QColor(image.pixel(0, top)) != red);
        QVERIFY(QColor(image.pixel(0, 40)) != red);
        QVERIFY(QColor(image.pixel(100, 59)) != red);

        // The frame style adds the sides and the bottom, and its caption starts at column 8
        // instead of 32.
        box.setDrawStyle(DrawStyle::Frame);
        const QImage frame = grabbed(box);
        QCOMPARE(QColor(frame.pixel(0, 40)), red);
        QCOMPARE(QColor(frame.pixel(199, 40)), red);
        QCOMPARE(QColor(frame.pixel(100, 59)), red);
        QCOMPARE(QColor(frame.pixel(7, top)), red);
        QVERIFY(QColor(frame.pixel(8, top)) != red);

        box.setLayoutDirection(Qt::RightToLeft);
        const QImage rtl = grabbed(box);
        // From right to left the caption keeps its 8 pixels of distance, now from the right edge:
        // a caption 30 wide starts at 200 - 30 - 8 = 162.
        const int left = 200 - captionWidth - 8;
        QCOMPARE(QColor(rtl.pixel(left - 1, top)), red);
        QVERIFY(QColor(rtl.pixel(left, top)) != red);
        QCOMPARE(QColor(rtl.pixel(left + captionWidth + 1, top)), red);
    }

    void panelReportsEnterAndLeave() {
        QWidget window;
        window.resize(200, 100);
        auto* panel = new HoverPanel(&window);
        panel->setGeometry(50, 25, 100, 50);
        std::vector<std::pair<QString, HoverPanel*>> events;
        QSignalSpy entered(panel, &HoverPanel::mouseEntered);
        QSignalSpy left(panel, &HoverPanel::mouseLeft);
        QObject::connect(panel, &HoverPanel::mouseEntered, panel,
                         [&events, panel] { events.emplace_back(QStringLiteral("enter"), panel); });
        QObject::connect(panel, &HoverPanel::mouseLeft, panel,
                         [&events, panel] { events.emplace_back(QStringLiteral("leave"), panel); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(&window, QPoint(10, 10));
        QVERIFY(events.empty());
        QTest::mouseMove(&window, QPoint(100, 50));
        QTRY_COMPARE(events.size(), std::size_t{1});
        QTest::mouseMove(&window, QPoint(120, 60));
        QTest::mouseMove(&window, QPoint(190, 90));
        QTRY_COMPARE(events.size(), std::size_t{2});
        QCOMPARE(events[0].first, QStringLiteral("enter"));
        QCOMPARE(events[0].second, panel);
        QCOMPARE(events[1].first, QStringLiteral("leave"));
        QCOMPARE(events[1].second, panel);
        // Sent by the panel itself, once each.
        QCOMPARE(entered.count(), 1);
        QCOMPARE(left.count(), 1);
    }
};

// Supplies main with a QApplication and runs the private slots; shownList is no slot and so is not
// taken for a test. The moc file is included because the Q_OBJECT class is declared in a source
// file.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
