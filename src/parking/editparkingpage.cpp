/*
 * Shows one parking for editing and sends the changed values back. The fields start from the list
 * row, but the status waits for the record that the provider loads by id; chainEnded() then
 * decides between the form and a failure line. Provider notifications reach refresh(), which
 * updates the spinner, the choices and the account lists. On a save the fields write into texts_
 * through their callbacks, validationchack() adds the chosen ids and payment values, and the
 * provider gets the whole set at once.
 */
#include "parking/editparkingpage.h"

#include "core/registry.h"
#include "core/timeofday.h"
#include "parking/parkingchoices.h"
#include "accounts/records/paymentlists.h"
#include "parking/parkingfields.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/paymentfields.h"
#include "ui/timepicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include <memory>

namespace {

// These labels are both the drop-down's items and the values compared when the status is read or
// sent, so each text has one definition.
const QString in = QStringLiteral("In");
const QString out = QStringLiteral("Out");

constexpr int boxMargin = 5;
constexpr int boxBorder = 1;
constexpr QColor boxColour(0x00, 0x80, 0x80);

// The widget of `page` that holds `inner`: the page's body under its title bar.
QWidget *bodyOf(QWidget *page, QWidget *inner)
{
    // Climbs from `inner` to the direct child of `page`. `inner` must be a descendant of `page`,
    // since the loop has no other end.
    QWidget *w = inner;
    while (w->parentWidget() != page)
        w = w->parentWidget();
    return w;
}

} // namespace

// Gives the method to preselect, and also the one sent when the payment group reports none. The
// match is exact: "bank" is not "Bank" and falls back to the first method, as an absent one does.
QString EditParkingPage::methodOf(const allparking::Allparking &row)
{
    if (row.method && PaymentFields::paymentMethods().contains(*row.method))
        return *row.method;
    return PaymentFields::paymentMethods().first();
}

