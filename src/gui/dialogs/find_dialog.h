#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

namespace varnimo::gui {

// The modeless find dialog: a text and "Find next", searching forward only.
class FindDialog : public QDialog {
public:
    using FindHandler = std::function<void(const std::string& text)>;
    FindDialog(QWidget* parent, FindHandler onFind);

    void setText(const std::string& text);
    std::string text() const;

private:
    QLineEdit* m_text = nullptr;
    FindHandler m_onFind;
};

} // namespace varnimo::gui
