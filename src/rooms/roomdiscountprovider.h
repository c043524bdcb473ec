#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/newestload.h"
#include "rooms/allroomdiscount.h"
#include "rooms/editroomdiscount.h"
#include "rooms/roomanddiscount.h"
#include "ui/crud.h"

#include <QList>

#include <optional>

class QWidget;

// The room discounts (/api/room-discounts): the list, the rooms and discounts the forms offer,
// one room discount, and the create, update and delete. Requests carry exactly Accept and
// Authorization (creates and updates are multipart forms of text fields).
//
// Every operation completes once its reply has been handled, also when no reply arrived or it
// could not be read (then nothing is shown, the failure goes to the debug console, the state
// stays and the holder notifies).
class RoomdiscountProvider : public ChangeNotifier {
    Q_OBJECT
public:
    RoomdiscountProvider() = default;

    // True while a load of the list, of the look-up or of one room discount runs. The three
    // share it: the first of two overlapping loads to end clears it.
    bool busy() const { return busy_; }
    const QList<allromdiscount::Allroomdiscount> &roomdiscounts() const { return roomdiscounts_; }
    // The rooms and discounts to choose from; nothing until the first successful look-up load.
    const std::optional<room_and_discount::RooomAndDiscount> &roomAndDiscount() const
    {
        return roomAndDiscount_;
    }
    // Whether the newest look-up load has brought them: false from the moment it is sent, and
    // after it failed, whatever an earlier load left held (core/newestload.h).
    bool roomAndDiscountLoaded() const { return lookupLoad_.loaded(); }
    // The room discount the newest geteditroomdiscount brought when it was asked for `id`, else
    // null (also while it loads and after it failed): nobody is ever handed another record's
    // values, or a copy an earlier load left (core/heldrecord.h).
    const editroomdiscount::EditRoomdiscount *roomDiscountFor(qint64 id) const
    {
        return loaded_.recordFor(id);
    }

    // GET /api/room-discounts. Status 200 replaces the list; anything else keeps it.
    void getallroomdiscount(crud::Completion done = {});
    // GET /api/room-discount-info. Status 200 of the newest load replaces the look-up; anything
    // else keeps it.
    void getroomdiscount(crud::Completion done = {});
    // GET /api/room-discounts/<id>. The reply body goes to the debug console whatever the status.
    void geteditroomdiscount(qint64 id, crud::Completion done = {});

    // POST /api/room-discounts, multipart "discount_id", "room_id", "start_date", "end_date". A
    // floating notification on `context` shows "message" (200) or "errors" when it is a text.
    void newroomdiscount(QWidget *context, const QString &discountId, const QString &roomId,
        const QString &startDate, const QString &endDate, crud::Completion done = {});
    // POST /api/room-discounts/<id>, the same fields and "_method" = "put". Shows "message"
    // (200, when it is a text) or "errors" in its text form whatever it holds; a refusal's body
    // goes to the debug console.
    void updateroomdiscount(QWidget *context, qint64 id, const QString &discountId,
        const QString &roomId, const QString &startDate, const QString &endDate,
        crud::Completion done = {});
    // DELETE /api/room-discounts/<id>. Shows "message" (200) or "errors" when it is a text.
    void deleteroomdiscount(qint64 id, QWidget *context, crud::Completion done = {});

private:
    bool busy_ = false;
    QList<allromdiscount::Allroomdiscount> roomdiscounts_;
    std::optional<room_and_discount::RooomAndDiscount> roomAndDiscount_;
    NewestLoad lookupLoad_;
    HeldRecord<editroomdiscount::EditRoomdiscount> loaded_;
};
