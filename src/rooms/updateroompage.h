#pragma once

#include "rooms/roomtexts.h"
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
// The fields are filled only from the room loaded for this page's id; when that load fails the
// fields stay empty (and the required ones stop an update) rather than show another room.
class UpdateroomPage : public FormPage {
    Q_OBJECT
public:
    explicit UpdateroomPage(qint64 roomId, QWidget *parent = nullptr);

    qint64 roomId() const { return roomId_; }

    // Validates, saves and sends the form; then shows "Room Update Successfull" or
    // "Room Update Unsuccessfull" and reloads the room and the room list.
    void validationchack();
    // Reloads this room, then the room list.
    void refreshdata();
    void redirectpage(const PageDescriptor &page);

    // Whether the form shows this room's values (false when its load failed).
    bool hasRoom() const { return filled_; }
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
    bool filled_ = false;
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
