#pragma once

#include "core/changenotifier.h"
#include "hotel/allservicesdata.h"
#include "hotel/records/allservicestype.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The hotel's services (GET /api/services) and the catalogue of service types they are chosen
// from (GET /api/service, read without a token), with the create, update and delete of a service.
// Every request carries Content-Type: application/json and Accept, the reads and the delete too.
class Servicesprovider : public ChangeNotifier {
    Q_OBJECT
public:
    Servicesprovider() = default;

    const QList<hotelservices::Allservicestype> &servicestypes() const { return types_; }
    const QList<allservicedata::Allservicesdata> &services() const { return services_; }
    // Up while a create runs.
    bool busy() const { return busy_; }

    // GET /api/service. Status 200 replaces the types; anything else keeps them. Notifies, and
    // completes with true on status 200.
    void getallservicestype(crud::Completion done = {});
    // GET /api/services. Status 200 replaces the services; anything else keeps them. Notifies.
    void getallservicedat(crud::Completion done = {});
    // POST /api/services, JSON {"service_id", "charge", "charge_amount"} (see serviceBody). The
    // reply body goes to the debug console; a refusal shows its "errors" on `context`.
    void newservices(const std::optional<QString> &amount, int charge,
        const std::optional<QString> &serviceTypeId, QWidget *context, crud::Completion done = {});
    // POST /api/services/<id>, the same JSON and "_method" = "put". Shows none of the service's
    // words; the page's own `words` follow the outcome (crud::OwnWords). Completes with true on
    // status 200.
    void servicesupdate(const std::optional<QString> &amount, int charge, qint64 id,
        const std::optional<QString> &serviceTypeId, const crud::OwnWords &words,
        crud::Completion done = {});
    // DELETE /api/services/<id>. A refusal shows its "errors" on `context`. Completes once a reply
    // has arrived; without one it never completes (the delete alert stays open).
    void servicedelete(qint64 id, QWidget *context, crud::Completion done = {});

    // The JSON body of a create or update: "service_id" (the type's id as a text, null when none
    // was picked), "charge" (the number 1 or 0) and "charge_amount": the number 0 when the charge
    // is 0, else the amount text as typed.
    static Json serviceBody(
        const std::optional<QString> &amount, int charge, const std::optional<QString> &typeId);

private:
    QList<hotelservices::Allservicestype> types_;
    QList<allservicedata::Allservicesdata> services_;
    bool busy_ = false;
};
