/*
 * Shows the program's messages, questions and input forms as Qt windows. Callers pass and receive
 * byte strings in the local 8-bit encoding; q and s convert at the border, and messageText also
 * adapts the line breaks. The questions and forms run a modal exec and write to the caller's
 * variables after acceptance, so a cancelled form leaves them as they were. The wait and progress
 * windows are instead returned as objects that stay on screen while the caller keeps them.
 */
#include "common/qt_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace varnimo::common {

namespace {

// Goes through c_str, so text after an embedded zero byte is dropped.
QString q(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }
std::string s(const QString& q) { return q.toLocal8Bit().toStdString(); }

// Message texts break lines with LF CR; Qt wants plain LF.
QString messageText(const std::string& text) {
    // "a\n\rb" becomes "a\nb", while a lone LF passes unchanged.
    QString t = q(text);
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return t;
}

// Shared by ShowError and ShowNotice, which differ in the beep before it. The box has a single
// button, so its result is not looked at.
void informationBox(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), messageText(text),
                    QMessageBox::Cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

// The window lives as long as this object: destroying it takes the window off the screen, so the
// caller must hold on to it during the work.
class QtWaitWindow : public WaitWindow {
public:
    explicit QtWaitWindow(const std::string& text) {
        m_window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(15, 15, 15, 15);
        layout->addWidget(new QLabel(messageText(text)));
        m_window.adjustSize();
        m_window.show();
        // Lets Qt handle the pending show and paint events now, because the caller may go straight
        // into long work without returning to the event loop.
        QApplication::processEvents();
    }

private:
    QWidget m_window;
};

// Closing the window asks for a stop; the search looks at the flag between entries.
class QtSearchProgress : public SearchProgress {
public:
    explicit QtSearchProgress(const std::string& caption) {
        m_window.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
        m_window.setWindowTitle(q(caption));
        m_window.setFixedSize(400, 70);
        auto* layout = new QVBoxLayout(&m_window);
        m_label = new QLabel;
        layout->addWidget(m_label);
        // The filter sees the close event before the window does and records it in the flag that
        // stopRequested reads.
        m_window.installEventFilter(&m_closeWatch);
        m_window.show();
    }
    void setCaption(const std::string& caption) override { m_window.setWindowTitle(q(caption)); }
    // This changes the label but runs no event loop. Repainting, and noticing a close, depend on
    // Qt events being processed elsewhere during the search.
    void setFolder(const std::string& folder) override { m_label->setText(q(folder)); }
    // Once closed is set it stays set, so a stop request cannot be lost between two looks at it.
    bool stopRequested() override { return m_closeWatch.closed || !m_window.isVisible(); }

private:
    struct CloseWatch : QObject {
        bool closed = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close)
                closed = true;
            // False passes the event on, so the window still closes in the normal way.
            return false;
        }
    };
    QWidget m_window;
    QLabel* m_label = nullptr;
    CloseWatch m_closeWatch;
};

// The index is the bit number in AskWithButtons' buttonSet, and index + 1 is the answer returned.
// Reordering the captions would change what the callers' bits and answers mean.
const char* const kButtonCaptions[] = {"OK",  "Cancel",    "Yes", "YesToAll", "Save", "SaveToAll",
                                       "Add", "Rewrite", "No",  "NoToAll",  "Help"};

} // namespace

void QtDialogs::ShowError(const std::string& text) {
    m_beeper.beep(platform::BeepKind::Error);
    informationBox(text);
}

void QtDialogs::ShowNotice(const std::string& text) {
    m_beeper.beep(platform::BeepKind::Question);
    informationBox(text);
}

void QtDialogs::ShowErrorAt(const std::string& text, int x, int y) {
    m_beeper.beep(platform::BeepKind::Error);
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                    messageText(text), QMessageBox::Ok);
    // The position is set before exec, which shows the box and does not return until it is
    // dismissed.
    box.move(x, y);
    box.exec();
}