// body_ can be found in the initialiser list because FormPage, and with it form(), is built before
// the members. An id_ left empty marks a row without an id, which the load below and chainEnded()
// both test.
EditParkingPage::EditParkingPage(const allparking::Allparking &row, QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("Update Parking"), .buttonText = QStringLiteral("Save")}, parent)
    , row_(row)
    , id_(row.id ? QString::number(*row.id) : QString())
    , holder_(Registry::instance().get<ParkingProvider>())
    , body_(bodyOf(this, form()))
{
    // What the body shows stands inside the box; paintEvent draws its border.
    const int inset = boxMargin + boxBorder;
    // The contents stand 6 pixels in, 5 of margin and 1 of border, so no field covers the line
    // drawn on the page.
    body_->setContentsMargins(inset, inset, inset, inset);

    auto *bar = new QLabel(QStringLiteral("new Charge"));
    bar->setObjectName(QStringLiteral("parkingBar"));
    bar->setStyleSheet(QStringLiteral(
        "QLabel { background: #008080; color: white; font-size: 16px; padding: 8px 10px; }"));
    addWidget(bar);

    // Untouched, the three send the parking's own ids (its room even when no longer listed).
    choices_ = new ParkingChoices(holder_,
        {.room = allparking::roomNumberText(row),
            .category = row.name.value_or(QString()),
            .type = row.type.value_or(QString()),
            .roomId = idText(row.roomId),
            .categoryId = row.vehicleCategoryId,
            .chargeId = row.chargeId},
        this);
    addRow({choices_->room()});
    addRow({choices_->category()});
    addRow({choices_->type()});

    // Records the field for textField() as well as placing it in the form. The order of these
    // calls is the order on screen.
    const auto text = [this](TextFromPage *field) {
        textFields_.append(field);
        addRow({field});
        return field;
    };
    text(requiredParkingText(QStringLiteral("Vehicle"), QStringLiteral("Enter Vehicle"),
        [this](const QString &t) { texts_.vehicle = t; }, row.vehicle.value_or(QString())));
    text(requiredParkingText(QStringLiteral("Registration Number"),
        QStringLiteral("Enter Registration Number"),
        [this](const QString &t) { texts_.registrationNumber = t; },
        row.registrationNumber.value_or(QString())));

    // Set by the service when the vehicle came in: shown only.
    TextFromPage::Options inTime;
    inTime.name = QStringLiteral("In Time");
    inTime.hinttext = inTime.name;
    inTime.initialValue = row.inTime.value_or(QString());
    // With no onSaved callback, this text never enters texts_.
    text(new TextFromPage(inTime))->lineEdit()->setReadOnly(true);

    TextFromPage::Options outTime;
    outTime.name = QStringLiteral("out Time");
    outTime.hinttext = QStringLiteral("Out Time");
    outTime.initialValue = row.outTime.value_or(QString());
    outTime.onSaved = [this](const QString &t) { texts_.outTime = t; };
    // The picker opens on the time of day now; a picked time is what is shown and sent.
    auto outField = std::make_shared<QPointer<TextFromPage>>();
    // The callback needs the field, which is created only after its options are complete, so both
    // share a pointer that is filled afterwards. It is a QPointer, so it turns null if the field
    // is destroyed while the picker is open. A picker that returns no time leaves the text as it
    // was.
    outTime.onPick = [this, outField] {
        TimePicker::pick(this, {}, [field = *outField](std::optional<QTime> picked) {
            if (field && picked)
                field->setText(timeofday::text(*picked));
        });
    };
    *outField = text(new TextFromPage(outTime));

    text(requiredParkingText(QStringLiteral("Charge"), QStringLiteral("Enter Charge"),
        [this](const QString &t) { texts_.charge = t; }, row.charge.value_or(QString())));

    PaymentFields::Options pay;
    pay.inputs = {
        {PaymentInput::Method, {QStringLiteral("Payment Method")}},
        {PaymentInput::Bank, {QStringLiteral("Bank")}},
        {PaymentInput::MobileBank, {QStringLiteral("MFS Payment")}},
        {PaymentInput::Paid,
            {QStringLiteral("Paid"), QStringLiteral("Paid"), KeyboardType::Text, {},
                [](const QString &t) -> std::optional<QString> {
                    if (t.isEmpty())
                        return QStringLiteral("Enter Paid");
                    return std::nullopt;
                }}},
    };
    pay.initialMethod = methodOf(row);
    pay.onMethodPicked = [this](const QString &method) {
        // Stays true for the life of the page. From then on the account checks below accept an
        // empty account, whichever method is selected.
        methodPicked_ = true;
        // A bank picked here starts on the first bank; an account starts on none.
        if (method == QStringLiteral("Bank")) {
            // With no banks loaded, both the text and the id are cleared, so no earlier bank stays
            // selected.
            const QList<allbank::Allbank> &banks = holder_->banks();
            payment_->dropdown(PaymentInput::Bank)
                ->setSelectedItem(banks.isEmpty() ? QString() : itemNameText(banks.first().name),
                    banks.isEmpty() ? std::nullopt : idText(banks.first().id));
        }
    };
    payment_ = new PaymentFields(pay, this);
    // The method of the record names no account: one must be chosen before it is sent again.
    const auto accountRequired = [this](PaymentInput input, const QString &error) {
        DropdownTextFrom *field = payment_->dropdown(input);
        // Works on a copy of the field's present options, so replacing them changes the validator
        // and keeps the rest. The old validator is captured as `own` and still runs.
        DropdownTextFrom::Options o = field->options();
        o.validator = [this, field, error, own = o.validator](
                          const std::optional<QString> &choice) -> std::optional<QString> {
            // The group's own check first: a list that did not load.
            if (const std::optional<QString> failed = own ? own(choice) : std::nullopt)
                return failed;
            // For a row paid by "Bank" with nothing touched, both conditions are false and "Select
            // Bank" appears. Choosing a bank satisfies the second, picking any method the first.
            if (methodPicked_ || field->currentId())
                return std::nullopt;
            return error;
        };
        field->setOptions(o);
        field->setShowsErrorText(true);
    };
    accountRequired(PaymentInput::Bank, QStringLiteral("Select Bank"));
    accountRequired(PaymentInput::MobileBank, QStringLiteral("Select MFS"));
    addRow({payment_->field(PaymentInput::Method)});
    addRow({payment_->field(PaymentInput::Bank)});
    addRow({payment_->field(PaymentInput::MobileBank)});

    text(requiredParkingText(QStringLiteral("Remark"), QStringLiteral("Enter Remark"),
        [this](const QString &t) { texts_.remark = t; }, row.remark.value_or(QString())));
    // This field belongs to the payment group, so its starting text is set here and it is not in
    // textFields_.
    payment_->textField(PaymentInput::Paid)->setText(row.paid.value_or(QString()));
    addRow({payment_->field(PaymentInput::Paid)});

    DropdownTextFrom::Options status;
    status.name = QStringLiteral("Status type");
    status.items = {in, out};
    status.onSaved = [this](const std::optional<QString> &choice) {
        // Anything other than "In", even no choice, is sent as "2".
        texts_.status = choice == in ? QStringLiteral("1") : QStringLiteral("2");
    };
    status_ = new DropdownTextFrom(status);
    addRow({status_});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &EditParkingPage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    // With no id there is nothing to request. The load counts as ended at once, and chainEnded()
    // finds no record and shows the failure line.
    if (id_.isEmpty()) {
        loaded_ = true;
        chainEnded();
    } else {
        // The outcome is ignored because chainEnded() judges by what the provider now holds.
        // loaded_ is set first, since chainEnded() ends in refresh(), which reads it.
        holder_->geteditparking(
            id_, crud::guarded(this, [this](crud::Outcome) {
                loaded_ = true;
                chainEnded();
            }));
    }
    refresh();
}

