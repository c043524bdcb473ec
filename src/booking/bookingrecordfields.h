#pragma once

#include "booking/bookingroominfo.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BookinginfoUpdateProvider;
class QObject;
class TextFromPage;

// The fields of a booking tab that show values of the booking record, each with the text it
// shows for a record. A tab page is built from the record held when its tab was shown; when the
// record is reloaded (after a send of the same booking went through, possibly while another tab
// was shown), follow() writes the newer record's texts into every field the user has not changed,
// so an untouched field never sends back the value from before the change. A field the user
// changed keeps its text, unless a send of this page carried it and the service took it: the
// reload then says what the service made of it, and the field shows that too (a Person saved as 3
// that the service holds as 5 shows 5, and an untouched "Update" sends 5).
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
    // The completion to hand a send of what the fields show now (it runs only while `page`
    // exists). Once the send went through, the texts sent count as the record's own: the reload
    // that follows shows in every field still showing what was sent. A field changed after the
    // send keeps its text. The holder drops the record before such a completion runs, so the next
    // record followed is the reload's.
    crud::Completion sent(QObject *page);

private:
    void follow(const bookingroominfo::BookingInfo &newer);

    struct Entry {
        TextFromPage *field;
        Text text;
        std::optional<QString> stored; // what a send the service took put in the field
    };
    bookingroominfo::BookingInfo record_;
    QList<Entry> entries_;
};
