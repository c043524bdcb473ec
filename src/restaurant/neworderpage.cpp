/*
 * Builds the order form and turns its inputs into one order request. Each edit of a line is pushed
 * into the shared OrdersProvider, which works out the line total and the order totals; the figure
 * fields show its texts, and its notifications run refresh(), which refills the dropdowns and the
 * cart table. "Add" and "Save" share one set of validators, told apart by check_, which
 * runChecks() sets for the length of one validation. A save whose outcome stays unknown leads to
 * checkOrders(), which loads the orders and lists those that match what was sent.
 */
#include "restaurant/neworderpage.h"

#include "core/isodate.h"
#include "core/money.h"
#include "core/registry.h"
#include "core/textform.h"
#include "ui/buttonlook.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/outcomecheck.h"
#include "ui/paymentfields.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using roomtableinfo::Room;

// Rooms and tables are both lists of Room, so one helper serves the two dropdowns.
DropdownEntries numberEntries(const QList<Room> &entries)
{
    return dropdownEntries(entries, &lookupentry::numberOf, QStringLiteral("null"));
}

// An absent text counts as no number, like one that Money cannot parse. Once this returns true, a
// caller may dereference both the text and the parse result.
bool isNumber(const std::optional<QString> &text)
{
    return text && Money::fromText(*text).has_value();
}

// The payment inputs of the order form: nothing preselected, the bank typed, the mobile-money
// service picked by name.
PaymentFields::Options paymentOptions()
{
    using Input = PaymentFields::Input;
    const auto text = [](const char *label, const char *hint,
                          KeyboardType keyboard = KeyboardType::Text) {
        return Input {QString::fromLatin1(label), QString::fromLatin1(hint), keyboard, {}, {}};
    };
    PaymentFields::Options o;
    o.inputs = {
        {PaymentInput::Method, text("Payment", "Select Payment")},
        {PaymentInput::BankPaymentType, text("Payment Type", "Select Payment Type")},
        {PaymentInput::Bank, text("Bank Name", "Bank Name")},
        {PaymentInput::CardNumber, text("Card Number", "card Number")},
        {PaymentInput::ChequeNumber, text("Cheque Number", "Cheque Number")},
        {PaymentInput::ChequeDate, text("Date Of Cheque", "Date Of Cheque")},
        {PaymentInput::MobileBank, text("MFS Type", "Select MFS")},
        {PaymentInput::MobileNumber, text("Mobile Number", "Mobile Number")},
        {PaymentInput::TransactionId, text("TrxnID", "TrxnID")},
        {PaymentInput::Paid, text("Paid", "Paid")},
    };
    o.cashPreselected = false;
    o.bankTyped = true;
    o.mobileBankNames = NewOrderPage::mfsServices();
    return o;
}

// A figure field bound to one of the holder's texts: it shows them and takes no input.
TextFromPage *figureField(const char *label, const char *hint, TextController *controller)
{
    TextFromPage::Options o;
    o.name = QString::fromLatin1(label);
    o.hinttext = QString::fromLatin1(hint);
    o.keyboardType = KeyboardType::Number;
    o.controller = controller;
    o.enabled = false;
    return new TextFromPage(o);
}

} // namespace

const QStringList &NewOrderPage::mfsServices()
{
    // Built on the first call and shared afterwards, so the returned reference outlives the call.
    static const QStringList services {QStringLiteral("bKash"), QStringLiteral("Rocket"),
        QStringLiteral("Nagad"), QStringLiteral("SureCash"), QStringLiteral("MyCash"),
        QStringLiteral("mCash")};
    return services;
}

