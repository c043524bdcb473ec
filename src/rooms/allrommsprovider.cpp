/*
 * Runs the room requests through crud::send, where the rules and the apply step given by each
 * method decide what a reply changes and who hears of it. The loads store their result in rooms_
 * or room_, while the update and the deletes pass an empty apply step and leave both as they are
 * until the next load.
 */
#include "rooms/allrommsprovider.h"

#include "ui/seams.h"

namespace {
const QString roomsPath = QStringLiteral("/api/rooms");

QString roomPath(qint64 id)
{
    return roomsPath + QLatin1Char('/') + QString::number(id);
}
} // namespace

void Allrommsprovider::getallrooms(crud::Completion done)
{
    crud::send(ServiceRequest::get(roomsPath, HeaderSet::TokenJson), this, crud::Rules {}, nullptr,
        crud::assignList(rooms_), std::move(done));
}

void Allrommsprovider::roomedit(qint64 id, crud::Completion done)
{
    // ask() and askAgain() are the whole difference between the two loads; from the ticket on they
    // share loadRoom().
    loadRoom(room_.ask(id), id, std::move(done));
}

void Allrommsprovider::reloadroom(qint64 id, crud::Completion done)
{
    loadRoom(room_.askAgain(id), id, std::move(done));
}

void Allrommsprovider::loadRoom(
    HeldRecord<editroom::EditRoom>::Ticket ticket, qint64 id, crud::Completion done)
{
    crud::Rules rules;
    rules.notifyWhenUnreadable = false;
    // The keeper is bound to the ticket of this request, so each load must bring a ticket of its
    // own.
    crud::send(ServiceRequest::get(roomPath(id), HeaderSet::TokenJson), this, rules, nullptr,
        crud::decoded(&editroom::editRoomFromJson, room_.keeper(ticket)), std::move(done));
}

void Allrommsprovider::roomUpdate(qint64 id, const RoomTexts &room, const QStringList &photos,
    const QStringList &videoIds, const crud::OwnWords &words, crud::Completion done)
{
    MultipartBody body;
    // Every text is sent, an empty one too, so `room` has to hold the complete form and not just
    // the changed values. The request itself is a POST; the last entry marks it as a put.
    body.fields = {
        {QStringLiteral("number"), room.number},
        {QStringLiteral("type"), room.type},
        {QStringLiteral("situate"), room.situate},
        {QStringLiteral("facing"), room.facing},
        {QStringLiteral("beds"), room.beds},
        {QStringLiteral("area"), room.area},
        {QStringLiteral("bath"), room.bath},
        {QStringLiteral("occupancy"), room.occupancy},
        {QStringLiteral("rate"), room.rate},
        {QStringLiteral("description"), room.description},
        crud::putMethod(),
    };
    // Each id gets its own indexed field counted from 0: the ids 7 and 9 go out as video[0] = 7
    // and video[1] = 9. An empty list adds no field at all.
    for (int i = 0; i < videoIds.size(); ++i)
        body.fields.append({crud::arrayField(QStringLiteral("video"), i), videoIds.at(i)});
    for (int i = 0; i < photos.size(); ++i)
        body.files.append({crud::arrayField(QStringLiteral("photo"), i), photos.at(i)});

    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.ownWords = words;
    crud::send(ServiceRequest::post(roomPath(id), body, HeaderSet::TokenMultipart), this, rules,
        nullptr, {}, std::move(done));
}

void Allrommsprovider::removeAt(const QString &path, crud::Notify notify, crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.notify = notify;
    // Because of this, `done` may never run, so a caller must not make it the only place that
    // restores its state.
    rules.completeWhenUnsent = false;
    crud::send(
        ServiceRequest::del(path, HeaderSet::TokenJson), this, rules, nullptr, {}, std::move(done));
}

void Allrommsprovider::deleteroom(qint64 id, crud::Completion done)
{
    removeAt(roomPath(id), crud::Notify::OnSuccess, std::move(done));
}

void Allrommsprovider::roomphotodelete(qint64 id, crud::Completion done)
{
    removeAt(QStringLiteral("/api/room-photo/") + QString::number(id), crud::Notify::Never,
        std::move(done));
}

void Allrommsprovider::roomvideodelete(qint64 id, crud::Completion done)
{
    removeAt(QStringLiteral("/api/room-video/") + QString::number(id), crud::Notify::Never,
        std::move(done));
}

void Allrommsprovider::roomimagepicker(QWidget *parent)
{
    FileDialogSeam::Options options;
    options.multiple = true;
    FileDialogSeam::pickFor(this, parent, options, [this](const QStringList &paths) {
        pickedPhotos_ = paths;
        // Nothing in this class lowers the flag again. It is set together with the paths before
        // the notification, so a listener sees both new values at once.
        photosPicked_ = true;
        notifyListeners();
    });
}
