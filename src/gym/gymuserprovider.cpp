/*
 * Loads the gym registrations and the two lists of booked rooms and gyms, and sends new and
 * deleted registrations. getbookroom runs a chain: the booked rooms first, then the gyms if the
 * rooms arrived, with busy_ set from the start. The caller's done goes to the step that ends the
 * chain. Creating or deleting a registration changes none of the lists here.
 */
#include "gym/gymuserprovider.h"

#include "gym/gymrequests.h"

namespace {

const QString usersPath = QStringLiteral("/api/gym-users");

} // namespace

void GymUserProvider::allgymuser(crud::OutcomeCompletion done)
{
    gymrequests::load(this, usersPath, crud::assignList(gymUsers_), nullptr, std::move(done));
}

void GymUserProvider::getbookroom(crud::OutcomeCompletion done)
{
    // Set before the request and without telling anyone: the page that starts the look-up builds
    // afterwards and already sees it.
    busy_ = true;
    // If two look-ups overlap, only the reply to the later one may fill bookedRooms_, even when
    // the earlier reply arrives last.
    const NewestLoad::Ticket ticket = bookedRoomsLoad_.sent();
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    // The holder tells its listeners itself, once it knows whether the flag stays set.
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::get(QStringLiteral("/api/booked-room"), HeaderSet::Token), this,
        rules, nullptr,
        crud::decoded(&allbookroom::allbookroomFromJson,
            bookedRoomsLoad_.onlyNewest(ticket,
                [this](
                    QList<allbookroom::Allbookroom> rooms) { bookedRooms_ = std::move(rooms); })),
        crud::OutcomeCompletion([this, done](crud::Outcome outcome) {
            if (outcome == crud::Outcome::Success) {
                // busy_ stays true into the second load, which is handed the flag, and done passes
                // on to it, so the caller is not told of success before the gyms are dealt with.
                getallgym(done);
                // Listeners hear of the booked rooms only after the gym load has been started.
                notifyListeners();
                return;
            }
            // No second load follows a failure, so the flag is cleared here, before the listeners
            // read it.
            busy_ = false;
            notifyListeners();
            if (done)
                done(outcome);
        }));
}

void GymUserProvider::getallgym(crud::OutcomeCompletion done)
{
    // A separate guard from the booked rooms', so a newer request for one list does not discard a
    // reply for the other.
    const NewestLoad::Ticket ticket = gymsLoad_.sent();
    gymrequests::load(this, gymrequests::gymsPath,
        crud::decoded(&allgym::allgymFromJson,
            gymsLoad_.onlyNewest(
                ticket, [this](QList<allgym::Allgym> gyms) { gyms_ = std::move(gyms); })),
        &busy_, std::move(done));
}

void GymUserProvider::newgymuser(
    const QString &gymId, const QString &roomId, QWidget *page, crud::OutcomeCompletion done)
{
    gymrequests::change(this,
        ServiceRequest::post(usersPath,
            MultipartBody {
                {{QStringLiteral("gym_id"), gymId}, {QStringLiteral("room_id"), roomId}}, {}},
            HeaderSet::Token),
        page, std::move(done));
}

void GymUserProvider::deletegymuser(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    gymrequests::change(this,
        ServiceRequest::del(gymrequests::entryPath(usersPath, id), HeaderSet::Token), page,
        std::move(done));
}
