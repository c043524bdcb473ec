#pragma once

#include "core/changenotifier.h"
#include "gym/allgym.h"
#include "gym/allgymcharge.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The gym charges (/api/gym-charges) and this holder's own copy of the gyms its forms offer
// (/api/gyms). The same rules as GymProvider: "message"/"error" on `page` for the changes, no
// reloads, no busy flag (the charge pages show no spinner).
class GymChargeProvider : public ChangeNotifier {
    Q_OBJECT
public:
    GymChargeProvider() = default;

    const QList<gymcharge::AllgymCharge> &charges() const { return charges_; }
    const QList<allgym::Allgym> &gyms() const { return gyms_; }

    // GET /api/gym-charges: status 200 replaces the charges; another status writes the body to
    // the debug console. Notifies after any readable reply.
    void getallgymcharge(crud::OutcomeCompletion done = {});
    // GET /api/gyms, the same way, into this holder's gym list.
    void getallgym(crud::OutcomeCompletion done = {});
    // POST /api/gym-charges, multipart "gym_id", "charge".
    void newgymcharge(const QString &gymId, const QString &charge, QWidget *page,
        crud::OutcomeCompletion done = {});
    // POST /api/gym-charges/<id>, "gym_id", "charge", then "_method" = "put".
    void updategymcharge(qint64 id, const QString &gymId, const QString &charge, QWidget *page,
        crud::OutcomeCompletion done = {});
    // DELETE /api/gym-charges/<id>, no body.
    void deletegymcharge(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    QList<gymcharge::AllgymCharge> charges_;
    QList<allgym::Allgym> gyms_;
};
