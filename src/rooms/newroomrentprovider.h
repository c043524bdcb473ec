#pragma once

#include "core/changenotifier.h"
#include "rooms/allrooms.h"
#include "rooms/roomrenttype.h"
#include "ui/crud.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the new-rent form needs: the rate types and rooms its drop-downs offer, and the create
// request. Every request carries Content-Type: application/json (GET too), Accept and
// Authorization. Nothing here shows a notification.
//
// The form's two loads run side by side and share the busy flag: each sets it when it starts and
// clears it when it ends, whatever the outcome, so the form shows when the first one ends.
class NewRoomrentProvider : public ChangeNotifier {
    Q_OBJECT
public:
    NewRoomrentProvider() = default;

    bool busy() const { return busy_; }
    // True while a create request runs.
    bool createBusy() const { return createBusy_; }
    const QList<::roomrenttype::RoomRenttype> &rentTypes() const { return rentTypes_; }
    const QList<allrooms::Allrooms> &rooms() const { return rooms_; }
    // The items of the "Type" drop-down (see roomrenttype::typeNames).
    const QStringList &typeNames() const { return typeNames_; }

    // GET /api/rooms. The reply goes to the debug console; status 200 replaces the rooms; busy is
    // cleared and the holder notifies in every case.
    void getallroomid(crud::Completion done = {});
    // GET /api/rents/type. Status 200 replaces the rate types and the type names; busy is cleared
    // and the holder notifies in every case.
    void roomrenttype(crud::Completion done = {});
    // POST /api/room-rents, JSON {"room_id": roomId, "type": type, "rent": rent}, an absent room
    // id or type as JSON null. The reply goes to the debug console; createBusy is up while the
    // request runs; the page's own `words` follow the outcome (crud::OwnWords); notifies;
    // completes with true on status 200, else (no reply too) false.
    void newroomrents(const QString &rent, const std::optional<QString> &type,
        const std::optional<QString> &roomId, const crud::OwnWords &words,
        crud::Completion done = {});

private:
    bool busy_ = false;
    bool createBusy_ = false;
    QList<::roomrenttype::RoomRenttype> rentTypes_;
    QList<allrooms::Allrooms> rooms_;
    QStringList typeNames_;
};