QRect EditParkingPage::formBox() const
{
    // A body of 400 by 600 at (0, 50) gives a box of 390 by 590 at (5, 55). paintEvent() draws it
    // as 389 by 589, and the pen's width fills it up to the full size.
    return body_->geometry().marginsRemoved(QMargins(boxMargin, boxMargin, boxMargin, boxMargin));
}

void EditParkingPage::paintEvent(QPaintEvent *event)
{
    FormPage::paintEvent(event);
    // The box holds the form only: the spinner and the line of a failed load stand alone.
    if (!showsForm())
        return;
    QPainter painter(this);
    painter.setPen(QPen(boxColour, boxBorder));
    painter.setBrush(Qt::NoBrush);
    // (A stroked rectangle is its size plus the pen's width.)
    painter.drawRect(formBox().adjusted(0, 0, -boxBorder, -boxBorder));
}

TextFromPage *EditParkingPage::textField(const QString &name) const
{
    // Names are compared exactly: the field is found as "out Time", not under its hint "Out Time".
    // The payment group's Paid field is tried last, and an unknown name gives null.
    for (TextFromPage *field : textFields_) {
        if (field->name() == name)
            return field;
    }
    if (payment_->textField(PaymentInput::Paid)->name() == name)
        return payment_->textField(PaymentInput::Paid);
    return nullptr;
}

void EditParkingPage::chainEnded()
{
    // Only the record this page's own load brought counts, never a copy of an earlier visit.
    const editparking::EditParking *own = id_.isEmpty() ? nullptr : holder_->parkingFor(id_);
    // The parking itself is checked before the look-ups, so its message wins when both failed. The
    // status is set only when both are there; a status that is absent or not "1" selects "Out".
    if (!own) {
        setUnavailable(QStringLiteral("This parking could not be loaded."));
    } else if (const QString missing = parkingLookupFailure(*holder_); !missing.isEmpty()) {
        setUnavailable(missing);
    } else {
        setUnavailable(QString());
        status_->setSelectedItem(own->parking.status == QStringLiteral("1") ? in : out);
    }
    showAccounts();
    refresh();
}

void EditParkingPage::showAccounts()
{
    // Missing bank lists affect only the account fields, not the whole page. The reload callback
    // ends in showAccounts() again, so the message goes once the lists are there and otherwise
    // stays with another chance to reload.
    payment_->setAccountsUnavailable(
        holder_->paymentListsLoaded() ? QString() : PaymentLists::failureText(), [this] {
            holder_->getallbanktype(
                crud::guarded(this, [this](crud::Outcome) { showAccounts(); }));
        });
}

void EditParkingPage::refresh()
{
    setLoading(!loaded_ || holder_->isBusy());
    choices_->refresh();
    payment_->setBanks(paymentChoices(holder_->banks()));
    payment_->setMobileBanks(paymentChoices(holder_->mobileBanks()));
    // The box's border comes with the form and goes with it.
    if (showsForm() != boxShown_) {
        // Remembering the last state limits the repaint to real changes. The page itself draws the
        // border, so it is the page's area under the body that needs updating.
        boxShown_ = showsForm();
        update(body_->geometry());
    }
}

void EditParkingPage::validationchack()
{
    // A form that is saving, loading or unavailable stops here before it is validated, so a second
    // press sends no second request.
    if (isSaving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    // The callbacks run by save() do not cover room, category and type; their ids come from the
    // choices. If these give no ids, nothing is sent.
    const std::optional<ParkingChoices::Ids> ids = choices_->ids();
    if (!ids)
        return;
    texts_.categoryId = ids->category;
    texts_.chargeId = ids->charge;
    texts_.roomId = ids->room;
    const PaymentValues &values = payment_->values();
    texts_.paymentMethod = values.paymentMethod.value_or(methodOf(row_));
    texts_.bank = values.bank;
    texts_.mfsPaymentType = values.mfsPaymentType;
    texts_.paid = values.paid;
    // Set before the request starts, so a completion that arrives at once can still clear it. It
    // is cleared whatever the outcome, which lets the user try again after a failure.
    setSaving(true);
    holder_->updateparking(
        this, id_, texts_, crud::guarded(this, [this](crud::Outcome) { setSaving(false); }));
}
