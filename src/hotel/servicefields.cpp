/*
 * Builds the three form fields of a service and keeps their values as plain state for the page
 * that owns the form. Picks and saves reach that state through the field callbacks, while the
 * amount's validator reads the charge from it. A page therefore validates and saves the form first
 * and reads the values afterwards.
 */
#include "hotel/servicefields.h"

#include "hotel/servicesprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

namespace {

DropdownEntries typeEntries(const Servicesprovider *holder)
{
    return dropdownEntries(
        holder->servicestypes(), &hotelservices::Allservicestype::name, QStringLiteral("null"));
}

} // namespace

ServiceFields::ServiceFields(Servicesprovider *holder, const Initial &initial, QObject *parent)
    : QObject(parent)
    , holder_(holder)
    , chargeValue_(initial.charge)
{
    DropdownTextFrom::Options service;
    service.name = QStringLiteral("Services");
    service.hinttext = QStringLiteral("Services");
    service.selectedItem = initial.service;
    service.selectedId = initial.serviceId;
    // The id comes from the field, not from the text passed in. typeId_ stays empty until a change
    // or a save, even when an initial id was given.
    service.onChanged = [this](const std::optional<QString> &) { typeId_ = service_->currentId(); };
    service.onSaved = service.onChanged;
    service_ = new DropdownTextFrom(service);
    // The field must exist by now, since refreshTypes() writes into it.
    refreshTypes();

    DropdownTextFrom::Options charge;
    charge.name = QStringLiteral("Charge");
    charge.hinttext = QStringLiteral("Charge");
    charge.items = {QStringLiteral("Yes"), QStringLiteral("No")};
    charge.selectedItem = chargeValue_ == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
    charge.onChanged = [this](const std::optional<QString> &choice) { setCharge(choice); };
    charge.onSaved = [this](const std::optional<QString> &choice) { setCharge(choice); };
    charge_ = new DropdownTextFrom(charge);

    TextFromPage::Options amount;
    amount.name = QStringLiteral("Amount");
    amount.hinttext = QStringLiteral("Amount");
    amount.keyboardType = KeyboardType::Number;
    amount.initialValue = initial.amount;
    amount.validator = [this](const QString &text) -> std::optional<QString> {
        // The charge is looked up at validation time, so switching from "Yes" to "No" lets an
        // empty amount pass.
        if (chargeValue_ == 1 && text.isEmpty())
            return QStringLiteral("Enter Amount");
        return std::nullopt;
    };
    amount.onSaved = [this](const QString &text) { amountText_ = text; };
    amount_ = new TextFromPage(amount);
    // The outline alone would not say why an amount is needed.
    amount_->setShowsErrorText(true);
}

QList<QWidget *> ServiceFields::widgets() const
{
    return {service_, charge_, amount_};
}

void ServiceFields::refreshTypes()
{
    service_->setEntries(typeEntries(holder_));
}

void ServiceFields::setCharge(const std::optional<QString> &choice)
{
    chargeValue_ = choice == QStringLiteral("Yes") ? 1 : 0;
}
