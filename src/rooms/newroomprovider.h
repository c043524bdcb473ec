#pragma once

#include "core/changenotifier.h"
#include "rooms/newroomtype.h"
#include "rooms/roomtexts.h"
#include "ui/crud.h"

#include <QList>
#include <QStringList>

class QWidget;

// What the new-room form needs beyond its fields: the room-type names of the Type drop-downs
// (the update page shows them too), the picked display photo and room photos, and the create
// request. Requests carry Accept and Authorization.
//
// A pick replaces the display photo, or the whole list of room photos; nothing else clears them,
// so they stay for the rest of the run and every later create sends them until the next pick.
class NewRoomProvider : public ChangeNotifier {
    Q_OBJECT
public:
    NewRoomProvider() = default;

    // True while the room types load.
    bool busy() const { return busy_; }
    const QList<newroomtype::NewRoomtype> &roomtypes() const { return roomtypes_; }
    // The items of the Type drop-downs: each type's name, "null" for one without a name.
    const QStringList &typeNames() const { return typeNames_; }

    // The display photo's path and file name; empty until one is picked.
    QString displayPhotoPath() const { return displayPhotoPath_; }
    QString displayPhotoName() const { return displayPhotoName_; }
    // The room photos in the order of the pick; hasRoomPhotos() tells whether any pick was made.
    const QStringList &roomPhotos() const { return roomPhotos_; }
    bool hasRoomPhotos() const { return roomPhotosPicked_; }

    // GET /api/room-types (with Content-Type: application/json). Sets busy (without notifying);
    // status 200 replaces the types and the type names; whatever the outcome busy is cleared and
    // the holder notifies.
    void newroomtypeget(crud::Completion done = {});
    // The open-file dialog for one file of any type; a choice becomes the display photo and
    // notifies; a cancel keeps the former choice ("image not select" on the debug console).
    void displayimagepickergallary(QWidget *parent = nullptr);
    // The open-file dialog for several files; a choice replaces the room photos and notifies.
    void roomimagepicker(QWidget *parent = nullptr);
    // POST /api/rooms, multipart: "number", "type", "situate", "facing", "beds", "rate", "area",
    // "bath", "description", "occupancy", "video[i]" per video id; then the files
    // "display_photo" (when `displayPhotoPath` is not empty) and "photo[i]". A floating
    // notification on `page` shows "message" (200) or "errors", followed by the page's own
    // `words` (crud::OwnWords); the holder notifies; completes with true on status 200. A file
    // that cannot be read sends nothing and completes with false.
    void creatednewrooms(QWidget *page, const RoomTexts &room, const QString &displayPhotoPath,
        const QStringList &roomPhotos, const QStringList &videoIds, const crud::OwnWords &words,
        crud::Completion done = {});

private:
    bool busy_ = false;
    QList<newroomtype::NewRoomtype> roomtypes_;
    QStringList typeNames_;
    QString displayPhotoPath_;
    QString displayPhotoName_;
    QStringList roomPhotos_;
    bool roomPhotosPicked_ = false;
};
