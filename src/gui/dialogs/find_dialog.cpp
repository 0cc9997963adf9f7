/*
 * Builds a small search box that does no searching itself: it hands the typed text to whoever is
 * connected to findNextRequested. Find next closes nothing, so the dialog can stay open from one
 * search to the next, while Cancel ends it through reject.
 */
#include "gui/dialogs/find_dialog.h"

#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnimo::gui {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("findDialog"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    auto* label = new QLabel(QStringLiteral("Find what:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    label->setBuddy(m_text);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* next =
        buttons->addButton(QStringLiteral("Find next"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("findNext"));
    // Enter in the text field presses this button.
    next->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(next, &QPushButton::clicked, this, [this] { emit findNextRequested(text()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_text, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);
    // The height comes from the filled layout, so this must stay after the widgets are added.
    resize(420, sizeHint().height());
}

void FindDialog::setText(const std::string& text) {
    m_text->setText(widgets::toQString(text));
    // Selected text is replaced by the first key typed.
    m_text->selectAll();
}

std::string FindDialog::text() const {
    return widgets::toUtf8(m_text->text());
}

} // namespace varnimo::gui
