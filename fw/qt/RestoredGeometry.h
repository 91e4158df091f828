#pragma once
// The rectangle a window goes back to from maximized or minimized. Qt keeps it for top-level
// windows only; a window inside an MDI area keeps it itself and says so through this interface.

#include <QRect>

class QWidget;

namespace fw {

class RestorableWindow {
public:
    virtual QRect RestoredGeometry() const = 0;

protected:
    ~RestorableWindow() = default;
};

// The window's restored rectangle: the one it keeps itself, else Qt's, else its geometry.
QRect RestoredGeometry(const QWidget& window);

} // namespace fw
