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
//
// A charge whose outcome is not known (no answer in time, a dropped connection, an answer that
// cannot be read) may have been stored: the page asks the service what is charged to that room
// now (ServiceChargeProvider::checkRoom) and shows it over "Save" (OutcomeCheck), which waits
// until that answer; a check that fails says so with "Reload".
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
    // Asks what is charged to room `roomNumber` now and shows it over "Save".
    void checkRoom(const QString &roomNumber);

    ServiceChargeProvider *holder_;
    PaymentFields *payment_;
    DropdownTextFrom *services_;
    bool loading_ = false;
    ServiceChargeProvider::Charge values_;
};
