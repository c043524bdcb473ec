/*
 * Loads the rooms and rent types for the rent form and posts a new rent. Each method fills in a
 * set of rules and hands them to crud::send; the look-ups' replies end up in rooms_, rentTypes_
 * and typeNames_ for the form to read.
 */
#include "rooms/newroomrentprovider.h"

#include "rooms/allroomrent.h"

void NewRoomrentProvider::getallroomid(crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.busy = &busy_;
    crud::send(ServiceRequest::get(QStringLiteral("/api/rooms"), HeaderSet::TokenJson), this, rules,
        nullptr, crud::assignList(rooms_, &allrooms::allroomsFromJson), std::move(done));
}

void NewRoomrentProvider::roomrenttype(crud::Completion done)
{
    crud::Rules rules;
    rules.busy = &busy_;
    crud::send(ServiceRequest::get(QStringLiteral("/api/rents/type"), HeaderSet::TokenJson), this,
        rules, nullptr, assignRentTypes(rentTypes_, typeNames_), std::move(done));
}

void NewRoomrentProvider::newroomrents(const QString &rent, const std::optional<QString> &type,
    const std::optional<QString> &roomId, const crud::OwnWords &words, crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    // A flag separate from busy_, so that sending a rent does not make the form look as if it were
    // loading its lists.
    rules.busy = &createBusy_;
    rules.ownWords = words;
    crud::send(ServiceRequest::post(QStringLiteral("/api/room-rents"),
                   roomRentBody(rent, type, roomId, false), HeaderSet::TokenJson),
        this, rules, nullptr, {}, std::move(done));
}
