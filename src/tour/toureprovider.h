#pragma once

#include "bookedrooms/allbookroom.h"
#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/recordlist.h"
#include "tour/toure.h"
#include "tour/tourhelper.h"
#include "ui/crud.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Everything the tour pages show and send: the tours (/api/tours), the look-up lists of the
// new-tour form (guides and packages), the rooms booked at present, one tour's details, the
// charge (and a package's duration) looked up for a guide, and the four participant lists a save
// of the form fills. Requests carry exactly Accept and Authorization; only status 200 is success;
// a successful load replaces what it loads and nothing reloads a list by itself. The create and
// the delete show the reply's "message" (200) or "error" in a floating notification on the page.
// A reply that cannot be read, or none at all, stores nothing and shows nothing; every busy flag
// still comes down.
class ToureProvider : public ChangeNotifier {
    Q_OBJECT
public:
    ToureProvider() = default;

    // Set while the look-up lists or a tour's details load (the new-tour form's spinner); every
    // ending of either load clears it.
    bool isBusy() const { return busy_; }
    // Grows with the hotel's business, so held compactly.
    const record::List<toure::AllToure> &toures() const { return toures_; }
    // The charge and duration of the last look-up answered, by type or by package.
    const std::optional<QString> &heldCharge() const { return charge_; }
    const std::optional<QString> &heldDuration() const { return duration_; }
    const std::optional<tourhelper::TourHelper> &helper() const { return helper_; }
    const QList<allbookroom::Allbookroom> &bookedRooms() const { return bookedRooms_; }
    // The details of tour `id`, when the newest details load asked for it and brought them;
    // nothing otherwise (another tour's details are never shown for this one, nor a copy an
    // earlier visit loaded: core/heldrecord.h).
    const toure::Singletoredetails *detailsFor(qint64 id) const { return details_.recordFor(id); }

    const QStringList &roomIds() const { return roomIds_; }
    const QStringList &persons() const { return persons_; }
    const QStringList &names() const { return names_; }
    const QStringList &charges() const { return charges_; }

    // GET /api/tours; notifies after a readable reply.
    void getalltoure(crud::OutcomeCompletion done = {});
    // GET /api/tour-helper-info under the busy flag; notifies however it ends.
    void tourehelper(crud::OutcomeCompletion done = {});
    // GET /api/booked-room; notifies after a readable reply.
    void getallbookingroom(crud::OutcomeCompletion done = {});
    // GET /api/tours/<id> under the busy flag; notifies however it ends. The details held before
    // go at once; only the reply to the newest request is kept, with the id it was asked for: a
    // late reply for a tour opened before changes nothing.
    void getsingletourdetails(qint64 id, crud::OutcomeCompletion done = {});
    // POST /api/get-charge-by-type, multipart "type", "guide_id". The reply is one JSON string
    // or null, which becomes the held charge; anything else stores nothing. A refusal writes its
    // reason phrase to the debug console. Notifies after a status 200 it could read. Sends
    // nothing (and returns false) without a guide or a type.
    bool getchargebytype(const std::optional<QString> &guideId, const std::optional<QString> &type,
        crud::OutcomeCompletion done = {});
    // POST /api/get-charge-by-package, multipart "package_id", "guide_id". The reply is an object
    // whose "charge" and "duration" (texts or null) become the held charge and duration; it goes
    // to the debug console. Notifies after a status 200 it could read. Sends nothing (and
    // returns false) without a guide or a package.
    bool getchargebypackage(const std::optional<QString> &guideId,
        const std::optional<QString> &packageId, crud::OutcomeCompletion done = {});
    // POST /api/tours: writes the four participant lists to the debug console, then sends the
    // multipart fields "guide_id", "type", "package_id", "duration", "charge", then the groups
    // "room_id[i]", "person[i]", "names[i]", "paid[i]", each whole. Sends nothing (and returns
    // false) without a guide or a type. Notifies however a readable reply ends.
    bool newtoure(const QString &charge, const QString &duration,
        const std::optional<QString> &guideId, const QString &packageId,
        const std::optional<QString> &type, const QStringList &roomIds,
        const QStringList &persons, const QStringList &names, const QStringList &charges,
        QWidget *page, crud::OutcomeCompletion done = {});
    // DELETE /api/tours/<id>, no body; the list is not loaded again.
    void deletetour(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

    // Empties the four participant lists; no notification.
    void resetvalue();
    // Append to the participant lists, then notify (a participant row as the form saves).
    void roomlistadd(const QString &roomId);
    void personlistadd(const QString &text);
    void namelistadd(const QString &text);
    void chargelistadd(const QString &text);

private:
    bool busy_ = false;
    record::List<toure::AllToure> toures_;
    std::optional<QString> charge_;
    std::optional<QString> duration_;
    std::optional<tourhelper::TourHelper> helper_;
    QList<allbookroom::Allbookroom> bookedRooms_;
    HeldRecord<toure::Singletoredetails> details_;
    QStringList roomIds_;
    QStringList persons_;
    QStringList names_;
    QStringList charges_;
};
