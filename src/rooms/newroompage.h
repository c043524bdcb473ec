#pragma once

#include "rooms/roomtexts.h"
#include "ui/formpage.h"

#include <QStringList>

#include <functional>

class DropdownTextFrom;
class NewRoomProvider;
class PhotoBlock;
class VideoLinks;

// The form that creates a room: ten fields in four rows, up to five video links, the display
// photo and the room photos, sent in one multipart request by "Save". Nothing is cleared after a
// save: a second "Save" sends the same fields and files again.
class NewRoomPage : public FormPage {
    Q_OBJECT
public:
    explicit NewRoomPage(QWidget *parent = nullptr);

    // Validates, saves and sends the form; shows "Room Created Successfull" or
    // "Room Created Unsuccessfull" after the holder's own notification.
    void validationchack();

    DropdownTextFrom *typeField() const { return typeField_; }
    DropdownTextFrom *bathField() const { return bathField_; }
    VideoLinks *videoLinks() const { return videos_; }
    PhotoBlock *displayPhotoBlock() const { return displayBlock_; }
    PhotoBlock *roomPhotoBlock() const { return photoBlock_; }
    // What the last save stored.
    const RoomTexts &savedTexts() const { return texts_; }
    const QStringList &videoIds() const { return videoIds_; }

private:
    VideoLinks *newroomvideo();
    PhotoBlock *displayphoto(std::function<void()> choose, const QString &text);
    PhotoBlock *roomphoto(std::function<void()> choose, const QString &text);
    void refresh();

    NewRoomProvider *holder_;
    RoomTexts texts_;
    QStringList videoIds_;
    DropdownTextFrom *typeField_ = nullptr;
    DropdownTextFrom *bathField_ = nullptr;
    VideoLinks *videos_ = nullptr;
    PhotoBlock *displayBlock_ = nullptr;
    PhotoBlock *photoBlock_ = nullptr;
};
