#include "booking/bookingrecordfields.h"

#include "booking/bookinginfoupdateprovider.h"
#include "ui/textfrompage.h"

BookingRecordFields::BookingRecordFields(const bookingroominfo::BookingInfo &record)
    : record_(record)
{
}

QString BookingRecordFields::initial(const Text &text) const
{
    return text(record_).value_or(QString());
}

void BookingRecordFields::add(TextFromPage *field, Text text)
{
    entries_.append(Entry {field, std::move(text)});
}

void BookingRecordFields::followHeld(const BookinginfoUpdateProvider &holder)
{
    const std::optional<qint64> id = record_.booking.id;
    if (!id)
        return;
    if (const std::optional<bookingroominfo::BookingInfo> newer = holder.recordFor(*id))
        follow(*newer);
}

void BookingRecordFields::follow(const bookingroominfo::BookingInfo &newer)
{
    if (newer == record_)
        return;
    for (const Entry &entry : std::as_const(entries_)) {
        const std::optional<QString> before = entry.text(record_);
        const std::optional<QString> after = entry.text(newer);
        // Changed by the user, or no longer in the record: the field keeps what it shows.
        if (!before || !after || entry.field->text() != *before)
            continue;
        entry.field->setText(*after);
    }
    record_ = newer;
}
