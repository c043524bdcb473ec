#pragma once

#include "bookedrooms/allbookroom.h"
#include "core/changenotifier.h"
#include "core/newestload.h"
#include "core/recordlist.h"
#include "gym/allgym.h"
#include "gym/gymuser.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The gym users (/api/gym-users), and what the new gym user form offers: the rooms booked at
// present (/api/booked-room) and this holder's own copy of the gyms (/api/gyms). The changes
// show "message"/"error" on `page`; nothing reloads a list.
//
// The busy flag is set while the form's look-up runs: the booked rooms, then (only after their
// 200) the gyms. Every ending of that look-up clears it (a refusal, no reply, a list that does
// not decode), so the form's spinner never stays up for good. It belongs to the holder: when two
// look-ups overlap, the first that ends clears it for both.
class GymUserProvider : public ChangeNotifier {
    Q_OBJECT
public:
    GymUserProvider() = default;

    bool isBusy() const { return busy_; }
    const record::List<gymuser::GymUser> &gymUsers() const { return gymUsers_; }
    const QList<allbookroom::Allbookroom> &bookedRooms() const { return bookedRooms_; }
    const QList<allgym::Allgym> &gyms() const { return gyms_; }
    // Whether the newest load of the booked rooms, or of the gyms, has brought them (an empty list
    // too): false from the moment it is sent, and after it failed, whatever an earlier load left
    // held (core/newestload.h).
    bool bookedRoomsLoaded() const { return bookedRoomsLoad_.loaded(); }
    bool gymsLoaded() const { return gymsLoad_.loaded(); }

    // GET /api/gym-users: status 200 replaces the list; another status writes the body to the
    // debug console. Notifies after any readable reply. Leaves the busy flag alone.
    void allgymuser(crud::OutcomeCompletion done = {});
    // The form's look-up. Sets the busy flag without notifying, then GET /api/booked-room. On its
    // 200 the rooms are replaced, the gyms' load starts (getallgym) and the holder notifies with
    // the flag still set; `done` then runs when the gyms' load ends. Any other ending clears the
    // flag, notifies and runs `done` with the booked rooms' outcome; the gyms are not asked for.
    void getbookroom(crud::OutcomeCompletion done = {});
    // GET /api/gyms: status 200 replaces this holder's gyms; another status writes the body to the
    // debug console. However it ends, the busy flag is cleared and the holder notifies.
    void getallgym(crud::OutcomeCompletion done = {});
    // POST /api/gym-users, multipart "gym_id", "room_id".
    void newgymuser(const QString &gymId, const QString &roomId, QWidget *page,
        crud::OutcomeCompletion done = {});
    // DELETE /api/gym-users/<id>, no body.
    void deletegymuser(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    bool busy_ = false;
    record::List<gymuser::GymUser> gymUsers_;
    QList<allbookroom::Allbookroom> bookedRooms_;
    QList<allgym::Allgym> gyms_;
    NewestLoad bookedRoomsLoad_;
    NewestLoad gymsLoad_;
};
