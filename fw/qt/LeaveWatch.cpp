#include "fw/qt/LeaveWatch.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace fw {
namespace {

class LeaveWatch : public QObject {
public:
    LeaveWatch(QWidget& control, QObject& context, std::function<void()> callback)
        : QObject(&control), context_(&context), callback_(std::move(callback))
    {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && UserMoved(static_cast<QFocusEvent*>(event)->reason()) && context_)
            QMetaObject::invokeMethod(context_, [callback = callback_] { CheckUnlessModal(callback); },
                                      Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    // A click that left the field for a command (Save on the toolbar) runs the command before the
    // check: when the command shows a box, the check would come up inside it, a second box about
    // the field the command has checked already. While a modal window is open the check is left out.
    static void CheckUnlessModal(const std::function<void()>& callback)
    {
        if (!QApplication::activeModalWidget())
            callback();
    }

    static bool UserMoved(Qt::FocusReason reason)
    {
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason;
    }

    QPointer<QObject> context_;
    std::function<void()> callback_;
};

} // namespace

void OnUserLeaves(QWidget& control, QObject& context, std::function<void()> callback)
{
    new LeaveWatch(control, context, std::move(callback));
}

} // namespace fw
