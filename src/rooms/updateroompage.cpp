#include "rooms/updateroompage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "rooms/allrommsprovider.h"
#include "rooms/newroomprovider.h"
#include "rooms/roomformfields.h"
#include "ui/form.h"
#include "ui/mediastrip.h"
#include "ui/outcomecheck.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/photoblock.h"
#include "ui/siderequests.h"
#include "ui/videolinks.h"

using roomform::dropdownField;
using roomform::textField;

namespace {

// A value taken as it comes: a text unchanged, nothing for null, any other value in its text form.
QString textOf(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return fromJsonText(value.get<std::string>());
    return textForm(value);
}

QString numberOrNull(const std::optional<qint64> &n)
{
    return n ? QString::number(*n) : QStringLiteral("null");
}

} // namespace

const QString UpdateroomPage::unavailableText = QStringLiteral("This room could not be loaded.");

UpdateroomPage::UpdateroomPage(qint64 roomId, QWidget *parent)
    : FormPage({.title = QStringLiteral("Update room"),
                   .backArrow = true,
                   .buttonText = QStringLiteral("Update")},
        parent)
    , roomId_(roomId)
    , rooms_(Registry::instance().get<Allrommsprovider>())
    , types_(Registry::instance().get<NewRoomProvider>())
{
    connect(this, &FormPage::saveClicked, this, &UpdateroomPage::validationchack);
    listen(rooms_, this, [this] { refreshRooms(); });
    listen(types_, this, [this] { refreshTypes(); });

    setLoading(true);
    // Without the room types the form could offer no other Type: it says so instead.
    types_->newroomtypeget(crud::guarded(this, [this](bool ok) {
        typesFailure_ = siderequests::lookupFailure(ok, QStringLiteral("room types"));
        showAvailability();
    }));
    rooms_->roomedit(roomId_, crud::guarded(this, [this](bool) {
        buildForm();
        setLoading(false);
        showAvailability();
    }));
}

void UpdateroomPage::showAvailability()
{
    // The room's own load decides first: without this visit's record there is nothing to edit.
    if (!isLoading() && !built_)
        setUnavailable(unavailableText);
    else
        setUnavailable(typesFailure_);
}

void UpdateroomPage::buildForm()
{
    // Only the record this page's own load brought fills the form. Without it (a refusal, no
    // reply, a reply that cannot be read) the page offers nothing: a copy an earlier visit
    // loaded, sent back, would undo whatever was changed since.
    const editroom::EditRoom *loaded = rooms_->roomFor(roomId_);
    if (built_ || !loaded)
        return;
    built_ = true;

    const editroom::Room &room = loaded->room;
    const auto value = [](const std::optional<QString> &v) { return v.value_or(QString()); };
    const KeyboardType number = KeyboardType::Number;

    typeField_ = dropdownField(QStringLiteral("Type"), QStringLiteral("Type"), types_->typeNames(),
        &texts_.type, false, true, room.type.value_or(QString()));
    addRow({textField(QStringLiteral("Room Number"), QStringLiteral("Room Number"), &texts_.number,
                true, KeyboardType::Text, value(room.number)),
        typeField_,
        textField(QStringLiteral("Situate"), QStringLiteral("Situate"), &texts_.situate, true,
            KeyboardType::Text, value(room.situate))});
    addRow({textField(QStringLiteral("Facing"), QStringLiteral("Facing"), &texts_.facing, true,
                KeyboardType::Text, value(room.facing)),
        textField(QStringLiteral("Bed"), QStringLiteral("Bed"), &texts_.beds, true,
            KeyboardType::Text, value(room.beds)),
        textField(QStringLiteral("Rent"), QStringLiteral("Rent"), &texts_.rate, true,
            KeyboardType::Text, numberOrNull(room.rate))});
    bathField_ = dropdownField(QStringLiteral("Bath"), QStringLiteral("Bath"),
        roomform::bathChoices(), &texts_.bath, true, false, textOf(room.bath));
    addRow({textField(QStringLiteral("Area"), QStringLiteral("Area"), &texts_.area, false, number,
                textOf(room.area)),
        bathField_,
        textField(QStringLiteral("Occupancy"), QStringLiteral("occupancy"), &texts_.occupancy, true,
            number, numberOrNull(room.occupancy))});
    addRow({textField(QStringLiteral("Description"), QStringLiteral("Description"),
        &texts_.description, false, KeyboardType::Text, textOf(room.description))});

    videos_ = newroomvideo();
    addWidget(videos_);
    displayBlock_ = pickphoto(
        QStringLiteral("Display Photo"), [this] { types_->displayimagepickergallary(this); },
        QString());
    addWidget(displayBlock_);
    photoBlock_ = pickphoto(
        QStringLiteral("Room Photo"), [this] { rooms_->roomimagepicker(this); }, QString());
    addWidget(photoBlock_);
    addSaveButton();
    addWidget(roomphoto());
    addWidget(roomvideo());

    refreshRooms();
    refreshTypes();
}

