#pragma once

#include "rooms/roomtexts.h"
#include "ui/crud.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"

#include <QStringList>

#include <functional>

class Allrommsprovider;
class DropdownTextFrom;
class MediaStrip;
class NewRoomProvider;
class PhotoBlock;
class VideoLinks;

// The page that changes one room, opened with the room's id: its fields pre-filled from the
// service, new video links and room photos, the strips of its present photos and videos with
// their delete buttons, and the back arrow.
//
// The fields are filled only from the room this page's own load brought; when that load fails the
// page shows "This room could not be loaded." with "Reload" in place of the form, whatever copy
// of the room the holder kept from before.
class UpdateroomPage : public FormPage {
    Q_OBJECT
public:
    explicit UpdateroomPage(qint64 roomId, QWidget *parent = nullptr);

    // The line shown in place of the form when the room's own load failed.
    static const QString unavailableText;

    qint64 roomId() const { return roomId_; }

    // Validates, saves and sends the form; then shows "Room Update Successfull" or
    // "Room Update Unsuccessfull" and reloads the room and the room list. After an update whose
    // outcome is not known (it may have been stored, photos and all) "Update" waits until the
    // room has been loaded again (checkRoom).
    void validationchack();
    // Reloads this room, then the room list; `done` learns how the room's load ended.
    void refreshdata(crud::Completion done = {});
    // Reloads this room as refreshdata() does, saying over "Update" (which waits meanwhile) that
    // it is being checked; a load that fails says so with "Reload".
    void checkRoom();
    void redirectpage(const PageDescriptor &page);

    // Whether the form shows this room's values (false while it loads and when its load failed).
    bool hasRoom() const { return built_; }
    DropdownTextFrom *typeField() const { return typeField_; }
    DropdownTextFrom *bathField() const { return bathField_; }
    VideoLinks *videoLinks() const { return videos_; }
    PhotoBlock *displayPhotoBlock() const { return displayBlock_; }
    PhotoBlock *roomPhotoBlock() const { return photoBlock_; }
    MediaStrip *photoStrip() const { return photoStrip_; }
    MediaStrip *videoStrip() const { return videoStrip_; }
    const RoomTexts &savedTexts() const { return texts_; }
    const QStringList &videoIds() const { return videoIds_; }

private:
    void buildForm();
    void showAvailability();
    VideoLinks *newroomvideo();
    PhotoBlock *pickphoto(const QString &title, std::function<void()> choose, const QString &text);
    QWidget *roomphoto();
    QWidget *roomvideo();
    void refreshRooms();
    void refreshTypes();
    void confirmDelete(qint64 id, bool video);

    qint64 roomId_;
    Allrommsprovider *rooms_;
    NewRoomProvider *types_;
    bool built_ = false;
    QString typesFailure_;
    RoomTexts texts_;
    QStringList videoIds_;
    DropdownTextFrom *typeField_ = nullptr;
    DropdownTextFrom *bathField_ = nullptr;
    VideoLinks *videos_ = nullptr;
    PhotoBlock *displayBlock_ = nullptr;
    PhotoBlock *photoBlock_ = nullptr;
    MediaStrip *photoStrip_ = nullptr;
    MediaStrip *videoStrip_ = nullptr;
};
