/*
 * Asks the window's own RestorableWindow first, then Qt's normal geometry when valid, else its
 * current geometry.
 */
#include "fw/qt/RestoredGeometry.h"

#include <QWidget>

namespace fw {

QRect RestoredGeometry(const QWidget& window)
{
    if (const auto* restorable = dynamic_cast<const RestorableWindow*>(&window))
        return restorable->RestoredGeometry();
    const QRect normal = window.normalGeometry();
    return normal.isValid() ? normal : window.geometry();
}

} // namespace fw
