#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class DropdownTextFrom;
class QWidget;
class Servicesprovider;
class TextFromPage;

// The row of fields that the services page and the service update page share: "Services" (the
// service types by name), "Charge" ("Yes" or "No") and "Amount", with what they leave in the
// page's state when the form is saved.
//
// The type's id is that of the type the drop-down names: the edited service's own type while it
// still shows it, else the type picked. A choice that names no type (none made, a type without a
// name) leaves no id, so the service receives null rather than an id left from an earlier choice.
// While the charge is "Yes" an empty Amount is refused with "Enter Amount".
class ServiceFields : public QObject {
    Q_OBJECT
public:
    struct Initial {
        std::optional<QString> service; // the "Services" selection; nothing: none
        std::optional<QString> serviceId; // the id of the type it names
        int charge = 0; // 1 shows "Yes", 0 "No"
        QString amount;
    };

    ServiceFields(Servicesprovider *holder, const Initial &initial, QObject *parent);

    // The three fields, in their order on the page.
    QList<QWidget *> widgets() const;
    DropdownTextFrom *serviceField() const { return service_; }
    DropdownTextFrom *chargeField() const { return charge_; }
    TextFromPage *amountField() const { return amount_; }

    // The service types' names, refreshed from the holder.
    void refreshTypes();

    // The page's state, as the last pick or save left it.
    std::optional<QString> serviceTypeId() const { return typeId_; }
    int charge() const { return chargeValue_; }
    std::optional<QString> amount() const { return amountText_; }

private:
    void setCharge(const std::optional<QString> &choice);

    Servicesprovider *holder_;
    std::optional<QString> typeId_;
    int chargeValue_ = 0;
    std::optional<QString> amountText_;
    DropdownTextFrom *service_;
    DropdownTextFrom *charge_;
    TextFromPage *amount_;
};
