#pragma once

#include "core/changenotifier.h"
#include "core/money.h"
#include "restaurant/allorders.h"
#include "core/recordlist.h"
#include "core/heldrecord.h"
#include "core/requesttickets.h"
#include "restaurant/customorderiteam.h"
#include "restaurant/orderdetails.h"
#include "restaurant/records/alliteam.h"
#include "restaurant/roomtableinfo.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QWidget;
class TextController;

// The restaurant orders: what the order form offers (rooms, tables, the VAT rate, the food items),
// the cart of the order being entered with its figures, the order list and one order's details.
//
// Loads. gettableroom, then the food categories, the food types and the items go out strictly
// one after another, each only after the one before succeeded, under a loading flag that falls
// when the items have arrived or any step ended otherwise (a refusal, a reply that cannot be read,
// no reply): a form's spinner never stays up. Only the chain started last (by the page opened
// last) takes its replies and holds the flag: an earlier chain, whose page is as a rule gone,
// ends at its next reply without taking the offer, the items or emptying the cart. The categories
// and types are read and dropped (the service expects the form to have asked for them). The list
// keeps what it held when a load fails; nothing is shown to the user.
//
// Details. The details held go when another load is asked for, and only the reply to the order
// asked for last is kept, so a late reply for an order the user has left never replaces the one
// now open; the details loads have their own flag
// (detailsLoading), so a hanging one never holds the order form's spinner.
//
// Figures. Every figure is worked out in exact decimal (Money) from texts and written back as
// numberText writes numbers (3 × 1.1 is "3.3", a whole number keeps ".0"). A text that is not a
// finite number ("NaN", "Infinity", "1e999", "12abc") changes no figure. The totals follow the
// cart: adding or removing a line works them out again with the VAT rate and discount used last,
// and the page's opening (a successful gettableroom, which empties the cart) clears every figure
// and the four fields, so no order carries the totals of the one before.
//
// The cart is shared with the page that filled it: customorderiteamadd makes the page's list the
// holder's cart, so emptying or shortening it here empties or shortens the page's list too.
class OrdersProvider : public ChangeNotifier {
    Q_OBJECT
public:
    using Line = customorderiteam::CustomOrderIteam;
    using Cart = std::shared_ptr<QList<Line>>;

    // The fifteen order values of the order form, each a text or nothing.
    struct OrderValues {
        std::optional<QString> roomId; // "room_id"
        std::optional<QString> tableId; // "table_id"
        std::optional<QString> subtotal; // "subtotal"
        std::optional<QString> vat; // "vat"
        std::optional<QString> discount; // "discount"
        std::optional<QString> paid; // "paid"
        std::optional<QString> paymentMethod; // "payment_method"
        std::optional<QString> bankPaymentType; // "bank_payment_type"
        std::optional<QString> bank; // "bank": the typed bank name
        std::optional<QString> cardNumber; // "card_number"
        std::optional<QString> chequeDate; // "cheque_date"
        std::optional<QString> mobileNumber; // "mobile_number"
        std::optional<QString> mfsPaymentType; // "mfs_payment_type": the service's name
        std::optional<QString> transactionId; // "transaction_id"
        std::optional<QString> grandTotal; // "grand_total"
        // Not sent: the room's and table's numbers as the form shows them, which name the order
        // in its notice once its page is gone.
        std::optional<QString> roomNumber;
        std::optional<QString> tableNumber;
    };

    OrdersProvider();
    ~OrdersProvider() override;

    const std::optional<roomtableinfo::OrderRoomTableinfo> &orderinfo() const { return info_; }
    const QList<alliteam::Alliteam> &items() const { return items_; }
    const record::List<allorders::Allorders> &orders() const { return orders_; }
    // The order the newest details load brought when it was asked for order `id`; null
    // otherwise, also while it loads and after it failed (core/heldrecord.h).
    const orderdetails::OrderDetails *orderdetailsFor(qint64 id) const
    {
        return details_.recordFor(id);
    }

    // Never null.
    const Cart &cart() const { return cart_; }

    // The order form's newest load chain is running.
    bool loading() const;
    // The details loads.
    bool detailsLoading() const { return detailsLoading_ > 0; }
    bool saving() const { return saving_; }

    // The line being entered and the order totals, as texts; nothing until worked out.
    const std::optional<QString> &lineQuantity() const { return lineQuantity_; }
    const std::optional<QString> &linePrice() const { return linePrice_; }
    const std::optional<QString> &lineTotal() const { return lineTotal_; }
    const std::optional<QString> &subtotal() const { return subtotal_; }
    const std::optional<QString> &vatAmount() const { return vatAmount_; }
    const std::optional<QString> &grandTotal() const { return grandTotal_; }

