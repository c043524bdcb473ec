#include "hotel/servicefields.h"

#include "hotel/servicesprovider.h"
#include "ui/dropdowntextfrom.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

namespace {

QStringList typeNames(const Servicesprovider *holder)
{
    QStringList names;
    for (const hotelservices::Allservicestype &type : holder->servicestypes())
        names.append(itemNameText(type));
    return names;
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
    service.items = typeNames(holder_);
    service.selectedItem = initial.service;
    service.onChanged
        = [this](const std::optional<QString> &choice) { typeId_ = typeIdOf(choice); };
    service.onSaved = [this](const std::optional<QString> &choice) { typeId_ = typeIdOf(choice); };
    service_ = new DropdownTextFrom(service);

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
    service_->setItems(typeNames(holder_));
}

std::optional<QString> ServiceFields::typeIdOf(const std::optional<QString> &choice) const
{
    return idOfChoice(
        holder_->servicestypes(), [](const hotelservices::Allservicestype &t) { return t.name; },
        choice);
}

void ServiceFields::setCharge(const std::optional<QString> &choice)
{
    chargeValue_ = choice == QStringLiteral("Yes") ? 1 : 0;
}
