#pragma once

#include "restaurant/tablebooking/tablebookingprovider.h"
#include "ui/formpage.h"

#include <QString>

#include <optional>

class DropdownTextFrom;
class TextController;
class TextFromPage;

// What the new-booking and the booking update forms share: "Room" and "Table" (the numbers of
// the look-up's rooms and tables), "Date" and "Time" (filled by their pickers only: what is
// shown is what is sent), "Duration", and the save button.
//
// - Opening loads the look-up; the spinner stands in place of the form until this page's load
//   has ended and while any look-up of the holder runs. When this page's own load failed the
//   page says so instead of offering empty drop-downs, or the look-up an earlier visit loaded.
// - Room and Table: a pick, and the form's save, keep the id of the entry the drop-down names
//   (the row picked; untouched on the update form, the booking's own table); a choice that names
//   none keeps the id found before (none: JSON null is sent, and the service decides).
// - Date: the picker opens on today, from 1 January 1500 to 1 January 3000, and writes the
//   unpadded "2024-3-5". Time: the picker opens on the time now and writes "9:15 PM".
// - Save: an empty Date, Time or Duration says "Enter Date", "Enter Time" or "Enter Duration"
//   under it and nothing is sent; otherwise the page's request goes once (the button turns into
//   a spinner while the holder saves) and a plain notification tells the outcome. The form keeps
//   its values, so another press sends the booking again.
class TableBookingFormPage : public FormPage {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString button;
        QString roomHint;
        QString succeeded;
        QString failed;
    };
    // What the fields start with (the update page's booking).
    struct Start {
        std::optional<QString> room; // a booking names its room by number only
        std::optional<QString> table;
        std::optional<qint64> tableId;
        QString date;
        QString time;
        QString duration;
    };

    DropdownTextFrom *roomField() const { return roomField_; }
    DropdownTextFrom *tableField() const { return tableField_; }
    TextFromPage *dateField() const { return dateField_; }
    TextFromPage *timeField() const { return timeField_; }
    TextFromPage *durationField() const { return durationField_; }

    void validationchack();

protected:
    TableBookingFormPage(
        const Texts &texts, const Start &start, bool gapBeforeButton, QWidget *parent);

    Tablebookingprovider *holder() const { return holder_; }
    // Sends the saved values; `done` learns the outcome.
    virtual void send(const Tablebookingprovider::Values &values, crud::OutcomeCompletion done) = 0;

private:
    void refresh();
    DropdownTextFrom *choiceField(const QString &label, const QString &hint,
        const std::optional<QString> &selected, const std::optional<qint64> &selectedId,
        std::optional<QString> *id);
    TextFromPage *requiredField(const QString &label, const QString &hint, const QString &empty,
        TextController *controller, std::function<void(const QString &)> saved);
    void pickDate();
    void pickTime();

    Texts texts_;
    Tablebookingprovider *holder_;
    bool loaded_ = false;
    bool lookupFailed_ = false; // this page's own load of the look-up failed
    Tablebookingprovider::Values values_;
    TextController *dateController_;
    TextController *timeController_;
    DropdownTextFrom *roomField_;
    DropdownTextFrom *tableField_;
    TextFromPage *dateField_;
    TextFromPage *timeField_;
    TextFromPage *durationField_;
};
