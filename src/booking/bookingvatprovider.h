#pragma once

#include "booking/allbookingvat.h"
#include "core/changenotifier.h"
#include "ui/crud.h"

#include <optional>

class QWidget;

// The hotel's booking VAT (/api/booking-vats): the one record, and its create, update and
// delete. Requests carry exactly Accept and Authorization (create and update are multipart forms
// of text fields).
//
// Every operation completes once its request has ended, also when no reply arrived or it could
// not be read (then nothing is shown and the failure goes to the debug console).
class BookingvatProvider : public ChangeNotifier {
    Q_OBJECT
public:
    BookingvatProvider() = default;

    // True while a create or update runs (the edit page's spinner).
    bool busy() const { return busy_; }
    // The record of the last successful load; nothing before the first one. Never cleared by a
    // failed load.
    const std::optional<allbookingvat::Allbookingvat> &bookingvat() const { return bookingvat_; }

    // GET /api/booking-vats. Status 200 with one object replaces the record; anything else keeps
    // it. Notifies either way.
    void getallbookingvat(crud::Completion done = {});
    // POST /api/booking-vats, multipart "vat" as typed. Shows "message" (200) or "errors" on
    // `page`; the busy flag is up while it runs.
    void newbookingvat(const QString &vat, QWidget *page, crud::Completion done = {});
    // POST /api/booking-vats/<id>, multipart "vat" as typed and "_method" = "put"; as
    // newbookingvat.
    void updatebookingvat(const QString &vat, QWidget *page, qint64 id, crud::Completion done = {});
    // DELETE /api/booking-vats/<id>. Shows "message" (200) or "errors" on `page`. The record
    // stays as it was: the list page reloads it.
    void bookingvatdelete(qint64 id, QWidget *page, crud::Completion done = {});

private:
    bool busy_ = false;
    std::optional<allbookingvat::Allbookingvat> bookingvat_;
};
