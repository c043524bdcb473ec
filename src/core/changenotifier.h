#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// Base of every state holder: a QObject that tells its listeners that its state changed.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void notifyListeners() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

// Connects a holder's changed() to `refresh` on `receiver`, coalesced: however many notifications
// arrive during one turn of the event loop, `refresh` runs once, after the current event is done.
// So a notification in the middle of a save never destroys the widgets that the save is walking.
// The connection ends with `receiver`.
void listen(ChangeNotifier *holder, QObject *receiver, std::function<void()> refresh);