NewOrderPage::NewOrderPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("New Order"), .buttonText = QStringLiteral("Save")}, parent)
    , holder_(Registry::instance().get<OrdersProvider>())
    , pageCart_(std::make_shared<QList<OrdersProvider::Line>>())
{
    // Makes a check that gives its reason only while a "Save" is being validated, so "Add" never
    // marks a missing room, table or payment.
    const auto marksOnSave = [this](const QString &reason) {
        return [this, reason](bool missing) -> std::optional<QString> {
            if (check_ == Check::Save && missing)
                return reason;
            return std::nullopt;
        };
    };

    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room");
    room.hinttext = QStringLiteral("Select Room");
    // The id is taken only when the dropdown has one, so a choice without an id leaves the earlier
    // id in roomId_. The validator asks currentId() itself, so such a choice still stops "Save".
    // The table field below works the same way.
    room.onChanged = room.onSaved = [this](const std::optional<QString> &) {
        if (const auto id = room_->currentId())
            roomId_ = id;
    };
    room.validator = [this, mark = marksOnSave(QStringLiteral("Select Room"))](
                         const std::optional<QString> &) { return mark(!room_->currentId()); };
    room_ = new DropdownTextFrom(room);

    DropdownTextFrom::Options table;
    table.name = QStringLiteral("Table");
    table.hinttext = QStringLiteral("Select Table");
    table.onChanged = table.onSaved = [this](const std::optional<QString> &) {
        if (const auto id = table_->currentId())
            tableId_ = id;
    };
    table.validator = [this, mark = marksOnSave(QStringLiteral("Select Table"))](
                          const std::optional<QString> &) { return mark(!table_->currentId()); };
    table_ = new DropdownTextFrom(table);

    DropdownTextFrom::Options iteam;
    iteam.name = QStringLiteral("Iteam");
    iteam.hinttext = QStringLiteral("Select Iteam");
    iteam.onChanged = [this](const std::optional<QString> &) { pickIteam(); };
    // "Add" needs an item; "Save" needs totals, which only a line (or a discount) brings.
    iteam.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        // "Save" looks at the holder's grand total, not at the pick: an order with two added lines
        // can be saved while no item is selected.
        if ((check_ == Check::Add && !iteamId_) || (check_ == Check::Save && !holder_->grandTotal()))
            return QStringLiteral("Select Iteam");
        return std::nullopt;
    };
    iteam_ = new DropdownTextFrom(iteam);

    // "Add" needs a quantity and a price that are numbers.
    const auto numberOnAdd = [this](const auto &value) {
        // value is a callable, not a text. It is called at each validation, so the check sees the
        // quantity or price of that moment and not the one from when the form was built.
        return [this, value](const QString &) -> std::optional<QString> {
            if (check_ == Check::Add && !isNumber(value()))
                return QString();
            return std::nullopt;
        };
    };
    TextFromPage::Options quantity;
    quantity.name = quantity.hinttext = QStringLiteral("Quantity");
    quantity.keyboardType = KeyboardType::Number;
    quantity.onChanged = [this](const QString &t) { quantityChanged(t); };
    // Wrapped in an optional to suit isNumber(). quantityText_ itself is never absent, while
    // priceText_ is until an item is picked or a price typed.
    quantity.validator = numberOnAdd([this] { return std::optional<QString>(quantityText_); });
    quantity_ = new TextFromPage(quantity);

    TextFromPage::Options price;
    price.name = price.hinttext = QStringLiteral("Price");
    price.keyboardType = KeyboardType::Number;
    price.onChanged = [this](const QString &t) { priceChanged(t); };
    price.validator = numberOnAdd([this] { return priceText_; });
    price_ = new TextFromPage(price);

    lineTotal_ = figureField("Total", "Total", holder_->lineTotalField());
    // A line whose total cannot be read back (beyond a double's range) would be left out of the
    // order's totals, which would then disagree with the lines sent.
    TextFromPage::Options lineTotal = lineTotal_->options();
    lineTotal.validator = [this](const QString &) -> std::optional<QString> {
        // Texts that are not numbers are left to the validators of Quantity and Price; past this
        // test both parse results exist and can be dereferenced.
        if (check_ != Check::Add || !isNumber(quantityText_) || !isNumber(priceText_))
            return std::nullopt;
        const Money total = *Money::fromText(quantityText_) * *Money::fromText(*priceText_);
        if (!Money::fromText(total.text()))
            return QStringLiteral("Total too large");
        return std::nullopt;
    };
    // lineTotal is a local copy, so the added validator takes effect only once the options are set
    // back.
    lineTotal_->setOptions(lineTotal);
    lineTotal_->setShowsErrorText(true);

    // The only way to put an item in the cart, so it looks like Save: the same fill, as high
    // and as wide.
    add_ = new QPushButton(QStringLiteral("Add"));
    buttonlook::apply(add_, buttonlook::filled());
    add_->setMinimumSize(160, BusyButton::buttonHeight);
    // Tab reaches the button but a click does not focus it, so adding with the mouse leaves the
    // keyboard focus where it was.
    add_->setFocusPolicy(Qt::TabFocus);
    connect(add_, &QPushButton::clicked, this, &NewOrderPage::addIteam);
    auto *addBar = new QWidget;
    auto *addLayout = new QHBoxLayout(addBar);
    addLayout->setContentsMargins(0, 10, 10, 0);
    addLayout->addStretch(1);
    addLayout->addWidget(add_);

    auto *heading = new QLabel(QStringLiteral("All Iteam"));
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(QStringLiteral("color: white; font-size: 22px; font-weight: bold;"));
    heading->setContentsMargins(0, 10, 0, 5);

    cart_ = new DataTable;
    cart_->setColumns({QStringLiteral("Iteam"), QStringLiteral("Price"), QStringLiteral("QTY"),
                          QStringLiteral("Total")},
        {TableAction::Delete});
    // The columns share the width, so the remove buttons always stand in view (a fixed
    // spacing per column would push "Action" out of a narrow window).
    cart_->setScrolling(Qt::Vertical);
    cart_->setShowsAllRows(true);
    // The table row is used as the cart index. That holds because refresh() fills the rows from
    // the cart in the cart's own order.
    connect(cart_, &DataTable::deleteClicked, this,
        [this](int row) { holder_->customorderiteamremove(row); });

    TextFromPage *subtotal = figureField("SubTotal", "Subtotal", holder_->subtotalField());
    TextFromPage *vat = figureField("Vat", "Vat", holder_->vatField());
    TextFromPage::Options discount;
    discount.name = discount.hinttext = QStringLiteral("Discount");
    discount.keyboardType = KeyboardType::Number;
    discount.onChanged = [this](const QString &t) { discountChanged(t); };
    // Set when the form is saved, not on each edit. An empty field is kept as an empty text here,
    // while the totals count it as 0.
    discount.onSaved = [this](const QString &t) { savedDiscount_ = t; };
    // A discount that is not a number would leave the total out of step with what is sent.
    discount.validator = [this](const QString &t) -> std::optional<QString> {
        // Applies to both presses, since "Add" works out the totals with the discount as well. An
        // empty field passes.
        if (check_ != Check::None && !t.isEmpty() && !Money::fromText(t))
            return QString();
        return std::nullopt;
    };
    discount_ = new TextFromPage(discount);
    TextFromPage *grandTotal = figureField("Total", "Total", holder_->grandTotalField());

    payment_ = new PaymentFields(paymentOptions(), this);
    if (DropdownTextFrom *method = payment_->dropdown(PaymentInput::Method)) {
        DropdownTextFrom::Options o = method->options();
        // The method field gets the page's own Save-only check: no choice at all is what counts as
        // missing.
        o.validator = [this, mark = marksOnSave(QStringLiteral("Select Payment"))](
                          const std::optional<QString> &choice) { return mark(!choice); };
        method->setOptions(o);
        method->setShowsErrorText(true);
    }
    for (DropdownTextFrom *choice : {room_, table_, iteam_})
        choice->setShowsErrorText(true);

    addRow({room_, table_, iteam_});
    // Enter in the line's fields adds the line, as "Add" does; in the totals and the payment it
    // saves the order. The line is its item, Quantity and Price.
    addRowSection({iteam_, addRow({quantity_, price_, lineTotal_})}, add_, cart_);
    addWidget(addBar);
    addWidget(heading);
    addWidget(cart_);
    addRow({subtotal, vat, discount_, grandTotal});
    for (PaymentInput input : payment_->inputs())
        addRow({payment_->field(input)});
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &NewOrderPage::validationchack);

    // Subscribed before the load starts, so changes the holder announces along the way already
    // reach refresh().
    listen(holder_, this, [this] { refresh(); });
    holder_->gettableroom(crud::guarded(this, [this](crud::Outcome outcome) {
        loaded_ = true;
        // What the holder still holds from an earlier page (its rooms, its items, its cart) is
        // not this page's: a form whose own load failed offers nothing to send.
        setUnavailable(outcome != crud::Outcome::Success
                ? QStringLiteral("The rooms, tables and items could not be loaded.")
                : QString());
        refresh();
    }));
    // Shows the opening state. If the load is still running, loaded_ is false and the spinner
    // appears.
    refresh();
}

