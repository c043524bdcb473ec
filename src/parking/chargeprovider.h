#pragma once

#include "core/changenotifier.h"
#include "parking/allcharge.h"
#include "parking/allvehiclecategory.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The car park's rate card (/api/charges) and the vehicle categories its two forms offer
// (/api/vehicle-categories). The loads write a refusal's body to the debug console and notify
// however they end. The changes show the reply's "message" (200) or "errors" in a floating
// notification on `page` and notify; a reply that is not JSON shows nothing. No operation reloads
// a list by itself.
class ChargeProvider : public ChangeNotifier {
    Q_OBJECT
public:
    ChargeProvider() = default;

    const QList<allvehiclecategory::Allveichecategory> &vehiclecategories() const
    {
        return vehiclecategories_;
    }
    // Set while the category list loads: the forms show their spinner.
    bool isLoading() const { return loading_; }
    const QList<allcharge::AllCharge> &chargelist() const { return chargelist_; }

    void getallcharge(crud::OutcomeCompletion done = {});
    void getallvehiclecategory(crud::OutcomeCompletion done = {});
    // POST /api/charges, multipart "category", "type", "charge".
    void newcharge(const QString &category, const QString &type, const QString &charge,
        QWidget *page, crud::OutcomeCompletion done = {});
    // POST /api/charges/<id>, multipart "category", "type", "charge", "_method" = "put".
    void updatecharge(const QString &category, const QString &type, const QString &charge,
        QWidget *page, const QString &id, crud::OutcomeCompletion done = {});
    // DELETE /api/charges/<id>.
    void deletecharge(const QString &id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    void change(QWidget *page, const ServiceRequest &request, crud::OutcomeCompletion done);

    QList<allvehiclecategory::Allveichecategory> vehiclecategories_;
    bool loading_ = false;
    QList<allcharge::AllCharge> chargelist_;
};
