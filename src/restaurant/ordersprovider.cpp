/*
 * Loads, edits and sends restaurant orders for pages that listen for changes and read the results
 * back. The order form's four loads run through one step function that calls itself, and tickets
 * decide whether a reply may still write to the shared offer, items and cart. Cart changes lead
 * into one totals calculation, which writes both the held texts and the text fields. The totals
 * follow the cart only after additeampricesum has succeeded once, because that call stores the
 * rate and discount used again later. Saving checks its required values first, then reports the
 * reply to the page and to the caller.
 */
#include "restaurant/ordersprovider.h"

#include "core/console.h"
#include "core/handover.h"
#include "core/json.h"
#include "core/textform.h"
#include "restaurant/records/foodcategory.h"
#include "restaurant/records/foodtypes.h"
#include "ui/notifications.h"
#include "ui/textcontroller.h"

namespace {

const QString ordersPath = QStringLiteral("/api/orders");
// The order form's chain of loads: only the newest applies.
const QString offerTicketKey = QStringLiteral("offer");

// For id 7 this gives "/api/orders/7", used both to read and to delete an order.
QString orderPath(qint64 id)
{
    return ordersPath + QLatin1Char('/') + QString::number(id);
}

// The holder decides itself when it notifies and when a load ends, so crud only reports.
crud::Rules silentRules(crud::Console console)
{
    crud::Rules rules;
    rules.console = console;
    rules.notify = crud::Notify::Never;
    return rules;
}

} // namespace

// The cart starts as an empty list and not as null, because other methods dereference cart_
// without a check.
OrdersProvider::OrdersProvider()
    : cart_(std::make_shared<QList<Line>>())
    , lineTotalField_(new TextController(this))
    , subtotalField_(new TextController(this))
    , vatField_(new TextController(this))
    , grandTotalField_(new TextController(this))
{
}

OrdersProvider::~OrdersProvider() = default;

void OrdersProvider::gettableroom(crud::OutcomeCompletion done)
{
    // Taking a new ticket makes a chain still running stale: at its next reply it finds itself
    // replaced and ends with NoReply.
    chainStep(0, tickets_.take(offerTicketKey), std::move(done));
}

void OrdersProvider::getallfoodcategory(crud::OutcomeCompletion done)
{
    // Without a ticket this run always counts as current, and on success it goes on through steps
    // 2 and 3.
    chainStep(1, std::nullopt, std::move(done));
}

void OrdersProvider::getfoodtypes(crud::OutcomeCompletion done)
{
    chainStep(2, std::nullopt, std::move(done));
}

void OrdersProvider::getalliteam(crud::OutcomeCompletion done)
{
    chainStep(3, std::nullopt, std::move(done));
}

bool OrdersProvider::loading() const
{
    return tickets_.awaits(offerTicketKey);
}

