/*
 * Takes a service charge for a room, sends it through the holder and, when the outcome stays
 * unknown, lists the room's charges. The constructor builds the rows, shows what the holder has
 * and starts a load, during which saving is blocked. Notifications from the holder run refresh,
 * which refills the drop-downs and copies its busy state. A click runs validationchack, which
 * gathers the inputs in values_, sends them and passes an unknown outcome to checkRoom.
 */
#include "booking/servicechargepage.h"

#include "core/isodate.h"
#include "core/registry.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/outcomecheck.h"
#include "ui/paymentfields.h"
#include "ui/textfrompage.h"

namespace {

TextFromPage *textField(const QString &name, const QString &empty, std::optional<QString> &into)
{
    // The saver holds a reference to `into`, so the target must live as long as the field can be
    // saved; the callers pass members of the page's values_.
    return requiredTextField(name, empty, QString(), [&into](const QString &text) { into = text; });
}

// The payment inputs of this page: the method (nothing preselected), the bank, the mobile-money
// account and a required Paid Amount on the ordinary keyboard.
PaymentFields::Options servicePaymentOptions()
{
    using Input = PaymentFields::Input;
    PaymentFields::Options o;
    o.cashPreselected = false;
    o.inputs = {
        {PaymentInput::Method, Input {QStringLiteral("Payment Method"), QStringLiteral("Payment Method")}},
        {PaymentInput::Bank, Input {QStringLiteral("bank List"), QStringLiteral("bank List")}},
        {PaymentInput::MobileBank, Input {QStringLiteral("Payment Type"), QStringLiteral("Payment Type")}},
        {PaymentInput::Paid,
            Input {QStringLiteral("Paid Amount"), QStringLiteral("Paid Amount"), KeyboardType::Text, {},
                [](const QString &text) -> std::optional<QString> {
                    // Only an empty text is refused here; "0" or any other text passes.
                    if (text.isEmpty())
                        return QStringLiteral("Enter Your paid amount");
                    return std::nullopt;
                }}},
    };
    return o;
}

} // namespace

ServiceChargePage::ServiceChargePage(QWidget *parent)
    : FormPage({.title = QStringLiteral("Service Charge"), .buttonText = QStringLiteral("Save")},
        parent)
    , holder_(Registry::instance().get<ServiceChargeProvider>())
    , payment_(new PaymentFields(servicePaymentOptions(), this))
{
    addRow({textField(QStringLiteral("Room Number"), QStringLiteral("Enter Your Room Number"),
        values_.roomNumber)});

    DropdownTextFrom::Options services;
    services.name = QStringLiteral("Services");
    services.hinttext = services.name;
    // The id follows the choice: the service picked; a choice that names none gives none.
    const auto lookUp
        = [this](const std::optional<QString> &) { values_.serviceId = services_->currentId(); };
    // Saving looks the id up again, so values_ matches the entry current at that moment. The
    // lambda reaches services_ through `this` because the drop-down is created only after it.
    services.onChanged = lookUp;
    services.onSaved = lookUp;
    services_ = new DropdownTextFrom(services);
    addRow({services_});

    addRow({textField(QStringLiteral("Charge Amount"), QStringLiteral("Enter Your charge bamount"),
        values_.charge)});
    for (PaymentInput input : payment_->inputs())
        addRow({payment_->field(input)});

    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &ServiceChargePage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    // Fills the drop-downs with what the holder has from before, while the new load is still to
    // come.
    refresh();

    // Set before the request starts, so the reply is what clears it; validationchack refuses to
    // send while it is true.
    loading_ = true;
    setLoading(true);
    holder_->getservicechargetype(crud::guarded(this, [this](bool ok) {
        loading_ = false;
        setLoading(false);
        // Without its own load of the services the form says so instead of offering empty
        // drop-downs, or what an earlier visit loaded; bank lists that failed stop only Bank and
        // MFS, so a charge paid in cash still goes.
        setUnavailable(!ok && !holder_->servicesLoaded()
                ? QStringLiteral(
                      "The services, banks and mobile-money accounts could not be loaded.")
                : QString());
        showAccounts();
    }));
}

