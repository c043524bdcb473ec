#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "rooms/allrooms.h"
#include "rooms/editroom.h"
#include "rooms/roomtexts.h"
#include "ui/crud.h"

#include <QList>
#include <QStringList>

#include <optional>

class QWidget;

// The room register: the room list, one loaded room with its photos and videos, the room update,
// the deletes of rooms, room photos and room videos, and the photo files picked for an update.
// Its requests carry Content-Type: application/json, Accept and Authorization (the update is
// multipart). It shows no notification: each operation writes what went wrong to the debug
// console.
class Allrommsprovider : public ChangeNotifier {
    Q_OBJECT
public:
    Allrommsprovider() = default;

    // The room list, held compactly (a room is made when asked for).
    const record::List<allrooms::Allrooms> &rooms() const { return rooms_; }

    // The room the newest roomedit brought, when it was asked for room `id`; else null, also
    // while it loads and after it failed: an update page shows only its own room, never one
    // another visit loaded (core/heldrecord.h).
    const editroom::EditRoom *roomFor(qint64 id) const { return room_.recordFor(id); }

    // The photo files picked for an update, in the order of the pick. They stay picked for the
    // rest of the run and every later update sends them, until the next pick replaces them.
    const QStringList &pickedPhotos() const { return pickedPhotos_; }
    bool hasPickedPhotos() const { return photosPicked_; }

    // GET /api/rooms. Status 200 replaces the list; any failure keeps it. Notifies and completes
    // in every case.
    void getallrooms(crud::Completion done = {});
    // GET /api/rooms/<id>. The room held before goes at once; status 200 keeps the room and
    // notifies; another status notifies; a reply that cannot be read, or none at all, does not
    // notify. Completes always.
    void roomedit(qint64 id, crud::Completion done = {});
    // The same load for the update page that shows room `id`, after its own change: the room
    // held stays until the answer.
    void reloadroom(qint64 id, crud::Completion done = {});
    // POST /api/rooms/<id>, multipart: "number", "type", "situate", "facing", "beds", "area",
    // "bath", "occupancy", "rate", "description", "_method" = "put", "video[i]" per video id,
    // then the files "photo[i]". No display photo. The page's own `words` follow the outcome
    // (crud::OwnWords). Notifies; completes with true on status 200.
    void roomUpdate(qint64 id, const RoomTexts &room, const QStringList &photos,
        const QStringList &videoIds, const crud::OwnWords &words, crud::Completion done = {});
    // DELETE /api/rooms/<id>; notifies on status 200. Completes when a reply has arrived; when
    // none arrives it never completes (the page's alert stays open).
    void deleteroom(qint64 id, crud::Completion done = {});
    // DELETE /api/room-photo/<id> and /api/room-video/<id>, by the photo's or video's own id.
    // They never notify; the update page reloads the room itself. Completion as deleteroom.
    void roomphotodelete(qint64 id, crud::Completion done = {});
    void roomvideodelete(qint64 id, crud::Completion done = {});
    // The open-file dialog for several files of any type: a choice replaces the picked photos and
    // notifies; a cancel keeps them ("image not select" on the debug console).
    void roomimagepicker(QWidget *parent = nullptr);

private:
    void removeAt(const QString &path, crud::Notify notify, crud::Completion done);
    void loadRoom(HeldRecord<editroom::EditRoom>::Ticket ticket, qint64 id, crud::Completion done);

    record::List<allrooms::Allrooms> rooms_;
    HeldRecord<editroom::EditRoom> room_;
    QStringList pickedPhotos_;
    bool photosPicked_ = false;
};
