#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/newestload.h"
#include "rooms/allrommfacility.h"
#include "rooms/customroomfacility.h"
#include "rooms/editroomfacility.h"
#include "rooms/getroomandfacility.h"
#include "ui/crud.h"

#include <QList>

#include <optional>

class QWidget;

// The room facilities: the list, the facilities and rooms that the forms choose from, one loaded
// room facility, the create, update and delete. Every request carries exactly Accept and
// Authorization (a multipart body adds its own content type).
//
// A successful load replaces the lookup, the loaded room facility or the list as a whole; a
// failed one keeps what was there. No operation leaves a busy flag set.
class RoomFacilityprovider : public ChangeNotifier {
    Q_OBJECT
public:
    RoomFacilityprovider() = default;

    // The facility lookup of the last successful roomandfacility; nothing before the first.
    const std::optional<gelroomandfacility::Getroomandfacility> &lookup() const { return lookup_; }
    // Whether the newest roomandfacility has brought it: false from the moment it is sent, and
    // after it failed, whatever an earlier load left held (core/newestload.h).
    bool lookupLoaded() const { return lookupLoad_.loaded(); }
    // The room facility the newest geteditroomfacility brought when it was asked for `id`, else
    // null (also while that load runs and after it failed): an update page never offers what
    // another visit loaded (core/heldrecord.h).
    const editroomfacility::EditRoomFacility *roomFacilityFor(qint64 id) const
    {
        return loaded_.recordFor(id);
    }

    // True while the facility lookup or the loaded room facility loads.
    bool busy() const { return busy_; }
    // True while a create or an update runs.
    bool saveBusy() const { return saveBusy_; }
    const QList<allroomfacility::Allrommfacility> &roomfacilities() const { return list_; }

    // GET /api/room-facilities. Status 200 replaces the list; any other status, a body that
    // cannot be decoded or no reply keep it (the reason goes to the debug console). Notifies in
    // every case and completes with true only when the list was replaced.
    void getallroomfacility(crud::Completion done = {});
    // GET /api/room-facility-info. Sets busy; status 200 of the newest load replaces the lookup.
    // Whatever the outcome busy is cleared, the holder notifies and the operation completes.
    void roomandfacility(crud::Completion done = {});
    // GET /api/room-facilities/<id>. Sets busy; status 200 replaces the loaded room facility and
    // starts roomandfacility, which keeps busy set until the lookup has arrived. Any failure
    // clears busy. Notifies in every case. Completes when the whole chain has ended: with true
    // once both the room facility and the lookup have arrived.
    void geteditroomfacility(qint64 id, crud::Completion done = {});
    // POST /api/room-facilities, multipart: "room_id", then "facility_id[k]" and "charge[k]" per
    // choice in list order. Sets the save busy flag; a floating notification on `context` shows
    // the reply's "message" (200) or "errors" when that is a text, nothing otherwise. The flag is
    // cleared and the holder notifies whatever the outcome; completes always.
    void newroomfacility(QWidget *context,
        const QList<customroomfacility::Customroomfacility> &choices, const QString &roomId,
        crud::Completion done = {});
    // POST /api/room-facilities/<id>, multipart: "room_id", "facility_id", "charge",
    // "_method" = "put". Flag, notification and completion as newroomfacility.
    void updateroomfacility(const QString &charge, QWidget *context, const QString &facilityId,
        qint64 id, const QString &roomId, crud::Completion done = {});
    // DELETE /api/room-facilities/<id>. A reply whose entry is a text shows it on `context`, the
    // holder notifies and the operation completes. A reply that is not JSON or whose entry is not
    // a text, and a request that gets no reply, show nothing, do not notify and never complete
    // (the confirmation stays open and the list is not reloaded).
    void deleteroomfacility(qint64 id, QWidget *context, crud::Completion done = {});

private:
    std::optional<gelroomandfacility::Getroomandfacility> lookup_;
    NewestLoad lookupLoad_;
    HeldRecord<editroomfacility::EditRoomFacility> loaded_;
    bool busy_ = false;
    bool saveBusy_ = false;
    QList<allroomfacility::Allrommfacility> list_;
};
