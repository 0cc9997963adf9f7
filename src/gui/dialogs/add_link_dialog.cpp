/*
 * Shows the modal window that asks for the name and address of a new link and returns both, or
 * nothing when it is cancelled. The kind number picks a row of captions, colour and address
 * beginnings, from which the constructor lays out fixed-size fields and paints the picture at the
 * left. Clicking Add and pressing Enter in a field both end in accept(), which stores the address
 * as shown. answer() combines that stored address with the name, so it is complete only after
 * acceptance.
 */
#include "core/model/link_services.h"
#include "core/model/sections.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/settings_dialogs.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <vector>

namespace varnimo::gui {

namespace {

struct LinkKindLook {
    const char* caption;
    const char* kindLabel;
    // Ready-made beginnings offered in the address field's drop-down list.
    std::vector<const char*> entries;
    QRgb colour;
    const char* kindWord; // nullptr: none
    int typeIcon;         // section type whose picture is shown; 0: none
};

// Kinds 1 to 4 map to rows 0 to 3, so 3 gives the websites row; any other number, such as 0 or 7,
// gets the neutral last row. The table is static, so the reference stays valid.
const LinkKindLook& lookOf(int kind) {
    static const std::array<LinkKindLook, 5> kLooks{{
        {"Add file", "File", {""}, qRgb(203, 254, 44), "file", 1},
        {"Add folder", "Folder", {""}, qRgb(192, 201, 228), "folder", 2},
        {"Add websites",
         "Url",
         {"http://www.", "http://www..com", "http://www..net", "http://www..de", "http://www..ru",
          "https://www."},
         qRgb(52, 134, 229),
         "websit",
         3},
        {"Add e-mail", "e-mail", {"@"}, qRgb(192, 201, 228), "e-mail", 4},
        {"Add", "Link", {""}, qRgb(192, 201, 228), nullptr, 0},
    }};
    return kind >= 1 && kind <= 4 ? kLooks[static_cast<std::size_t>(kind - 1)] : kLooks[4];
}

constexpr int kClientWidth = 450;
constexpr int kClientHeight = 130;
constexpr int kFieldLeft = 140;

// Black at the top towards the colour at the bottom, row by row; a white frame and the words.
QPixmap kindPicture(const LinkKindLook& look, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const int h = size.height();
    for (int r = 0; r < h; ++r) {
        // Integer scaling by r / h: with h = 99 a red of 203 gives 0 in row 0, 100 in row 49 and
        // 200 in row 98, just short of the full colour.
        const QRgb row = qRgb(qRed(look.colour) * r / h, qGreen(look.colour) * r / h,
                              qBlue(look.colour) * r / h);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
        std::fill(line, line + size.width(), row);
    }
    QPainter painter(&image);
    painter.setPen(Qt::white);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the given width and height,
    // so both are reduced by 1 to keep the right and bottom edges inside the image.
    painter.drawRect(0, 0, size.width() - 1, h - 1);
    QFont font = painter.font();
    font.setPointSize(11);
    painter.setFont(font);
    // drawText() takes the baseline; adding the ascent makes 15, 30 and 45 the tops of the three
    // lines.
    const int ascent = painter.fontMetrics().ascent();
    painter.drawText(15, 15 + ascent, QStringLiteral("Add name"));
    if (look.kindWord != nullptr)
        painter.drawText(15, 30 + ascent, QLatin1String(look.kindWord));
    painter.drawText(15, 45 + ascent, QStringLiteral("and link"));
    if (look.typeIcon != 0) {
        const auto type = static_cast<model::SectionType>(look.typeIcon);
        // The 32-pixel icon ends 5 pixels before the right edge: at a width of 120 it starts at x
        // = 83.
        painter.drawPixmap(
            size.width() - 32 - 5, 15,
            qtdesktop::builtInIcon(model::sectionImageIndex(type, true)).pixmap(32, 32));
    }
    // The painter has to let go of the image before it is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

class AddLinkDialog : public QDialog {
public:
    AddLinkDialog(QWidget* parent, int kind, const std::string& name, const std::string& link)
        : QDialog(parent) {
        const LinkKindLook& look = lookOf(kind);
        setObjectName(QStringLiteral("addLinkDialog"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
        setWindowTitle(QLatin1String(look.caption));
        setFixedSize(kClientWidth, kClientHeight);

        // 450 - 150 = 300: the fields start at 140 and leave 10 pixels free at the right.
        const int fieldWidth = kClientWidth - 150;
        auto* nameLabel = new QLabel(QStringLiteral("Name(not obligatory area)"), this);
        nameLabel->setGeometry(kFieldLeft, 3, fieldWidth, 16);

        m_name = new QPlainTextEdit(this);
        m_name->setObjectName(QStringLiteral("name"));
        m_name->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_name->setPlainText(widgets::toQString(name));
        // Tab moves on to the next field instead of being typed into the name.
        m_name->setTabChangesFocus(true);
        m_name->setGeometry(kFieldLeft, 20, fieldWidth, 40);

        auto* kindLabel = new QLabel(QLatin1String(look.kindLabel), this);
        kindLabel->setObjectName(QStringLiteral("kind"));
        // QRect::bottom() is the last row inside, hence the + 1. The name field covers rows 20 to
        // 59, so this label starts at 63 and the address field at 80.
        kindLabel->setGeometry(kFieldLeft, m_name->geometry().bottom() + 1 + 3, fieldWidth, 16);

        m_link = new QComboBox(this);
        m_link->setObjectName(QStringLiteral("link"));
        m_link->setEditable(true);
        for (const char* entry : look.entries)
            m_link->addItem(QLatin1String(entry));
        // Must follow the addItem() calls: the first item added to an empty combo box becomes its
        // text, and this replaces it with the given link, even an empty one.
        m_link->setEditText(widgets::toQString(link));
        m_link->setGeometry(kFieldLeft, m_name->geometry().bottom() + 1 + 20, fieldWidth - 100, 24);
        m_name->installEventFilter(this);
        m_link->installEventFilter(this);
        // The combo box and its inner line edit are both watched, so Enter is caught whichever of
        // them receives the key.
        m_link->lineEdit()->installEventFilter(this);

        auto* add = new QPushButton(QStringLiteral("Add"), this);
        add->setObjectName(QStringLiteral("add"));
        // Otherwise QDialog could make this button the default that Enter presses; Enter in the
        // fields is handled by eventFilter().
        add->setAutoDefault(false);
        add->setGeometry(m_link->geometry().right() + 1 + 10, m_link->y() - 3, 90,
                         m_link->height() + 6);
        // accept() is virtual, so the click reaches the override below and the address is stored.
        connect(add, &QPushButton::clicked, this, &QDialog::accept);

        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("picture"));
        // Works out as 120 by 99 pixels: 140 - 20 wide, and 104 - 5 high, as the address field
        // ends at row 103.
        const QSize pictureSize(kFieldLeft - 20, m_link->geometry().bottom() + 1 - 5);
        picture->setGeometry(10, 10, pictureSize.width(), pictureSize.height());
        picture->setPixmap(kindPicture(look, pictureSize));

        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect area = screen->geometry();
            // Centres on the whole primary screen; on 1920 by 1080 at the origin this gives 735,
            // 475. The size was fixed above, so width() and height() are final.
            move(area.left() + (area.width() - width()) / 2,
                 area.top() + (area.height() - height()) / 2);
        }
        m_link->setFocus();
    }

    settings::LinkAnswer answer() const {
        // The link is empty until accept() has run, so call this only after the dialog was
        // accepted.
        return {model::oneLineName(widgets::toUtf8(m_name->toPlainText())), m_acceptedLink};
    }

    void accept() override {
        // The address as shown: the combo box's own Enter would put a list entry in its place.
        m_acceptedLink = widgets::toUtf8(m_link->currentText());
        QDialog::accept();
    }

protected:
    // Enter in either field accepts the dialog as it is shown, before the field sees the key
    // (a name is one line, and the address field would complete from its list).
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The keypad's Enter carries the keypad modifier, which is masked out. Enter with
            // Shift, Ctrl or Alt is not taken here and goes on to the field.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                accept();
                // True ends the handling, so the field never sees the key.
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    QPlainTextEdit* m_name = nullptr;
    QComboBox* m_link = nullptr;
    std::string m_acceptedLink;
};

} // namespace

std::optional<settings::LinkAnswer> runAddLinkDialog(int kind, const std::string& name,
                                                     const std::string& link) {
    // Without owner: its own window, on top.
    AddLinkDialog dialog(nullptr, kind, name, link);
    // Closing the window or pressing Escape ends here, and the caller gets no answer instead of
    // empty strings.
    if (gui::execModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

} // namespace varnimo::gui
