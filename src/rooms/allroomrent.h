#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "rooms/allroomrents.h"
#include "rooms/allrooms.h"
#include "rooms/roomrenttype.h"
#include "rooms/singleroomrents.h"
#include "ui/crud.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The room rents: the rent list, one rent loaded for the update form together with the rate
// types and rooms that form offers, and the update and delete of a rent. Every request carries
// Content-Type: application/json (GET and DELETE too), Accept and Authorization. Nothing here
// shows a notification; reply bodies of failures go to the debug console.
//
// The update form's data loads as a chain: the rent, then the rate types, then the rooms. The busy
// flag is set by the rent's load and again by the rooms' load and is cleared when the rooms have
// arrived or at the first step that fails, whatever the failure (status, no reply, a body that
// cannot be decoded). A failed step keeps every list as it was and starts no further step.
class Allroomrent : public ChangeNotifier {
    Q_OBJECT
public:
    Allroomrent() = default;

    // The rent the newest getroomrentbyid brought, when it was asked for rent `id`; else null,
    // also while it runs and after it failed: an update form offers only its own rent's values,
    // never those another visit loaded (core/heldrecord.h).
    const singleroomrents::SingleRoomrents *rentFor(qint64 id) const { return rent_.recordFor(id); }

    const QList<::roomrenttype::RoomRenttype> &rentTypes() const { return rentTypes_; }
    const QList<allrooms::Allrooms> &rooms() const { return rooms_; }
    // The items of the update form's "Type" drop-down (see roomrenttype::typeNames).
    const QStringList &typeNames() const { return typeNames_; }
    // True while the update form's data loads.
    bool busy() const { return busy_; }
    // Whether the rate types or the rooms that the newest getroomrentbyid went on to load could
    // not be loaded (the update form then says so instead of offering empty drop-downs).
    bool lookupsFailed() const { return lookupsFailed_; }
    // True while an update request runs.
    bool updateBusy() const { return updateBusy_; }
    const QList<allroomrents::Allroomrents> &rents() const { return rents_; }

    // GET /api/room-rents. Status 200 replaces the rents and notifies; another status notifies.
    // A body that cannot be decoded, or no reply, keeps the list and does not notify. Completes
    // in every case (true only when the list was replaced).
    void getallroomrents(crud::Completion done = {});
    // GET /api/rooms: busy := true; status 200 replaces the rooms; busy := false and notify in
    // every case.
    void getallroomid(crud::Completion done = {});
    // GET /api/rents/type. Success replaces the rate types and the type names, starts getallroomid
    // without waiting and notifies (busy stays up for the rooms). Failure: busy := false, notify.
    void roomrenttype(crud::Completion done = {});
    // GET /api/room-rents/<id>: busy := true. Success keeps the rent as rent `id`, starts
    // roomrenttype without waiting and notifies. Failure: busy := false, notify. `done` runs after
    // the holder has notified, with whether the rent arrived.
    void getroomrentbyid(qint64 id, crud::Completion done = {});
    // POST /api/room-rents/<id>, JSON {"room_id": roomId, "type": type, "rent": rent,
    // "_method": "put"}, an absent room id or type as JSON null. The reply goes to the debug
    // console; updateBusy is up while the request runs; the page's own `words` follow the outcome
    // (crud::OwnWords); notifies; completes with true on status 200, else (no reply too) false.
    void updateroomrents(qint64 id, const QString &rent, const std::optional<QString> &type,
        const std::optional<QString> &roomId, const crud::OwnWords &words,
        crud::Completion done = {});
    // DELETE /api/room-rents/<id>. The reply goes to the debug console; notifies; completes in
    // every case, so the list page reloads its list whatever became of the delete.
    void roomrentdelete(qint64 id, crud::Completion done = {});

private:
    HeldRecord<singleroomrents::SingleRoomrents> rent_;
    QList<::roomrenttype::RoomRenttype> rentTypes_;
    QList<allrooms::Allrooms> rooms_;
    QStringList typeNames_;
    bool busy_ = false;
    bool lookupsFailed_ = false;
    bool updateBusy_ = false;
    QList<allroomrents::Allroomrents> rents_;
};

// The JSON body of a rent's create (without `putMethod`) or update (with it): "room_id" (the
// room's id as decimal text, or null), "type" (or null), "rent", then "_method": "put".
Json roomRentBody(const QString &rent, const std::optional<QString> &type,
    const std::optional<QString> &roomId, bool putMethod);

// Takes a rate-type reply into a holder: `types` replaced as a whole and `names` emptied and
// refilled with each type's name, in reply order; both untouched when the reply cannot be decoded.
crud::Apply assignRentTypes(QList<::roomrenttype::RoomRenttype> &types, QStringList &names);
