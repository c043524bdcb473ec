#include "booking/bookingrecordfields.h"

#include "booking/bookinginfoupdateprovider.h"
#include "ui/textfrompage.h"

#include <QStringList>

#include <algorithm>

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
    entries_.append(Entry {field, std::move(text), std::nullopt});
}

void BookingRecordFields::followHeld(const BookinginfoUpdateProvider &holder)
{
    const std::optional<qint64> id = record_.booking.id;
    if (!id)
        return;
    if (const std::optional<bookingroominfo::BookingInfo> newer = holder.recordFor(*id))
        follow(*newer);
}

crud::Completion BookingRecordFields::sent(QObject *page)
{
    QStringList texts;
    for (const Entry &entry : std::as_const(entries_))
        texts.append(entry.field->text());
    return crud::guarded(page, [this, texts](bool ok) {
        if (!ok)
            return; // refused or unanswered: what the user typed is still only the user's
        for (qsizetype i = 0; i < entries_.size() && i < texts.size(); ++i)
            entries_[i].stored = texts.at(i);
    });
}

void BookingRecordFields::follow(const bookingroominfo::BookingInfo &newer)
{
    const bool saved = std::any_of(
        entries_.cbegin(), entries_.cend(), [](const Entry &e) { return e.stored.has_value(); });
    // A reload after a save is followed even when it equals the record from before: the service
    // may have kept nothing of what was sent.
    if (newer == record_ && !saved)
        return;
    for (Entry &entry : entries_) {
        // What the field shows while it agrees with the record as this page knows it.
        const std::optional<QString> held = entry.stored ? entry.stored : entry.text(record_);
        entry.stored.reset();
        const std::optional<QString> after = entry.text(newer);
        // Changed by the user since, or no longer in the record: the field keeps what it shows.
        if (!held || !after || entry.field->text() != *held)
            continue;
        entry.field->setText(*after);
    }
    record_ = newer;
}
