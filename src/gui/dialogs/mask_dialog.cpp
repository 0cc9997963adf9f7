#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/settings_dialogs.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QDialog>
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

namespace {

// Delete in an empty text removes the chosen entry of the history.
class HistoryKeys : public QObject {
    Q_OBJECT

public:
    explicit HistoryKeys(QComboBox* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete ||
            !m_box->currentText().isEmpty())
            return QObject::eventFilter(watched, event);
        const int index = m_box->currentIndex();
        if (index >= 0) {
            m_box->removeItem(index);
            m_box->setEditText(QString());
        }
        return true;
    }

private:
    QComboBox* m_box;
};

} // namespace

settings::MaskAnswer runMaskDialog(QWidget* parent, const std::string& folder,
                                   const std::vector<std::string>& history) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("maskDialog"));
    dialog.setWindowTitle(QStringLiteral("Searching for: ") + widgets::toQString(folder));
    auto* label = new QLabel(QStringLiteral("Enter mask(s)"), &dialog);
    auto* masks = new QComboBox(&dialog);
    masks->setObjectName(QStringLiteral("masks"));
    masks->setEditable(true);
    masks->setInsertPolicy(QComboBox::NoInsert);
    QFont font = masks->font();
    font.setPointSize(10);
    masks->setFont(font);
    for (const std::string& mask : history)
        masks->addItem(widgets::toQString(mask));
    masks->setCurrentIndex(history.empty() ? -1 : 0);
    masks->lineEdit()->installEventFilter(new HistoryKeys(masks));
    label->setBuddy(masks);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(masks);
    layout->addWidget(buttons);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.resize(screen->geometry().width() / 2, dialog.sizeHint().height());
    const bool accepted = execModal(dialog) == QDialog::Accepted;
    settings::MaskAnswer answer{accepted, widgets::toUtf8(masks->currentText()), {}};
    for (int i = 0; i < masks->count(); ++i)
        answer.history.push_back(widgets::toUtf8(masks->itemText(i)));
    return answer;
}

} // namespace varnimo::gui

#include "mask_dialog.moc"
