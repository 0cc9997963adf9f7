#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace varnimo::gui {

// The modeless find dialog: a text and "Find next", searching forward only.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindDialog(QWidget* parent);

    void setText(const std::string& text);
    std::string text() const;

signals:
    // "Find next" with the text as typed.
    void findNextRequested(const std::string& text);

private:
    QLineEdit* m_text = nullptr;
};

} // namespace varnimo::gui
