#pragma once

#include "core/changenotifier.h"
#include "tour/allguidecharge.h"
#include "tour/tourhelper.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The guides' charges (/api/tour-charges) and the guides and packages the two charge forms offer
// (its own copy of the tour look-up lists, /api/tour-helper-info). Requests carry exactly Accept
// and Authorization; only status 200 is success; a successful load replaces what it loads and
// nothing reloads the list after a change. The changes show the reply's "message" (200) or
// "error" in a floating notification on `page` and notify; a reply that is not a JSON object, or
// none at all, shows nothing and notifies nobody.
class GuideChargeProvider : public ChangeNotifier {
    Q_OBJECT
public:
    GuideChargeProvider() = default;

    const QList<allguidecharge::AllGuideCharge> &charges() const { return charges_; }
    // Absent until a look-up has loaded in this sign-in.
    const std::optional<tourhelper::TourHelper> &helper() const { return helper_; }
    // Set while the look-up loads (the forms' spinner); every ending of the load clears it.
    bool isLoading() const { return loading_; }

    // GET /api/tour-charges: status 200 replaces the list; another status writes the body to the
    // debug console. Notifies after a readable reply.
    void getallguidecharge(crud::OutcomeCompletion done = {});
    // GET /api/tour-helper-info under the loading flag; notifies however it ends.
    void tourehelper(crud::OutcomeCompletion done = {});
    // POST /api/tour-charges, multipart "guide_id", "type", "tour_package_id", "charge".
    void newguidecharge(const QString &guideId, const QString &type, const QString &packageId,
        const QString &charge, QWidget *page, crud::OutcomeCompletion done = {});
    // POST /api/tour-charges/<id>, the same fields, then "_method" = "put".
    void updateguidecharge(qint64 id, const QString &guideId, const QString &type,
        const QString &packageId, const QString &charge, QWidget *page,
        crud::OutcomeCompletion done = {});
    // DELETE /api/tour-charges/<id>, no body.
    void deleteguidecharge(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    std::optional<tourhelper::TourHelper> helper_;
    bool loading_ = false;
    QList<allguidecharge::AllGuideCharge> charges_;
};
