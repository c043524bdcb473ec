#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/newestload.h"
#include "hotel/alldiscount.h"
#include "hotel/allhoteldiscount.h"
#include "hotel/edithoteldiscount.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The hotel's discount periods (/api/hotel-discounts) and the discounts they name (GET
// /api/discounts, read with Accept only and no token). The other requests carry Accept and
// Authorization; the create and the update are multipart forms of text fields.
class Discountprovider : public ChangeNotifier {
    Q_OBJECT
public:
    Discountprovider() = default;

    const QList<alldiscount::Alldiscount> &discounts() const { return discounts_; }
    // Whether the newest load of the discounts has brought them (an empty list may be what the
    // service has); false from the moment a load is sent, and after it failed, whatever an earlier
    // load left held (core/newestload.h).
    bool discountsLoaded() const { return discountsLoad_.loaded(); }
    const QList<allhoteldiscount::Allhoteldiscount> &periods() const { return periods_; }
    // Up while the discounts or one period load (the two share it: the first to end clears it).
    bool loading() const { return loading_; }
    // Up while a create runs.
    bool busy() const { return busy_; }

    // GET /api/discounts. Status 200 of the newest load replaces the discounts; anything else
    // keeps them.
    void getalldiscount(crud::Completion done = {});
    // GET /api/hotel-discounts. Status 200 replaces the periods; anything else keeps them. A reply
    // that cannot be read notifies nobody.
    void getallhoteldiscount(crud::Completion done = {});
    // GET /api/hotel-discounts/<id>. The update page is filled from the list row; the period is
    // kept for the id of the discount it names, which the row does not carry.
    void getedithoteldiscount(qint64 id, crud::Completion done = {});
    // The period the newest getedithoteldiscount loaded, when it was asked for `id`; else null,
    // also while it loads and after it failed (core/heldrecord.h).
    const edithoteldiscount::Edithoteldiscount *periodFor(qint64 id) const
    {
        return period_.recordFor(id);
    }
    // POST /api/hotel-discounts: "start_date", "end_date", "discount_id". Shows "message" (200)
    // or "errors" on `context`; the reply body goes to the debug console.
    void newhoteldiscount(const QString &discountId, const QString &startDate,
        const QString &endDate, QWidget *context, crud::Completion done = {});
    // POST /api/hotel-discounts/<id>, the same fields and "_method" = "put". Shows "message"
    // (200) or "errors" on `context`; a reply that cannot be read shows nothing, notifies nobody
    // and completes with false.
    void hoteldiscountupdate(const QString &discountId, const QString &startDate,
        const QString &endDate, QWidget *context, qint64 id, crud::Completion done = {});
    // DELETE /api/hotel-discounts/<id>. Shows "message" (200) or "errors" on `context`. Completes
    // once a reply has arrived; without one it never completes (the delete alert stays open).
    void deletediscount(QWidget *context, qint64 id, crud::Completion done = {});

private:
    QList<alldiscount::Alldiscount> discounts_;
    NewestLoad discountsLoad_;
    QList<allhoteldiscount::Allhoteldiscount> periods_;
    HeldRecord<edithoteldiscount::Edithoteldiscount> period_;
    bool loading_ = false;
    bool busy_ = false;
};
