#pragma once

#include "ui/formpage.h"

class DatatablePage;
class ServiceFields;
class Servicesprovider;

// The hotel's services: a form that adds a service (its type, whether it is charged, the amount)
// above the table of the services it offers. It loads the service types when it opens (a spinner
// in place of the form until they arrive); the table loads the services itself.
class ServicesPage : public FormPage {
    Q_OBJECT
public:
    explicit ServicesPage(QWidget *parent = nullptr);

    // Validates, saves and sends the new service; then reloads the services whatever the outcome.
    // The form keeps its values.
    void validationchack();
    // Loads the services again.
    void refreshdata();

    ServiceFields *fields() const { return fields_; }
    DatatablePage *datatable() const { return table_; }

private:
    void refresh();

    Servicesprovider *holder_;
    ServiceFields *fields_;
    DatatablePage *table_;
};
