/*
 * Asks for the name and type of a new section in one step: choosing one of four types, by button
 * or by Ctrl with a digit, also accepts the dialog. Keys from the name field are routed to
 * handleKey(), which deals with Enter, Escape and the digits before the field does. Both ways of
 * choosing end in choose(), which stores the type and closes. The calling function returns an
 * answer only if a type was chosen and the trimmed name is not empty.
 */
#include "core/model/link_services.h"
#include "core/text/text_case.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/key_routing_dialog.h"
#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/settings_dialogs.h"
#include "widgets/qt_text.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <array>

namespace varnimo::gui {

namespace {

struct TypeButton {
    model::SectionType type;
    const char* name;
    const char* hint;
};

// The order matters twice: it is the order of the buttons from left to right, and Ctrl+1 to Ctrl+4
// index this table.
constexpr std::array<TypeButton, 4> kTypeButtons{{
    {model::SectionType::Files, "files", "Add sections /Files/"},
    {model::SectionType::Folder, "folder", "Add sections /Folder/"},
    {model::SectionType::Websites, "websites", "Add sections /Websites/"},
    {model::SectionType::Email, "e-mail", "Add sections /E-Mail/"},
}};

constexpr int kButtonWidth = 45;
constexpr int kButtonHeight = 35;
constexpr int kButtonGap = 15;
constexpr int kMargin = 10;

class AddSectionDialog : public KeyRoutingDialog {
public:
    AddSectionDialog(QWidget* parent, const std::string& proposed) : KeyRoutingDialog(parent) {
        setObjectName(QStringLiteral("addSectionDialog"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
        setWindowTitle(QStringLiteral("New section(name/type)"));

        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("name"));
        QFont font = m_edit->font();
        font.setPointSize(10);
        m_edit->setFont(font);
        m_edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(dark); }"));
        m_edit->setMaxLength(static_cast<int>(model::kMaxSectionName));
        m_edit->setText(widgets::toQString(proposed));
        // The height comes from sizeHint(), so the font and the style sheet have to be set before
        // this line.
        m_edit->setGeometry(kMargin, kMargin, 224, m_edit->sizeHint().height());
        routeKeysOf(m_edit);

        // The buttons start at x = 15, 75, 135 and 195, in steps of 45 + 15, and the last one ends
        // 240 pixels from the left.
        int left = m_edit->x() + 5;
        const int top = m_edit->geometry().bottom() + 1 + 3;
        for (const TypeButton& spec : kTypeButtons) {
            auto* button = new QToolButton(this);
            button->setObjectName(QLatin1String(spec.name));
            button->setToolTip(QLatin1String(spec.hint));
            button->setAutoRaise(true);
            // Keys stay with the name field.
            button->setFocusPolicy(Qt::NoFocus);
            button->setIcon(qtdesktop::builtInIcon(model::sectionImageIndex(spec.type, true)));
            button->setIconSize(QSize(32, 32));
            button->setGeometry(left, top, kButtonWidth, kButtonHeight);
            // Copied for the handler, which runs long after the loop variable is gone.
            const model::SectionType type = spec.type;
            connect(button, &QToolButton::clicked, this, [this, type] { choose(type); });
            left += kButtonWidth + kButtonGap;
        }

        // The window is fitted around its children because the edit's height depends on the font.
        // The last button ends at 240, so with the margin the width is 250.
        const QRect content = childrenRect();
        setFixedSize(content.right() + 1 + kMargin, content.bottom() + 1 + kMargin);
        // Opens centred on the parent's screen, or on the primary one without a parent.
        QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect area = screen->geometry();
            move(area.left() + (area.width() - width()) / 2,
                 area.top() + (area.height() - height()) / 2);
        }
    }

    std::optional<model::SectionType> chosen() const { return m_chosen; }
    std::string name() const { return model::oneLineName(widgets::toUtf8(m_edit->text())); }

protected:
private:
    // True when the key is used up here.
    bool handleKey(const QKeyEvent& event) override {
        const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is used up without effect: a section needs a type, which Enter does not
            // choose, so the dialog stays open.
            return true;
        case Qt::Key_Escape:
            // Plain Escape cancels; Ctrl+Escape is swallowed and does nothing.
            if (!ctrl)
                reject();
            return true;
        case Qt::Key_1:
        case Qt::Key_2:
        case Qt::Key_3:
        case Qt::Key_4:
            // The keypad sends the same key codes with the keypad modifier.
            if (!ctrl)
                return false;
            // The key codes are consecutive, so Ctrl+3 gives index 2, the websites type. Without
            // Ctrl the digit was left to the name field above.
            choose(kTypeButtons[static_cast<std::size_t>(event.key() - Qt::Key_1)].type);
            return true;
        default:
            return false;
        }
    }

    void choose(model::SectionType type) {
        // Stored before accept(), so the type is there once the modal loop returns.
        m_chosen = type;
        accept();
    }

    QLineEdit* m_edit = nullptr;
    // Stays empty until a type is chosen, which tells a real choice from any other way of closing.
    std::optional<model::SectionType> m_chosen;
};

} // namespace

std::optional<settings::NewSectionAnswer> runAddSectionDialog(QWidget* parent,
                                                              const std::string& proposed) {
    AddSectionDialog dialog(parent, proposed);
    // Checking chosen() here also makes the dereference in the return statement valid.
    if (gui::execModal(dialog) != QDialog::Accepted || !dialog.chosen())
        return std::nullopt;
    std::string name = text::trim(dialog.name());
    // A name of nothing but blanks counts as a cancel, even though a type was chosen.
    if (name.empty())
        return std::nullopt;
    return settings::NewSectionAnswer{std::move(name), *dialog.chosen()};
}

} // namespace varnimo::gui
