#include "core/changenotifier.h"

#include <QTimer>

#include <memory>

void listen(ChangeNotifier *holder, QObject *receiver, std::function<void()> refresh)
{
    auto pending = std::make_shared<bool>(false);
    QObject::connect(holder, &ChangeNotifier::changed, receiver,
                     [receiver, pending, refresh = std::move(refresh)] {
                         if (*pending)
                             return;
                         *pending = true;
                         QTimer::singleShot(0, receiver, [pending, refresh] {
                             *pending = false;
                             refresh();
                         });
                     });
}
