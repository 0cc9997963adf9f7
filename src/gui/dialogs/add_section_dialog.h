/*
 * Declares a dialog that asks for a section's type and name. The type is optional and starts
 * empty, so a caller must allow for chosen() giving none before it uses the name.
 */
#pragma once

#include "core/model/sections.h"
#include "gui/dialogs/key_routing_dialog.h"

#include <optional>
#include <string>

class QLineEdit;

namespace varnimo::gui {

class AddSectionDialog : public KeyRoutingDialog {
    Q_OBJECT

public:
    AddSectionDialog(QWidget* parent, const std::string& proposed);

    std::optional<model::SectionType> chosen() const;
    std::string name() const;

private:
    // True when the key is used up here.
    bool handleKey(const QKeyEvent& event) override;
    void choose(model::SectionType type);

    QLineEdit* m_edit = nullptr;
    std::optional<model::SectionType> m_chosen;
};

} // namespace varnimo::gui
