#pragma once

#include "core/platform/geometry.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace varnimo::widgets {

// The logic's shapes and Qt's share one convention (x, y, width, height), so these only copy.
inline QRect toQRect(const platform::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

inline platform::Rect toRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

inline QSize toQSize(const platform::Size& s) {
    return {s.width, s.height};
}

inline QPoint toQPoint(const platform::Point& p) {
    return {p.x, p.y};
}

} // namespace varnimo::widgets
