/*
 * Adds two optional callbacks to the plain panel. Both event overrides let the base class handle
 * the event first, then call the matching handler with this panel as the sender, if one is set.
 */
#pragma once

#include "widgets/panel.h"

#include <functional>

namespace varnimo::controls {

// A panel that reports the mouse pointer entering and leaving it.
class TPanelEL : public Panel {
    Q_OBJECT

public:
    using TOnMouseEnter = std::function<void(TPanelEL& sender)>;
    using TOnMouseLeave = std::function<void(TPanelEL& sender)>;

    explicit TPanelEL(QWidget* parent = nullptr);

    const TOnMouseEnter& onMouseEnter() const { return m_onMouseEnter; }
    // An empty function switches the report off again.
    void setOnMouseEnter(TOnMouseEnter handler) { m_onMouseEnter = std::move(handler); }
    const TOnMouseLeave& onMouseLeave() const { return m_onMouseLeave; }
    void setOnMouseLeave(TOnMouseLeave handler) { m_onMouseLeave = std::move(handler); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TOnMouseEnter m_onMouseEnter;
    TOnMouseLeave m_onMouseLeave;
};

} // namespace varnimo::controls
