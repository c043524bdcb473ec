#pragma once

#include "hall/hallbookingprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formpage.h"
#include "ui/paymentfields.h"
#include "ui/textfrompage.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QTime>

#include <optional>

class PaymentFields;

// "Hall Booking": a hall booked by the day or by the hour, for a guest in house or an outside
// customer, with the rent worked out from the hall's rent for one unit.
//
// - Opening loads the halls and the booked rooms; the spinner stands in place of the form until
//   both have ended, however they end. A load that fails shows a line saying so instead of
//   empty drop-downs, or of the lists an earlier visit loaded.
// - The customer's four fields show for "Outside"; the two times for "Hourly", the two dates for
//   "Daily". A hidden field keeps its text, and what it saved last is still sent.
// - The dates and times are filled by their pickers only. Days come from the two dates (calendar
//   days), hours from the two picked times (end hour of day minus start hour; minutes do not
//   count).
// - The rent of one unit is asked for whenever the hall or the booking type is picked, for the
//   current pair, and is used only for that pair. The Rent is worked out again whenever the hall,
//   the booking type, the span or that rent changes: the rent of one unit (a whole number) times
//   the units. When it cannot be worked out (no rent for the pair, no span, an end before its
//   start, a rent that is not a whole number, a product beyond 64 bits) a rent the form wrote
//   is taken away; one the user typed stays.
// - "Save" sends nothing, and the field says why, without a hall, a guest type, a room or a
//   payment method ("Select Hall", ...), or with an end before its start. A choice that names no
//   loaded record counts as none; the hall and room sent are the rows picked (of two of one name,
//   the one picked). One press sends once; the button shows its spinner while the send
//   waits, and after the reply another press sends again. The form keeps its values.
class NewHallBookingPage : public FormPage {
    Q_OBJECT
public:
    explicit NewHallBookingPage(QWidget *parent = nullptr);

    DropdownTextFrom *hallField() const { return hall_; }
    DropdownTextFrom *guestTypeField() const { return guestType_; }
    TextFromPage *nameField() const { return name_; }
    TextFromPage *phoneField() const { return phone_; }
    TextFromPage *emailField() const { return email_; }
    TextFromPage *addressField() const { return address_; }
    DropdownTextFrom *roomField() const { return room_; }
    DropdownTextFrom *bookingTypeField() const { return bookingType_; }
    TextFromPage *startTimeField() const { return startTimeField_; }
    TextFromPage *endTimeField() const { return endTimeField_; }
    TextFromPage *startDateField() const { return startDateField_; }
    TextFromPage *endDateField() const { return endDateField_; }
    TextFromPage *rentField() const { return rent_; }
    PaymentFields *payment() const { return payment_; }

    // Writes the rent of `units` days or hours into Rent, from the rent of one unit held for the
    // current hall and booking type; takes a rent it wrote before away when there is none.
    void differenttime(qint64 units);
    void validationchack();

private:
    enum class Moment { StartDate, EndDate, StartTime, EndTime };

    DropdownTextFrom *choiceField(const QString &name, const QString &hint,
        const QStringList &items, std::optional<QString> selected, ChoiceValidator validator,
        DropdownTextFrom::Callback onChanged, DropdownTextFrom::Callback onSaved);
    TextFromPage *pickerField(const QString &name, Moment moment);
    TextFromPage *customerField(
        const QString &name, KeyboardType keyboard, std::optional<QString> &into);
    void pick(Moment moment);
    void hallPicked();
    void bookingTypePicked(const QString &type);
    void applyShown();
    void showChoices();
    void refresh();
    void loadEnded();
    // A pick's load of the bank or mobile-money accounts has ended; `missing`: none came.
    void accountsEnded(PaymentInput input, bool missing);
    // The number of days or hours booked, by the booking type; nothing while a start or an end is
    // missing, or the end comes before the start.
    std::optional<qint64> span() const;
    void workOutRent();
    void forgetWrittenRent();
    std::optional<QString> endError(Moment end) const;

    HallbookingProvider *holder_;
    int loading_ = 0; // this page's opening loads still running
    crud::Outcome hallsLoad_ = crud::Outcome::Success;
    crud::Outcome roomsLoad_ = crud::Outcome::Success;
    // Why an account drop-down has nothing to offer: its list could not be loaded.
    QMap<PaymentInput, QString> accountsMissing_;

    HallBookingValues values_;
    std::optional<QString> hallId_; // of the hall picked last
    QString bookingTypeNow_ = QStringLiteral("Daily");
    std::optional<QString> guestTypeNow_;
    std::optional<QDate> startDate_;
    std::optional<QDate> endDate_;
    std::optional<QTime> startTime_;
    std::optional<QTime> endTime_;
    std::optional<std::optional<QString>> perUnitSeen_; // the rent of one unit the Rent follows
    std::optional<QString> writtenRent_; // the Rent text the form wrote itself

    DropdownTextFrom *hall_;
    DropdownTextFrom *guestType_;
    TextFromPage *name_;
    TextFromPage *phone_;
    TextFromPage *email_;
    TextFromPage *address_;
    DropdownTextFrom *room_;
    DropdownTextFrom *bookingType_;
    TextFromPage *startTimeField_;
    TextFromPage *endTimeField_;
    TextFromPage *startDateField_;
    TextFromPage *endDateField_;
    TextFromPage *rent_;
    PaymentFields *payment_;
};
