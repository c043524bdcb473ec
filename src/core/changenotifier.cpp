/*
 * Counts a holder's loads and turns bursts of its change signals into single refreshes. Each
 * listen() also leaves a marker child on the receiver, from which holdersListenedBy reads the
 * holders back.
 */
#include "core/changenotifier.h"

#include <QPointer>
#include <QTimer>

#include <memory>

void ChangeNotifier::loadEnded()
{
    // An end without a start is ignored, so the count never falls below zero.
    if (loads_ > 0 && --loads_ == 0)
        Q_EMIT loadsEnded();
}

namespace {

// What a receiver listens to: a child of the receiver, so it goes with it.
class Listened : public QObject {
public:
    Listened(ChangeNotifier *holder, QObject *receiver)
        : QObject(receiver)
        , holder(holder)
    {
    }
    QPointer<ChangeNotifier> holder;
};

} // namespace

QList<ChangeNotifier *> holdersListenedBy(const QObject *receiver)
{
    QList<ChangeNotifier *> holders;
    for (QObject *child : receiver->children()) {
        // Listened has no Q_OBJECT macro, so qobject_cast could not pick it out.
        const auto *listened = dynamic_cast<const Listened *>(child);
        if (listened && listened->holder && !holders.contains(listened->holder.data()))
            holders.append(listened->holder.data());
    }
    return holders;
}

void listen(ChangeNotifier *holder, QObject *receiver, std::function<void()> refresh)
{
    new Listened(holder, receiver);
    auto pending = std::make_shared<bool>(false);
    QObject::connect(holder, &ChangeNotifier::changed, receiver,
        [receiver, pending, refresh = std::move(refresh)] {
            if (*pending)
                return;
            *pending = true;
            QTimer::singleShot(0, receiver, [pending, refresh] {
                *pending = false;
                // Runs after the flag is cleared, so a change told during the refresh books
                // another one.
                refresh();
            });
        });
}