bool QtDialogs::InputTwoValues(const std::string& caption, const std::string& label1,
                               const std::string& label2, std::string& value1,
                               std::string& value2) {
    QDialog dialog;
    dialog.setWindowTitle(q(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit1 = new QLineEdit(q(value1));
    auto* edit2 = new QLineEdit(q(value2));
    // The limit counts characters, not bytes. Qt also cuts a longer initial text to it, so
    // accepting the form returns the shortened text.
    edit1->setMaxLength(500);
    edit2->setMaxLength(500);
    edit2->selectAll();
    layout->addWidget(new QLabel(q(label1)));
    layout->addWidget(edit1);
    layout->addWidget(new QLabel(q(label2)));
    layout->addWidget(edit2);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(box);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value1 = s(edit1->text());
    value2 = s(edit2->text());
    return true;
}

// Text that is not a whole number starts at the minimum, and the spin box pulls a number outside
// the range to its nearest end. With a range of 1 to 50, "abc" starts at 1 and "70" at 50.
bool QtDialogs::InputNumber(const std::string& caption, const std::string& label,
                            const std::string& initialText, int minimum, int maximum,
                            std::uint16_t& value) {
    QDialog dialog;
    dialog.setWindowTitle(q(caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(q(label)));
    auto* row = new QHBoxLayout;
    auto* spin = new QSpinBox;
    spin->setRange(minimum, maximum);
    bool ok = false;
    const int initial = q(initialText).trimmed().toInt(&ok);
    spin->setValue(ok ? initial : minimum);
    auto* okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setDefault(true);
    QObject::connect(okButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(spin);
    row->addWidget(okButton);
    layout->addLayout(row);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The result is narrowed to 16 bits, so minimum and maximum must lie within 0 to 65535 for the
    // value to arrive unchanged.
    value = static_cast<std::uint16_t>(spin->value());
    return true;
}

bool QtDialogs::ChooseFromList(const std::string& caption, const std::string& label,
                               TComboBoxResult& result, ComboStyle style) {
    QDialog dialog;
    dialog.setWindowTitle(q(caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(q(label)));
    auto* row = new QHBoxLayout;
    auto* combo = new QComboBox;
    // Every style except DropDownList lets the user type a text that is not in the list.
    combo->setEditable(style != ComboStyle::DropDownList);
    for (const std::string& item : result.Items)
        combo->addItem(q(item));
    combo->setCurrentIndex(result.ItemIndex);
    auto* okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setDefault(true);
    QObject::connect(okButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(combo, 1);
    row->addWidget(okButton);
    layout->addLayout(row);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result.Text = s(combo->currentText());
    // The index is looked up from the text, since typed text need not match the selected item. It
    // is -1 when no item matches.
    result.ItemIndex = static_cast<std::int16_t>(combo->findText(combo->currentText()));
    // The items are read back because an editable Qt combo box can add typed text to its own list
    // when Return is pressed.
    result.Items.clear();
    for (int i = 0; i < combo->count(); ++i)
        result.Items.push_back(s(combo->itemText(i)));
    return true;
}

// The picture number is ignored; the window shows the text alone.
std::unique_ptr<WaitWindow> QtDialogs::ShowWaitWindow(int, const std::string& text) {
    return std::make_unique<QtWaitWindow>(text);
}

// The picture and its size are ignored. Each set bit of buttonSet from 0 to 10 adds a button, in
// bit order: a set of 5 has bits 0 and 2, so it shows OK and Yes, which answer 1 and 3.
int QtDialogs::AskWithButtons(const std::string& caption, const std::string& text, int, int,
                              int, std::uint16_t buttonSet) {
    QDialog dialog;
    dialog.setWindowTitle(q(caption));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(messageText(text)));
    auto* row = new QHBoxLayout;
    int answer = answers::Cancel; // the close box counts as Cancel
    for (int bit = 0; bit < 11; ++bit) {
        if ((buttonSet & (1u << bit)) == 0)
            continue;
        auto* button = new QPushButton(QString::fromLatin1(kButtonCaptions[bit]));
        // The answer is kept in a local variable because closing the dialog another way runs no
        // click handler and must leave the preset value. The references stay valid, as both locals
        // outlive exec.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, bit] {
            answer = bit + 1;
            dialog.done(bit + 1);
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
    dialog.exec();
    return answer >= 1 && answer <= 11 ? answer : answers::None;
}

bool QtDialogs::InputBox(const std::string& caption, const std::string& label,
                         std::string& value) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(nullptr, q(caption), q(label), QLineEdit::Normal, q(value), &ok);
    // An accepted empty text is stored like any other; ok, not the text, tells it from a cancelled
    // box.
    if (ok)
        value = s(text);
    return ok;
}

bool QtDialogs::AskOkCancel(BoxKind kind, const std::string& text) {
    QMessageBox box(kind == BoxKind::Warning ? QMessageBox::Warning : QMessageBox::Question,
                    kind == BoxKind::Warning ? QStringLiteral("Warning")
                                             : QStringLiteral("Confirm"),
                    messageText(text), QMessageBox::Ok | QMessageBox::Cancel);
    // Dismissing the box with Escape counts as Cancel and gives false.
    return box.exec() == QMessageBox::Ok;
}

std::unique_ptr<SearchProgress> QtDialogs::ShowSearchProgress(const std::string& caption) {
    return std::make_unique<QtSearchProgress>(caption);
}

} // namespace varnimo::common