    // The texts of the fields that show the line total and the three totals; the holder owns
    // them, so they show the same figures whichever page binds them.
    TextController *lineTotalField() const { return lineTotalField_; }
    TextController *subtotalField() const { return subtotalField_; }
    TextController *vatField() const { return vatField_; }
    TextController *grandTotalField() const { return grandTotalField_; }

    // GET /api/orders/other-info, then the chain (see above). Status 200 stores the offer,
    // empties the cart and clears the figures. `done` learns how the whole chain ended: the
    // items' outcome, or that of the step that stopped it; NoReply when a newer chain replaced
    // it (the holder's offer and cart are then the newer page's).
    void gettableroom(crud::OutcomeCompletion done = {});
    // The chain's later steps, each also callable on its own (then they set no loading flag,
    // but each ending clears it).
    void getallfoodcategory(crud::OutcomeCompletion done = {});
    void getfoodtypes(crud::OutcomeCompletion done = {});
    void getalliteam(crud::OutcomeCompletion done = {});

    // GET /api/orders: status 200 replaces the list. `done` runs however it ends.
    void getallorder(crud::OutcomeCompletion done = {});
    // GET /api/orders/<id> under the details flag. The details held before go at once; status
    // 200 keeps the details when no other load was asked for since.
    void getorderdetails(qint64 id, crud::OutcomeCompletion done = {});
    // DELETE /api/orders/<id>. The list is unchanged; the holder notifies on status 200 only.
    void orderdelete(qint64 id, crud::OutcomeCompletion done = {});

    // POST /api/orders, multipart: the fifteen values in their order (the seven payment details
    // from "bank_payment_type" to "transaction_id" as "" when absent), then per cart line
    // "item_id[i]", "quantity[i]", "price[i]", "total[i]". Sends nothing and returns false when a
    // required value is absent (all but the seven payment details; a line's item id, price or
    // total). The saving flag holds until the reply; its "message" (status 200) or "errors"
    // (another status) shows in a plain notification on `page`, or once the page is gone one that
    // names the order by its room, table and total ("Order for room 101, table 4, total 402.5:
    // ..."). Status 200 is a success whatever the body says, so a stored order is never reported
    // failed; `done` gets true for it. Its outcome (crud::Ended::outcome) is not known
    // (crud::Outcome::Unknown) when the reply was lost after the order was sent, or is a 2xx whose
    // words cannot be read: the order may be stored.
    bool neworder(const OrderValues &values, const QList<Line> &lines, QWidget *page,
        crud::Completion done = {});

    // The line being entered: its quantity and price texts, and its total worked out from them.
    void getquantity(const std::optional<QString> &quantity);
    void getiteamprice(const std::optional<QString> &price);
    void getquantitypricesum();
    // Subtotal, VAT amount and grand total from the cart, the VAT rate and the discount ("0" for
    // none). Nothing changes unless all of them are numbers.
    void additeampricesum(const std::optional<QString> &vatPercent, const QString &discount);
    // The grand total from the discount, the VAT amount and the subtotal.
    void grandtotalsum(const QString &discount, const Money &vatAmount, const Money &subtotal);
    // `cart` becomes the holder's cart (the same list, shared); the totals follow it.
    void customorderiteamadd(const Cart &cart);
    // Removes line `index` of the cart; the totals follow it.
    void customorderiteamremove(qsizetype index);

private:
    using Tickets = RequestTickets<>;
    // Step `step` of the form's chain (0 the rooms and tables ... 3 the items); `chain` when it
    // runs in the chain that gettableroom started.
    // `leftOut`: the records the steps before left out because they could not be read; the
    // completion reads the whole chain's count (recordsLeftOut(), core/json.h).
    void chainStep(int step, std::optional<Tickets::Ticket> chain, crud::OutcomeCompletion done,
        int leftOut = 0);
    void clearFigures();
    void recomputeTotals();
    void handleOrderReply(
        const ServiceReply &reply, const crud::OutcomeNotice &notice, const crud::Completion &done);

    std::optional<roomtableinfo::OrderRoomTableinfo> info_;
    HeldRecord<orderdetails::OrderDetails> details_;
    QList<alliteam::Alliteam> items_;
    Cart cart_;
    // The form's load chains: only the newest applies.
    Tickets tickets_;
    int detailsLoading_ = 0;
    bool saving_ = false;
    record::List<allorders::Allorders> orders_;
    std::optional<QString> lineQuantity_;
    std::optional<QString> linePrice_;
    std::optional<QString> lineTotal_;
    TextController *lineTotalField_;
    TextController *subtotalField_;
    TextController *vatField_;
    TextController *grandTotalField_;
    std::optional<QString> subtotal_;
    std::optional<QString> vatAmount_;
    std::optional<QString> grandTotal_;
    // What the totals were worked out with last, so that a change of the cart works them out
    // again the same way; nothing until they were worked out.
    std::optional<QPair<QString, QString>> totalsInputs_;
};
