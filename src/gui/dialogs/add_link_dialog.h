#pragma once

#include "core/model/link_kind.h"
#include "core/settings/settings_view.h"

#include <QDialog>
#include <string>

class QComboBox;
class QPlainTextEdit;

namespace varnimo::gui {

class AddLinkDialog : public QDialog {
    Q_OBJECT

public:
    AddLinkDialog(QWidget* parent, model::LinkKind kind, const std::string& name,
                  const std::string& link);

    settings::LinkAnswer answer() const;

    void accept() override;

protected:
    // Enter in either field accepts the dialog as it is shown, before the field sees the key
    // (a name is one line, and the address field would complete from its list).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_name = nullptr;
    QComboBox* m_link = nullptr;
    std::string m_acceptedLink;
};

} // namespace varnimo::gui