// Sends one step's GET and, from its completion, calls itself for the next step. A failure at step
// 1 therefore means that steps 2 and 3 are never sent. The ticket, the caller's completion and the
// count of records left out are handed from step to step, so done runs once, where the chain ends.
void OrdersProvider::chainStep(
    int step, std::optional<Tickets::Ticket> chain, crud::OutcomeCompletion done, int leftOut)
{
    // A chain that a newer page's chain has replaced takes nothing into the holder: the offer,
    // the items and the cart are the newer page's.
    const auto current = [this, chain] { return !chain || tickets_.isNewest(*chain); };
    QString path;
    HeaderSet headers = HeaderSet::TokenJson;
    crud::Apply apply;
    switch (step) {
    case 0:
        path = QStringLiteral("/api/orders/other-info");
        apply = crud::decoded(&roomtableinfo::orderRoomTableinfoFromJson,
            [this, current](roomtableinfo::OrderRoomTableinfo info) {
                // Tested when the reply is applied, not when the request is sent, since a newer
                // chain may have started in between.
                if (current())
                    info_ = std::move(info);
            });
        break;
    case 1:
        // Read to see that the reply is sound; the order form offers no category.
        path = QStringLiteral("/api/food-categories");
        apply = crud::decoded(&foodcategory::allFoodCategoryFromJson,
            [](const QList<foodcategory::AllFoodCategory> &) {});
        break;
    case 2:
        path = QStringLiteral("/api/food-types");
        // The types are dropped like the categories, but a reply that cannot be decoded still
        // stops the chain before the items.
        apply = crud::decoded(&foodtypes::foodtypesFromJson, [](const QList<foodtypes::Foodtypes> &) {});
        break;
    default:
        path = QStringLiteral("/api/items");
        headers = HeaderSet::TokenMultipart;
        apply = crud::decoded(&alliteam::alliteamFromJson,
            [this, current](QList<alliteam::Alliteam> items) {
                if (current())
                    items_ = std::move(items);
            });
        break;
    }
    crud::send(ServiceRequest::get(path, headers), this, silentRules(crud::Console::OnFailure),
        nullptr, std::move(apply),
        crud::OutcomeCompletion([this, step, chain, current, leftOut, done = std::move(done)](
                                    crud::Outcome outcome) mutable {
            // (Runs while this step's reply is taken: it adds what that reply left out.)
            const int chainLeftOut = leftOut + recordsLeftOut();
            if (!current()) {
                // Replaced: the chain ends here and holds no spinner. A page still waiting on it
                // offers nothing, since what the holder offers is no longer its own.
                if (done)
                    done(crud::Outcome::NoReply);
                return;
            }
            if (outcome == crud::Outcome::Success && step < 3) {
                // The pointer is replaced and the old list is not cleared, so a page that still
                // shares the old cart keeps its lines.
                if (step == 0) {
                    // A new order starts: no line and no figure of the order before stays.
                    cart_ = std::make_shared<QList<Line>>();
                    clearFigures();
                }
                // The ticket is only passed on here and is answered at the chain's end, so the
                // loading flag holds across all the steps.
                chainStep(step + 1, chain, std::move(done), chainLeftOut);
                notifyListeners();
                return;
            }
            // Answered before listeners are notified, so they already read the finished state. A
            // step started on its own has no ticket to answer.
            if (chain)
                tickets_.answered(*chain);
            notifyListeners();
            if (done) {
                // The page learns what the whole chain left out, not only its last step.
                LeftOutCounter whole(chainLeftOut);
                // The counter is still in scope during this call: one record left out in step 0
                // and two in step 3 make it 3.
                done(outcome);
            }
        }));
}

// Neither loading() nor detailsLoading() covers this load, so a page that shows a spinner for it
// must follow done.
void OrdersProvider::getallorder(crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.notifyWhenUnreadable = false;
    crud::send(ServiceRequest::get(ordersPath, HeaderSet::TokenJson), this, rules, nullptr,
        crud::assignList(orders_), std::move(done));
}

void OrdersProvider::getorderdetails(qint64 id, crud::OutcomeCompletion done)
{
    // A count and not a flag, because loads can overlap: opening order 5 and then order 8 makes it
    // 2, and detailsLoading() stays true until both have ended.
    ++detailsLoading_;
    // A late reply for an order the user has left would replace the one now open.
    const auto ticket = details_.ask(id);
    crud::send(ServiceRequest::get(orderPath(id), HeaderSet::TokenJson), this,
        silentRules(crud::Console::OnFailure), nullptr,
        crud::decoded(&orderdetails::orderDetailsFromJson, details_.keeper(ticket)),
        crud::OutcomeCompletion([this, done = std::move(done)](crud::Outcome outcome) {
            // Lowered for a late reply too, whose record is not kept, because its request also
            // raised the count.
            if (detailsLoading_ > 0)
                --detailsLoading_;
            notifyListeners();
            if (done)
                done(outcome);
        }));
}

void OrdersProvider::orderdelete(qint64 id, crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.notify = crud::Notify::OnSuccess;
    // The empty apply stores nothing from the reply, so orders_ still lists the deleted order
    // until getallorder brings a new list.
    crud::send(ServiceRequest::del(orderPath(id), HeaderSet::TokenJson), this, rules, nullptr, {},
        std::move(done));
}