void NewOrderPage::refresh()
{
    // Its own chain only: one that an abandoned page left running holds no spinner here.
    setLoading(!loaded_);
    // The "Save" spinner follows the holder's state at each notification, so the page keeps no
    // flag of its own to reset when the reply comes.
    setSaving(holder_->saving());
    const auto &info = holder_->orderinfo();
    // Without order info both lists are emptied rather than left with old entries.
    room_->setEntries(info ? numberEntries(info->rooms) : DropdownEntries());
    table_->setEntries(info ? numberEntries(info->tables) : DropdownEntries());
    iteam_->setEntries(
        dropdownEntries(holder_->items(), &alliteam::Alliteam::name, QStringLiteral("null")));

    const QList<OrdersProvider::Line> lines = *holder_->cart();
    // The row source runs after refresh() has returned, so it captures its own copy of the lines
    // and checks the row against that copy, not against a cart that may have changed since.
    cart_->setRowSource(int(lines.size()), [lines](int row, int column) {
        if (row >= lines.size())
            return QString();
        const OrdersProvider::Line &line = lines.at(row);
        // Column numbers follow the order given to setColumns() in the constructor: 0 item, 1
        // price, 2 quantity, 3 total.
        switch (column) {
        case 0:
            return textOrNull(line.iteamName);
        case 1:
            return textOrNull(line.price);
        case 2:
            return textOrNull(line.quantity);
        case 3:
            return textOrNull(line.total);
        }
        return QString();
    });
}

