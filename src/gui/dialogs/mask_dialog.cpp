/*
 * Asks for file masks in an editable combo box whose drop-down list is the history. The dialog
 * changes the history in one way, by removing entries with Delete; typed masks are reported
 * separately and not added to it. The caller gets both back through answer(), whether the dialog
 * was accepted or not.
 */
#include "gui/dialogs/mask_dialog.h"

#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/settings_dialogs.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace varnimo::gui {

MaskDialog::MaskDialog(QWidget* parent, const std::string& folder,
                       const std::vector<std::string>& history)
    : QDialog(parent) {
    setObjectName(QStringLiteral("maskDialog"));
    setWindowTitle(QStringLiteral("Searching for: ") + widgets::toQString(folder));
    auto* label = new QLabel(QStringLiteral("Enter mask(s)"), this);
    m_masks = new QComboBox(this);
    m_masks->setObjectName(QStringLiteral("masks"));
    m_masks->setEditable(true);
    // Keeps Enter from adding the typed text to the list, which would change the history that
    // answer() reports.
    m_masks->setInsertPolicy(QComboBox::NoInsert);
    QFont font = m_masks->font();
    font.setPointSize(10);
    m_masks->setFont(font);
    for (const std::string& mask : history)
        m_masks->addItem(widgets::toQString(mask));
    // The latest choice offered is the first entry; an empty history leaves no entry current and
    // the field blank.
    m_masks->setCurrentIndex(history.empty() ? -1 : 0);
    // In an editable combo box the key presses go to the inner line edit, so the filter has to sit
    // there.
    m_masks->lineEdit()->installEventFilter(this);
    label->setBuddy(m_masks);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_masks);
    layout->addWidget(buttons);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->geometry().width() / 2, sizeHint().height());
}

settings::MaskAnswer MaskDialog::answer(bool accepted) const {
    settings::MaskAnswer answer{accepted, widgets::toUtf8(m_masks->currentText()), {}};
    for (int i = 0; i < m_masks->count(); ++i)
        answer.history.push_back(widgets::toUtf8(m_masks->itemText(i)));
    return answer;
}

bool MaskDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_masks->lineEdit() || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete ||
        !m_masks->currentText().isEmpty())
        return QDialog::eventFilter(watched, event);
    // Emptying the text by hand leaves the current index alone, so it still tells which entry was
    // chosen.
    const int index = m_masks->currentIndex();
    if (index >= 0) {
        m_masks->removeItem(index);
        // Removing an entry can make the combo box show a neighbour's text; clearing it keeps the
        // field empty.
        m_masks->setEditText(QString());
    }
    return true;
}

settings::MaskAnswer runMaskDialog(QWidget* parent, const std::string& folder,
                                   const std::vector<std::string>& history) {
    MaskDialog dialog(parent, folder, history);
    const bool accepted = execModal(dialog) == QDialog::Accepted;
    // Entries deleted before a cancel are missing from the returned history too; accepted alone
    // tells the two endings apart.
    return dialog.answer(accepted);
}

} // namespace varnimo::gui