// All checks come before the saving flag is raised, so a false return leaves the holder unchanged
// and never runs done.
bool OrdersProvider::neworder(
    const OrderValues &values, const QList<Line> &lines, QWidget *page, crud::Completion done)
{
    const auto required = {values.roomId, values.tableId, values.subtotal, values.vat,
        values.discount, values.paid, values.paymentMethod, values.grandTotal};
    // Only an absent value stops the order; an empty text counts as present and is sent as it is.
    for (const std::optional<QString> &value : required) {
        if (!value)
            return false;
    }
    for (const Line &line : lines) {
        // The quantity is not checked: a line without one goes out with an empty "quantity[i]".
        if (!line.iteamId || !line.price || !line.total)
            return false;
    }

    const auto orEmpty = [](const std::optional<QString> &v) { return v.value_or(QString()); };
    // The values read with * are known to be present from the loop above. A new one read this way
    // must join that list too, since dereferencing an empty optional is undefined.
    FieldList fields {
        {QStringLiteral("room_id"), *values.roomId},
        {QStringLiteral("table_id"), *values.tableId},
        {QStringLiteral("subtotal"), *values.subtotal},
        {QStringLiteral("vat"), *values.vat},
        {QStringLiteral("discount"), *values.discount},
        {QStringLiteral("paid"), *values.paid},
        {QStringLiteral("payment_method"), *values.paymentMethod},
        {QStringLiteral("bank_payment_type"), orEmpty(values.bankPaymentType)},
        {QStringLiteral("bank"), orEmpty(values.bank)},
        {QStringLiteral("card_number"), orEmpty(values.cardNumber)},
        {QStringLiteral("cheque_date"), orEmpty(values.chequeDate)},
        {QStringLiteral("mobile_number"), orEmpty(values.mobileNumber)},
        {QStringLiteral("mfs_payment_type"), orEmpty(values.mfsPaymentType)},
        {QStringLiteral("transaction_id"), orEmpty(values.transactionId)},
        {QStringLiteral("grand_total"), *values.grandTotal},
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        // The shared index ties a line's four fields together: two lines add eight fields, four
        // with index 0 and four with index 1.
        const int index = int(i);
        fields.append({crud::arrayField(QStringLiteral("item_id"), index), *line.iteamId});
        fields.append({crud::arrayField(QStringLiteral("quantity"), index), orEmpty(line.quantity)});
        fields.append({crud::arrayField(QStringLiteral("price"), index), *line.price});
        fields.append({crud::arrayField(QStringLiteral("total"), index), *line.total});
    }

    // Stays up until handleOrderReply lowers it, which happens for network errors as well as for
    // answers.
    saving_ = true;
    const ServiceRequest request = ServiceRequest::post(
        ordersPath, MultipartBody {std::move(fields), {}}, HeaderSet::TokenMultipart);
    // The notice gets the room, table and total at sending time, because the form may be gone when
    // the reply comes.
    ServiceClient::instance().send(request, this,
        [this,
            notice = crud::OutcomeNotice(page, {}, true,
                crud::recordByParts({{QStringLiteral("room"), values.roomNumber},
                    {QStringLiteral("table"), values.tableNumber},
                    {QStringLiteral("total"), values.grandTotal}})),
            done = std::move(done)](const ServiceReply &reply) {
            // In line with the holder's other replies (core/handover.h).
            handover::run(
                this, [this, notice, done, reply] { handleOrderReply(reply, notice, done); });
        });
    // True means that the request was handed over, not that the order is stored; that result comes
    // through done.
    return true;
}

// Works out two separate results: ok, whether the service answered with plain success, and
// outcome, how much is known about the order. They can differ: a success without a readable
// "message" has ok true and outcome Unknown.
void OrdersProvider::handleOrderReply(
    const ServiceReply &reply, const crud::OutcomeNotice &notice, const crud::Completion &done)
{
    std::optional<QString> shown;
    bool ok = false;
    crud::Outcome outcome = crud::Outcome::NoReply;
    if (reply.networkError) {
        console() << "POST" << ordersPath << "failed:" << reply.errorString;
        // Sent and lost, the order may have been stored.
        outcome = crud::lostChangeOutcome(reply);
    } else {
        console() << consoleBody(reply.body);
        ok = reply.ok();
        const std::optional<Json> doc = reply.json();
        const bool object = doc && doc->is_object();
        if (object)
            shown = ok ? crud::successText(*doc) : crud::refusalText(reply, *doc, "errors");
        // Any success status lands here, also one that ok() does not accept. A 201 thus gives ok
        // false but Unknown, not Refused, because the order may exist.
        if (reply.successStatus())
            outcome = ok && object && crud::wordsOf(*doc, "message") ? crud::Outcome::Success
                                                                     : crud::Outcome::Unknown;
        else
            outcome = object ? crud::Outcome::Refused : crud::Outcome::Unreadable;
    }
    // No reply, a refusal that is not JSON, a success that cannot be read: the staff still learn
    // how the order ended (a stored order is not known to be stored).
    if (!shown)
        shown = crud::wordlessOutcomeText(reply);
    // Lowered before the notice, the listeners and done run, so all of them see the save as
    // finished.
    saving_ = false;
    // Told on the page, or named once the page is gone.
    notice.tell(*shown);
    notifyListeners();
    if (done)
        done(crud::Ended(outcome, ok));
}