void ServiceChargePage::showAccounts()
{
    // Called after the first load and after each retry, so the text passed follows the latest
    // state of the bank lists: empty once they are loaded, the failure text otherwise.
    payment_->setAccountsUnavailable(
        holder_->paymentListsLoaded() ? QString() : PaymentLists::failureText(), [this] {
            holder_->getallbanktype(crud::guarded(this, [this](bool) { showAccounts(); }));
        });
}

void ServiceChargePage::refresh()
{
    services_->setEntries(
        dropdownEntries(holder_->services(), &servicechargetype::ServicesChargetype::name,
            &servicechargetype::ServicesChargetype::serviceId, QStringLiteral("null")));
    payment_->setBanks(paymentChoices(holder_->banks()));
    payment_->setMobileBanks(paymentChoices(holder_->mobileBanks()));
    // Together with the isSaving() test in validationchack, this keeps a second charge from being
    // sent while the holder is busy.
    setSaving(holder_->busy());
}

void ServiceChargePage::validationchack()
{
    // Validation stands last, so the fields are judged only when nothing else stops the save.
    if (isSaving() || loading_ || isUnavailable() || !form()->validate())
        return;
    // Must run before the payment values are copied and the request is made, as it fills both
    // through the fields' savers.
    form()->save();
    const PaymentValues &p = payment_->values();
    // Just these four are copied because servicePaymentOptions offers just these inputs; the
    // mobile-money choice is mfsPaymentType.
    values_.paymentMethod = p.paymentMethod;
    values_.bank = p.bank;
    values_.mfsPaymentType = p.mfsPaymentType;
    values_.paid = p.paid;
    // Drops the result of an earlier check, which does not speak for this attempt.
    outcomeCheck()->clear();
    // Copied now, because values_ may hold another room number by the time the answer arrives.
    const QString room = values_.roomNumber.value_or(QString());
    holder_->servicechargestore(
        values_, this, crud::guarded(this, [this, room](crud::Outcome outcome) {
            if (outcome == crud::Outcome::Unknown)
                checkRoom(room);
        }));
    // Read directly instead of waiting for the holder's notification, so a quick second click
    // already meets the saving state.
    setSaving(holder_->busy());
}

void ServiceChargePage::checkRoom(const QString &roomNumber)
{
    outcomeCheck()->checking([this, roomNumber] { checkRoom(roomNumber); });
    holder_->checkRoom(roomNumber, crud::guarded(this, [this, roomNumber](bool) {
        OutcomeCheck *check = outcomeCheck();
        // The reply's flag is ignored; what counts is whether charges for this room are held. The
        // cases go in order: nothing held leaves the outcome open, no booking id means no current
        // booking, and only then are the services listed.
        const ServiceChargeProvider::RoomCharges *held = holder_->chargesFor(roomNumber);
        if (!held) {
            check->failed(QStringLiteral("The charges of room %1 could not be loaded, so it is not "
                                         "known whether this charge was saved.")
                              .arg(roomNumber));
            return;
        }
        if (!held->bookingId) {
            check->held(QStringLiteral("Room %1 has no current booking.").arg(roomNumber), {});
            return;
        }
        QStringList lines;
        for (const bookingroomservice::Bookingroomservice &s : held->services) {
            // The four texts are filled in by one arg call, so a "%2" inside a service name is not
            // replaced. A missing name, charge or paid amount shows as an empty text.
            lines.append(QStringLiteral("%1: charge %2, paid %3, %4")
                             .arg(s.name.value_or(QString()), s.charge.value_or(QString()),
                                 s.paid.value_or(QString()), isodate::unpadded(s.date)));
        }
        // Reports what the room is charged with and does not decide whether the new charge is
        // among it; the reader compares.
        check->held(lines.isEmpty()
                ? QStringLiteral("Nothing is charged to room %1 now.").arg(roomNumber)
                : QStringLiteral("Charged to room %1 now:").arg(roomNumber),
            lines);
    }));
}
