#pragma once

#include "hotel/allservicesdata.h"
#include "ui/formpage.h"

class ServiceFields;
class Servicesprovider;

// The update page of one service, opened from the services table with its record: the same three
// fields, filled from the record, a back arrow, and "Save", which shows "Service Update
// Successfull" (and reloads the services) or "Service Update Unsuccessfull". The page stays open
// with its values either way. Its "Services" items are the types the services page loaded.
class ServiceseditPage : public FormPage {
    Q_OBJECT
public:
    explicit ServiceseditPage(
        const allservicedata::Allservicesdata &service, qint64 id, QWidget *parent = nullptr);

    void validationchack();
    // Loads the services again.
    void refreshdata();

    qint64 serviceId() const { return id_; }
    ServiceFields *fields() const { return fields_; }

    // The form's start from the record: "Services" shows its service ("" when none), "Charge"
    // is "No" only for the charge "0", "Amount" shows the amount ("" when none).
    static int chargeOf(const allservicedata::Allservicesdata &service);

private:
    qint64 id_;
    Servicesprovider *holder_;
    ServiceFields *fields_;
};
