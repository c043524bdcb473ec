#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// Base of every state holder: a QObject that tells its listeners that its state changed.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void notifyListeners() { Q_EMIT changed(); }

    // The loads (requests that change nothing) of this holder on their way: each counts from its
    // start until its reply has been taken and told, or it is dropped (crud::send keeps the
    // count). What a holder holds while one of its loads is on its way may be about to change.
    int loadsOnTheirWay() const { return loads_; }
    void loadStarted() { ++loads_; }
    // Emits loadsEnded() when it was the last.
    void loadEnded();

Q_SIGNALS:
    void changed();
    void loadsEnded();

private:
    int loads_ = 0;
};

// Connects a holder's changed() to `refresh` on `receiver`, coalesced: however many notifications
// arrive during one turn of the event loop, `refresh` runs once, after the current event is done.
// So a notification in the middle of a save never destroys the widgets that the save is walking.
// The connection ends with `receiver`.
void listen(ChangeNotifier *holder, QObject *receiver, std::function<void()> refresh);
// The holders `receiver` listens to (listen()) that still exist.
QList<ChangeNotifier *> holdersListenedBy(const QObject *receiver);