// Gives nullopt both when there is no order info and when the info carries no rate;
// additeampricesum() receives that as it is.
std::optional<QString> NewOrderPage::vatPercent() const
{
    const auto &info = holder_->orderinfo();
    return info ? info->vat.percent : std::nullopt;
}

QString NewOrderPage::discountForTotals() const
{
    const QString typed = discount_->text();
    return typed.isEmpty() ? QStringLiteral("0") : typed;
}

// Starts a new line from the picked item. For an item priced 120 the holder gets quantity 1 and
// price 120 and works out their product, then the two fields are filled with the same texts.
void NewOrderPage::pickIteam()
{
    // The row picked decides, by its id: of two items of one name (or none) the one picked. A row
    // without an id names no item, and "Add" then asks for a pick rather than guessing.
    iteamId_.reset();
    iteamName_.reset();
    const std::optional<QString> picked = iteam_->currentId();
    for (const alliteam::Alliteam &item : holder_->items()) {
        if (!picked || idText(item.id) != picked)
            continue;
        holder_->getquantity(QStringLiteral("1"));
        // An item without a price cannot fill the line. iteamId_ then stays reset, so "Add"
        // answers "Select Iteam".
        if (!item.price)
            continue;
        const QString priceText = QString::number(*item.price);
        holder_->getiteamprice(priceText);
        holder_->getquantitypricesum();
        // The members are set ahead of the fields, so if setText() reports a change, its handler
        // already finds the new quantity and price.
        quantityText_ = QStringLiteral("1");
        priceText_ = priceText;
        iteamId_ = picked;
        iteamName_ = textOrNull(item.name);
        price_->setText(priceText);
        quantity_->setText(quantityText_);
        return;
    }
}

// Until a price is known there is nothing to multiply, so the holder gets the quantity alone. With
// price 120, changing the quantity from 1 to 3 sends both and asks for the product again.
void NewOrderPage::quantityChanged(const QString &text)
{
    quantityText_ = text;
    holder_->getquantity(text);
    if (priceText_) {
        holder_->getiteamprice(priceText_);
        holder_->getquantitypricesum();
    }
}

// Needs no test for a missing quantity, as quantityText_ starts at "1". The quantity is sent again
// because the shared holder may keep one that this page did not set.
void NewOrderPage::priceChanged(const QString &text)
{
    priceText_ = text;
    holder_->getquantity(quantityText_);
    holder_->getiteamprice(text);
    holder_->getquantitypricesum();
}

// Follows the rule of discountForTotals() but uses the text the handler was given: clearing a
// discount of 50 works the totals out again with 0.
void NewOrderPage::discountChanged(const QString &text)
{
    holder_->additeampricesum(vatPercent(), text.isEmpty() ? QStringLiteral("0") : text);
}

// check_ must be back at None before this returns. Otherwise a validation run at another time
// would mark fields by the rules of the last press.
bool NewOrderPage::runChecks(Check check)
{
    check_ = check;
    const bool valid = form()->validate();
    check_ = Check::None;
    return valid;
}

void NewOrderPage::addIteam()
{
    if (isLoading() || isUnavailable() || !runChecks(Check::Add))
        return;
    // The line's total is worked out from what the line shows now.
    holder_->getquantity(quantityText_);
    holder_->getiteamprice(priceText_);
    holder_->getquantitypricesum();
    // The holder is handed the shared pointer to the page's list, not the new line alone.
    pageCart_->append(OrdersProvider::Line {
        iteamName_, iteamId_, priceText_, quantityText_, holder_->lineTotal()});
    holder_->customorderiteamadd(pageCart_);
    // Comes after the holder has the longer list, so that the new line counts in the totals.
    holder_->additeampricesum(vatPercent(), discountForTotals());
}

