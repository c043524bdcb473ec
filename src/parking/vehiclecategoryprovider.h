#pragma once

#include "core/changenotifier.h"
#include "parking/allvehiclecategory.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The car park's vehicle categories (/api/vehicle-categories) for the category page. The changes
// show the reply's "message" (200) or "errors" in a floating notification on `page`; a reply
// that is not JSON shows nothing and notifies nobody. Nothing reloads the list. No busy flag.
class VehicleCategoryProvider : public ChangeNotifier {
    Q_OBJECT
public:
    VehicleCategoryProvider() = default;

    const QList<allvehiclecategory::Allveichecategory> &vehiclecategories() const
    {
        return vehiclecategories_;
    }

    // GET: 200 replaces the list, another status writes the body to the debug console. Notifies.
    void getallveichecategory(crud::OutcomeCompletion done = {});
    // POST, multipart "name". A refusal's body goes to the debug console. Does not notify.
    void newvehiclecategory(const QString &name, QWidget *page, crud::OutcomeCompletion done = {});
    // POST <id>, multipart "name", "_method" = "put". A refusal's reason phrase goes to the debug
    // console. Notifies.
    void updatevehiclecategory(const QString &name, const QString &id, QWidget *page,
        crud::OutcomeCompletion done = {});
    // DELETE <id>. A refusal's body goes to the debug console. Notifies.
    void deletevehiclecategory(const QString &id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    QList<allvehiclecategory::Allveichecategory> vehiclecategories_;
};
