#pragma once

#include "booking/servicechargeprovider.h"
#include "ui/formpage.h"

class DropdownTextFrom;
class PaymentFields;

// "Service Charge": charges one of the hotel's chargeable services to a room and records what the
// guest paid. Room Number, Services, Charge Amount, the payment method (nothing preselected) with
// the bank or mobile-money account it needs, Paid Amount, and "Save".
//
// Opening the page loads the services (a spinner stands in place of the form until that reply
// has been handled), then the banks and the mobile-money accounts, which fill their drop-downs
// when they arrive. The service and account ids are those of the entries picked (of two of one
// name, the one picked); a choice that is none travels as null. "Save" is a spinner while the
// request runs; the form keeps its values afterwards.
class ServiceChargePage : public FormPage {
    Q_OBJECT
public:
    explicit ServiceChargePage(QWidget *parent = nullptr);

    PaymentFields *payment() const { return payment_; }
    DropdownTextFrom *servicesField() const { return services_; }

    // Save: validate, save, send.
    void validationchack();

private:
    void refresh();
    // Bank and MFS say whether the bank lists could be loaded (with "Reload").
    void showAccounts();

    ServiceChargeProvider *holder_;
    PaymentFields *payment_;
    DropdownTextFrom *services_;
    bool loading_ = false;
    ServiceChargeProvider::Charge values_;
};