void NewOrderPage::validationchack()
{
    // isSaving() keeps a second press from sending the order again while a reply is pending. The
    // checks come last because they mark fields.
    if (isSaving() || isLoading() || isUnavailable() || !runChecks(Check::Save))
        return;
    // Runs the onSaved handlers, which set savedDiscount_, roomId_ and tableId_, so it must come
    // before the order is put together.
    form()->save();
    const PaymentValues &pay = payment_->values();
    OrdersProvider::OrderValues order;
    order.roomId = roomId_;
    order.tableId = tableId_;
    // Subtotal, VAT and grand total are taken from the holder, which also feeds the figure fields,
    // and are not worked out a second time here.
    order.subtotal = holder_->subtotal();
    order.vat = holder_->vatAmount();
    order.discount = savedDiscount_;
    order.paid = pay.paid;
    order.paymentMethod = pay.paymentMethod;
    order.bankPaymentType = pay.bankPaymentType;
    order.bank = pay.bank;
    order.cardNumber = pay.cardNumber;
    order.chequeDate = pay.chequeDate;
    order.mobileNumber = pay.mobileNumber;
    order.mfsPaymentType = pay.mfsPaymentType;
    order.transactionId = pay.transactionId;
    order.grandTotal = holder_->grandTotal();
    // checkOrders() uses these numbers to name the order in its message; it matches by the ids
    // above.
    order.roomNumber = room_->currentChoice();
    order.tableNumber = table_->currentChoice();
    // Removes the result of an earlier check, which would otherwise seem to be about this press.
    outcomeCheck()->clear();
    // The callback keeps a copy of the order. The form can be edited before the reply comes, and a
    // check has to look for what was sent.
    if (holder_->neworder(
            order, *holder_->cart(), this, crud::guarded(this, [this, order](crud::Ended ended) {
                if (ended.outcome() == crud::Outcome::Unknown)
                    checkOrders(order);
            })))
        setSaving(true);
}

void NewOrderPage::checkOrders(const OrdersProvider::OrderValues &sent)
{
    // The retry handler repeats the whole check with the same copy of the order.
    outcomeCheck()->checking([this, sent] { checkOrders(sent); });
    const QString which = crud::recordByParts({{QStringLiteral("room"), sent.roomNumber},
        {QStringLiteral("table"), sent.tableNumber}, {QStringLiteral("total"), sent.grandTotal}});
    holder_->getallorder(crud::guarded(this, [this, sent, which](crud::Outcome outcome) {
        OutcomeCheck *check = outcomeCheck();
        if (outcome != crud::Outcome::Success) {
            check->failed(QStringLiteral("The orders could not be loaded, so it is not known "
                                         "whether this order was saved."));
            return;
        }
        // The form keeps ids as text, the loaded orders as numbers: "17" becomes 17. Text that is
        // no number gives nullopt instead of the 0 that toLongLong() returns on failure.
        const auto idOf = [](const std::optional<QString> &text) -> std::optional<qint64> {
            bool ok = false;
            const qint64 id = text.value_or(QString()).toLongLong(&ok);
            return ok ? std::optional<qint64>(id) : std::nullopt;
        };
        // Compared as Money, so the two amounts need not be written alike. If this one cannot be
        // read, the !total test below rejects each order; without it, nullopt would equal the
        // nullopt of an order whose own total is unreadable.
        const std::optional<Money> total = Money::fromText(sent.grandTotal.value_or(QString()));
        QStringList lines;
        const record::List<allorders::Allorders> &orders = holder_->orders();
        for (qsizetype i = 0; i < orders.size(); ++i) {
            const allorders::Allorders order = orders.at(i);
            // Room, table and total must all agree. Earlier orders with the same three values
            // match too, so the list can hold several, told apart by invoice, date and time.
            if (order.roomId != idOf(sent.roomId) || order.tableId != idOf(sent.tableId) || !total
                || Money::fromText(allorders::amountText(order.total)) != total)
                continue;
            QStringList parts {isodate::unpadded(order.date)};
            if (order.time)
                parts.append(*order.time);
            lines.append(order.invoice.value_or(QStringLiteral("An order without invoice"))
                + QStringLiteral(": ") + parts.join(QLatin1Char(' ')));
        }
        check->held(lines.isEmpty()
                ? QStringLiteral("The service holds no order %1.").arg(which)
                : QStringLiteral("The service holds these orders %1:").arg(which),
            lines);
    }));
}
