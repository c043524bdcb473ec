#include "restaurant/tablebooking/edittablebooking.h"

#include "core/changenotifier.h"
#include "core/isodate.h"
#include "ui/dropdowntextfrom.h"

Edittablebooking::Edittablebooking(const alltablebooking::Alltablebooking &booking, QWidget *parent)
    : TableBookingFormPage({.title = QStringLiteral("Update Booking Table"),
                               .button = QStringLiteral("Update"),
                               .roomHint = QString(),
                               .succeeded = QStringLiteral("Table Update Successfull"),
                               .failed = QStringLiteral("Table Update Unsuccessfull")},
        startOf(booking), false, parent)
    , booking_(booking)
{
    // The room shown must be one the update can name: a room missing from the look-up would
    // travel as null, and of two listed rooms of that number either could be meant.
    DropdownTextFrom::Options room = roomField()->options();
    room.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (!roomField()->currentId())
            return QStringLiteral("Select Room");
        return std::nullopt;
    };
    // A listed room picked takes the mark away at once.
    room.onChanged = [this, picked = room.onChanged](const std::optional<QString> &choice) {
        if (picked)
            picked(choice);
        if (roomField()->isInvalid())
            roomField()->validate();
    };
    roomField()->setOptions(room);
    roomField()->setShowsErrorText(true);
    listen(holder(), this, [this] { markUnlistedRoom(); });
    markUnlistedRoom();
}

void Edittablebooking::markUnlistedRoom()
{
    if (holder()->lookup() && !roomField()->currentId())
        roomField()->validate();
}

TableBookingFormPage::Start Edittablebooking::startOf(
    const alltablebooking::Alltablebooking &booking)
{
    Start start;
    start.room = booking.number;
    start.table = booking.table;
    start.tableId = booking.tableId;
    start.date = isodate::unpadded(booking.date);
    start.time = booking.startTime.value_or(QString());
    start.duration = booking.duration ? QString::number(*booking.duration) : QString();
    return start;
}

void Edittablebooking::send(
    const Tablebookingprovider::Values &values, crud::OutcomeCompletion done)
{
    // The list offers no edit for a booking without id.
    if (booking_.id)
        holder()->updatetable(*booking_.id, values, std::move(done));
}
