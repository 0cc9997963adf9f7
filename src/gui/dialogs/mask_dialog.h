#pragma once

#include "core/settings/settings_view.h"

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;

namespace varnimo::gui {

// The mask dialog of "Search and Add...": the masks typed over the history of masks.
class MaskDialog : public QDialog {
    Q_OBJECT

public:
    MaskDialog(QWidget* parent, const std::string& folder, const std::vector<std::string>& history);

    // The masks as typed and the history as the user left it.
    settings::MaskAnswer answer(bool accepted) const;

protected:
    // Delete in an empty text removes the chosen entry of the history.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_masks = nullptr;
};

} // namespace varnimo::gui