// Keeps the text without parsing it; the line total stays as it was until getquantitypricesum
// runs.
void OrdersProvider::getquantity(const std::optional<QString> &quantity)
{
    lineQuantity_ = quantity;
    notifyListeners();
}

void OrdersProvider::getiteamprice(const std::optional<QString> &price)
{
    linePrice_ = price;
    notifyListeners();
}

void OrdersProvider::getquantitypricesum()
{
    const std::optional<Money> quantity = Money::fromText(lineQuantity_.value_or(QString()));
    const std::optional<Money> price = Money::fromText(linePrice_.value_or(QString()));
    // If either text is not a number, the previous line total stays and listeners are not
    // notified.
    if (!quantity || !price)
        return;
    // Quantity "2" and price "12.5" give "25.0", in the held text and in the field alike.
    lineTotal_ = (*quantity * *price).text();
    lineTotalField_->setText(*lineTotal_);
    notifyListeners();
}

void OrdersProvider::additeampricesum(const std::optional<QString> &vatPercent, const QString &discount)
{
    // Every input is read before anything is written, so a bad one changes no figure.
    const std::optional<Money> rate = Money::fromText(vatPercent.value_or(QString()));
    // The discount is parsed here only as a check. Left to grandtotalsum, a bad one would be found
    // after the subtotal and VAT had been written.
    if (!rate || !Money::fromText(discount))
        return;
    Money sum;
    for (const Line &line : std::as_const(*cart_)) {
        const std::optional<Money> total = Money::fromText(line.total.value_or(QString()));
        // One unreadable line total keeps all the old totals, so a partial sum is never shown.
        if (!total)
            return;
        sum = *total + sum;
    }
    // Stored only after every input has parsed, so recomputeTotals never repeats a rate or
    // discount that was turned down.
    totalsInputs_ = qMakePair(*vatPercent, discount);
    // Lines of 200 and 150 at a rate of "15" give a subtotal of "350.0" and VAT of "52.5"; with
    // discount "0" the grand total is "402.5".
    const Money vat = sum.percent(*rate);
    vatAmount_ = vat.text();
    subtotalField_->setText(sum.text());
    subtotal_ = sum.text();
    vatField_->setText(*vatAmount_);
    grandtotalsum(discount, vat, sum);
    notifyListeners();
}

// Does not update totalsInputs_, so after a direct call the next cart change goes back to the
// discount last given to additeampricesum.
void OrdersProvider::grandtotalsum(const QString &discount, const Money &vatAmount, const Money &subtotal)
{
    const std::optional<Money> d = Money::fromText(discount);
    if (!d)
        return;
    // The discount is an amount, not a percentage, and comes off after VAT: 52.5 + 350 - 10 gives
    // "392.5".
    grandTotal_ = ((vatAmount + subtotal) - *d).text();
    grandTotalField_->setText(*grandTotal_);
    notifyListeners();
}

void OrdersProvider::customorderiteamadd(const Cart &cart)
{
    // A null cart becomes a new empty list, which keeps cart_ from ever being null.
    cart_ = cart ? cart : std::make_shared<QList<Line>>();
    recomputeTotals();
    notifyListeners();
}

void OrdersProvider::customorderiteamremove(qsizetype index)
{
    // removeAt needs an index inside the list; any other index is ignored without a notification.
    if (index < 0 || index >= cart_->size())
        return;
    cart_->removeAt(index);
    recomputeTotals();
    notifyListeners();
}

void OrdersProvider::recomputeTotals()
{
    // The discount goes in as a reference into totalsInputs_, which additeampricesum assigns
    // again. The new pair holds the same texts, so the reference still reads the same discount
    // afterwards.
    if (totalsInputs_)
        additeampricesum(totalsInputs_->first, totalsInputs_->second);
}

void OrdersProvider::clearFigures()
{
    lineQuantity_.reset();
    linePrice_.reset();
    lineTotal_.reset();
    subtotal_.reset();
    vatAmount_.reset();
    grandTotal_.reset();
    // Without this, the first line of the new order would be totalled with the VAT rate and
    // discount of the order before.
    totalsInputs_.reset();
    // The fields hold their own texts, so resetting the values above does not empty them.
    for (TextController *field : {lineTotalField_, subtotalField_, vatField_, grandTotalField_})
        field->clear();
}
