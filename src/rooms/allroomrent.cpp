/*
 * Loads and changes the room rents through crud::send and links the update form's loads by their
 * completions. The rent's and the rate types' loads switch off crud's own notification and notify
 * by hand, after the completion has started the next step or lowered the busy flag. The rooms'
 * load ends the chain and leaves flag and notification to crud.
 */
#include "rooms/allroomrent.h"

namespace {

const QString rentsPath = QStringLiteral("/api/room-rents");

QString rentPath(qint64 id)
{
    return rentsPath + QLatin1Char('/') + QString::number(id);
}

} // namespace

// The returned step keeps references to both lists, so they must live until the reply is handled.
crud::Apply assignRentTypes(QList<::roomrenttype::RoomRenttype> &types, QStringList &names)
{
    return crud::decoded(&::roomrenttype::roomRenttypeFromJson,
        [&types, &names](QList<::roomrenttype::RoomRenttype> decoded) {
            types = std::move(decoded);
            // The names are built from `types` because `decoded` has been moved from by now; this
            // also keeps the two lists in step.
            names = ::roomrenttype::typeNames(types);
        });
}

Json roomRentBody(const QString &rent, const std::optional<QString> &type,
    const std::optional<QString> &roomId, bool putMethod)
{
    // An absent value keeps its key: rent "1200", room "3" and no type give "room_id": "3",
    // "type": null, "rent": "1200".
    Json body = Json::object();
    body["room_id"] = jsonOf(roomId);
    body["type"] = jsonOf(type);
    body["rent"] = jsonOf(rent);
    if (putMethod) {
        const auto [key, value] = crud::putMethod();
        body[key.toStdString()] = jsonOf(value);
    }
    return body;
}

void Allroomrent::getallroomrents(crud::Completion done)
{
    crud::Rules rules;
    // An undecodable list is written to the console and changes nothing, so nobody is told.
    rules.notifyWhenUnreadable = false;
    crud::send(ServiceRequest::get(rentsPath, HeaderSet::TokenJson), this, rules, nullptr,
        crud::assignList(rents_, &allroomrents::allroomrentsFromJson), std::move(done));
}

void Allroomrent::getallroomid(crud::Completion done)
{
    crud::Rules rules;
    // crud manages the flag here, so this load can also be called on its own, outside the chain.
    rules.busy = &busy_;
    crud::send(ServiceRequest::get(QStringLiteral("/api/rooms"), HeaderSet::TokenJson), this, rules,
        nullptr, crud::assignList(rooms_, &allrooms::allroomsFromJson), std::move(done));
}

void Allroomrent::roomrenttype(crud::Completion done)
{
    // The busy flag is not crud's to clear: on success it stays up for the rooms' load.
    crud::Rules rules;
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::get(QStringLiteral("/api/rents/type"), HeaderSet::TokenJson), this,
        rules, nullptr, assignRentTypes(rentTypes_, typeNames_),
        [this, done = std::move(done)](bool ok) {
            if (ok) {
                // The rooms report only to this inner completion. The caller's `done` below tells
                // about the rate types alone, so true does not mean that the rooms have arrived.
                getallroomid([this](bool roomsLoaded) {
                    if (!roomsLoaded)
                        lookupsFailed_ = true;
                });
            } else {
                lookupsFailed_ = true;
                // No further step follows a failure, so the flag has to come down here or it would
                // stay up.
                busy_ = false;
            }
            notifyListeners();
            if (done)
                done(ok);
        });
}

void Allroomrent::getroomrentbyid(qint64 id, crud::Completion done)
{
    busy_ = true;
    // The later steps only ever raise this flag, so it is cleared at the start; otherwise a
    // failure from an earlier visit would still show.
    lookupsFailed_ = false;
    // Only the answer to the rent asked last is held, and no copy of an earlier visit stands for
    // it meanwhile.
    const auto ticket = rent_.ask(id);
    crud::Rules rules;
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::get(rentPath(id), HeaderSet::TokenJson), this, rules, nullptr,
        crud::decoded(&singleroomrents::singleRoomrentsFromJson, rent_.keeper(ticket)),
        [this, done = std::move(done)](bool ok) {
            // The next step is started without `done`, which therefore reports on the rent alone.
            if (ok)
                roomrenttype();
            else
                busy_ = false;
            // Notifying comes after the branch, so listeners do not see the flag before a failure
            // has lowered it.
            notifyListeners();
            if (done)
                done(ok);
        });
}

void Allroomrent::updateroomrents(qint64 id, const QString &rent,
    const std::optional<QString> &type, const std::optional<QString> &roomId,
    const crud::OwnWords &words, crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    // A flag of its own keeps a running update apart from the loading of the form's data.
    rules.busy = &updateBusy_;
    rules.ownWords = words;
    crud::send(ServiceRequest::post(
                   rentPath(id), roomRentBody(rent, type, roomId, true), HeaderSet::TokenJson),
        this, rules, nullptr, {}, std::move(done));
}

// The held rents are not touched, so a deleted rent stays in rents() until getallroomrents()
// succeeds again.
void Allroomrent::roomrentdelete(qint64 id, crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    crud::send(ServiceRequest::del(rentPath(id), HeaderSet::TokenJson), this, rules, nullptr, {},
        std::move(done));
}