VideoLinks *UpdateroomPage::newroomvideo()
{
    return new VideoLinks({QStringLiteral("Video"), QStringLiteral("Video Link")});
}

PhotoBlock *UpdateroomPage::pickphoto(
    const QString &title, std::function<void()> choose, const QString &text)
{
    auto *block = new PhotoBlock(title);
    block->setText(text);
    connect(block, &PhotoBlock::chooseClicked, this, std::move(choose));
    return block;
}

QWidget *UpdateroomPage::roomphoto()
{
    photoStrip_ = new MediaStrip(MediaStrip::photoLook());
    connect(photoStrip_, &MediaStrip::closeClicked, this,
        [this](qint64 id) { confirmDelete(id, false); });
    return titledStrip(QStringLiteral("Room Photo"), photoStrip_);
}

QWidget *UpdateroomPage::roomvideo()
{
    videoStrip_ = new MediaStrip(MediaStrip::videoLook());
    connect(videoStrip_, &MediaStrip::closeClicked, this,
        [this](qint64 id) { confirmDelete(id, true); });
    return titledStrip(QStringLiteral("Room Video"), videoStrip_);
}

void UpdateroomPage::refreshRooms()
{
    if (!built_)
        return;
    photoBlock_->setText(
        rooms_->hasPickedPhotos() ? QString::number(rooms_->pickedPhotos().size()) : QString());
    // The strips show this room only, never a room that another visit loaded.
    QList<MediaStrip::Item> photos;
    QList<MediaStrip::Item> videos;
    if (const editroom::EditRoom *room = rooms_->roomFor(roomId_)) {
        for (const editroom::RoomPhotoElement &p : room->roomPhotos)
            photos.append({p.id, p.photo ? QUrl(*p.photo) : QUrl()});
        for (const editroom::RoomPhotoElement &v : room->roomVideos)
            videos.append({v.id, videoThumbnailUrl(v.video.value_or(QString()))});
    }
    photoStrip_->setItems(photos);
    videoStrip_->setItems(videos);
}

void UpdateroomPage::refreshTypes()
{
    if (typeField_)
        typeField_->setItems(types_->typeNames());
}

void UpdateroomPage::confirmDelete(qint64 id, bool video)
{
    Allrommsprovider *rooms = rooms_;
    crud::confirmDelete(
        this,
        [rooms, id, video](crud::Completion done) {
            if (video)
                rooms->roomvideodelete(id, std::move(done));
            else
                rooms->roomphotodelete(id, std::move(done));
        },
        // Whatever the ending, the strip shows the room as the service now holds it.
        [this](crud::Ended) { refreshdata(); });
}

void UpdateroomPage::validationchack()
{
    if (isSaving() || !built_ || isUnavailable() || !form()->validate())
        return;
    videoIds_.clear();
    form()->save();
    videoIds_ = videos_->videoIds();
    setSaving(true);
    rooms_->roomUpdate(roomId_, texts_, rooms_->pickedPhotos(), videoIds_,
        {.succeeded = QStringLiteral("Room Update Successfull"),
            .refused = QStringLiteral("Room Update Unsuccessfull"),
            .page = this},
        crud::guarded(this, [this](crud::Ended ended) {
            // An update that may have been stored, photos and all, though nobody can tell:
            // "Update" waits until the room has been loaded again, so that the same photos are
            // not sent twice before the strips show what the service holds.
            if (ended.outcome() == crud::Outcome::Unknown)
                checkRoom();
            else
                refreshdata();
            setSaving(false);
        }));
}

void UpdateroomPage::refreshdata(crud::Completion done)
{
    // The room shown stays while it is loaded again.
    Allrommsprovider *rooms = rooms_;
    rooms->reloadroom(roomId_, [rooms, done](crud::Ended ended) {
        rooms->getallrooms();
        if (done)
            done(ended);
    });
}

void UpdateroomPage::checkRoom()
{
    outcomeCheck()->checking([this] { checkRoom(); });
    refreshdata(crud::guarded(this, [this](bool ok) {
        if (ok)
            outcomeCheck()->clear();
        else
            outcomeCheck()->failed(QStringLiteral("This room could not be loaded, so it is not "
                                                  "known whether this update was saved."));
    }));
}

void UpdateroomPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
