#pragma once

#include "core/changenotifier.h"
#include "core/record.h"
#include "core/recordlist.h"
#include "restaurant/tablebooking/alltablebooking.h"
#include "restaurant/tablebooking/roomtableinfo.h"
#include "ui/crud.h"

#include <QString>

#include <optional>

// The table bookings: the booking list, the look-up of the rooms and tables a booking can name,
// and the create, update and delete of a booking. It shows nothing; the pages report the
// outcome of a create or an update, and a delete is reported nowhere.
//
// Every request carries the JSON headers (Content-Type, Accept, Authorization), the GET and
// DELETE requests too. The look-up's body goes to the debug console whatever its status, the
// list's only when the status is not 200, and the writes' always. A reply that cannot be decoded
// changes nothing and notifies nobody; however a request ends, its flag comes down and its
// completion runs, so no spinner stays up.
class Tablebookingprovider : public ChangeNotifier {
    Q_OBJECT
public:
    using Booking = alltablebooking::Alltablebooking;
    using Lookup = tablebooking::roomtableinfo::Roomtableinfo;

    // The values a booking sends, as texts; a value that is nothing travels as JSON null.
    struct Values {
        std::optional<QString> roomId;
        std::optional<QString> tableId;
        std::optional<QString> date;
        std::optional<QString> startTime;
        std::optional<QString> duration;
    };

    Tablebookingprovider() = default;

    // The last look-up received; nothing until one has been.
    const std::optional<Lookup> &lookup() const { return lookup_; }
    // From the start of a look-up request until its reply is handled.
    bool lookupLoading() const { return lookupLoading_; }
    // From the start of a create or an update until its reply is handled.
    bool saving() const { return saving_; }
    // The last booking list received (it grows with the restaurant's business).
    const record::List<Booking> &bookings() const { return bookings_; }

    // GET /api/table-bookings.
    void getalltablebooking(crud::OutcomeCompletion done = {});
    // GET /api/table-bookings/room-table-info.
    void getroomtableinfo(crud::OutcomeCompletion done = {});
    // POST /api/table-bookings with {"room_id", "table_id", "date", "start_time", "duration"},
    // each a JSON string or null.
    void newtablebooking(const Values &values, crud::OutcomeCompletion done = {});
    // POST /api/table-bookings/<id> with {"room_id", "table_id", "_method": "put", "date",
    // "start_time", "duration"}.
    void updatetable(qint64 id, const Values &values, crud::OutcomeCompletion done = {});
    // DELETE /api/table-bookings/<id>. The list keeps the booking and nobody is notified.
    void deletetable(qint64 id, crud::OutcomeCompletion done = {});

private:
    std::optional<Lookup> lookup_;
    bool lookupLoading_ = false;
    bool saving_ = false;
    record::List<Booking> bookings_;
};
