#pragma once

#include "booking/bookingroominfo.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BookinginfoUpdateProvider;
class TextFromPage;

// The fields of a booking tab that show values of the booking record, each with the text it
// shows for a record. A tab page is built from the record held when its tab was shown; when the
// record is reloaded (after a send of the same booking went through, possibly while another tab
// was shown), follow() writes the newer record's texts into every field the user has not changed,
// so an untouched field never sends back the value from before the change. A field the user
// changed keeps its text.
class BookingRecordFields {
public:
    // The text a field shows for a record; nothing when the record has no such value (a room
    // line it does not have).
    using Text = std::function<std::optional<QString>(const bookingroominfo::BookingInfo &)>;

    explicit BookingRecordFields(const bookingroominfo::BookingInfo &record);

    const bookingroominfo::BookingInfo &record() const { return record_; }
    // The text `text` gives for the record the fields were built from ("" for nothing).
    QString initial(const Text &text) const;
    void add(TextFromPage *field, Text text);
    // Takes the record `holder` holds of the same booking, when it holds one (a reload).
    void followHeld(const BookinginfoUpdateProvider &holder);

private:
    void follow(const bookingroominfo::BookingInfo &newer);

    struct Entry {
        TextFromPage *field;
        Text text;
    };
    bookingroominfo::BookingInfo record_;
    QList<Entry> entries_;
};
