#pragma once

#include "restaurant/ordersprovider.h"
#include "ui/formpage.h"

#include <QString>
#include <QStringList>

#include <optional>

class DataTable;
class DropdownTextFrom;
class PaymentFields;
class QPushButton;
class TextFromPage;

// "New Order": the room and the table, the cart of food items with their quantities and prices,
// the totals worked out by OrdersProvider, the discount, the payment and the amount paid.
//
// - Opening starts OrdersProvider::gettableroom (the rooms, tables and VAT rate, then the items);
//   the spinner stands in place of the form until that chain ends. When it fails, a line says so
//   instead of the form, also when the holder still has an earlier page's offer and cart: no
//   "Add" or "Save" is offered, so the page never sends a cart it did not fill.
// - Picking an item fills "Price" with its price and "Quantity" with 1; editing either works the
//   line "Total" out again. "Add" appends the line to the cart and works the totals out with the
//   typed discount (0 when empty); a line's remove button takes it out and the totals follow.
// - "Add" needs an item ("Select Iteam"), a quantity and price that are numbers, and a line
//   total the totals can read back ("Total too large" on the line's Total); "Save" needs
//   a room ("Select Room"), a table ("Select Table"), a payment method ("Select Payment") and
//   worked-out totals (else "Select Iteam"). A discount that is not a number stops both. What is
//   missing is marked on the field and nothing is sent.
// - Enter in the line's fields (Quantity, Price) presses "Add"; in the totals and the payment it
//   presses "Save" (FormPage::addRowSection). The line is its item, Quantity and Price: Enter
//   adds it again only once one of them or the cart changed.
// - "Save" turns into a spinner until the reply; the page then stays as it is, so pressing "Save"
//   again sends the same order again. The reply's "message" or "errors" shows for four seconds.
//   An order whose outcome is not known (no answer in time, a dropped connection, an answer that
//   cannot be read) may have been stored: the page asks for the orders (GET /api/orders) and
//   shows over "Save" those of that room and table with that total, or that there are none
//   (OutcomeCheck); "Save" waits until that answer, and a check that fails says so with
//   "Reload".
// - The payment group offers "Cash", "Bank" and "MFS" with nothing chosen first; the bank is a
//   typed name and the mobile-money service one of a fixed list of names, both sent as they
//   stand. Inputs hidden by a later choice keep their values and still travel; "Cheque Number"
//   is never sent.
class NewOrderPage : public FormPage {
    Q_OBJECT
public:
    explicit NewOrderPage(QWidget *parent = nullptr);

    // The mobile-money services the form offers.
    static const QStringList &mfsServices();

    DropdownTextFrom *roomField() const { return room_; }
    DropdownTextFrom *tableField() const { return table_; }
    DropdownTextFrom *iteamField() const { return iteam_; }
    TextFromPage *quantityField() const { return quantity_; }
    TextFromPage *priceField() const { return price_; }
    TextFromPage *discountField() const { return discount_; }
    QPushButton *addButton() const { return add_; }
    DataTable *iteamdatatable() const { return cart_; }
    PaymentFields *payment() const { return payment_; }

    // Behind "Add" and "Save".
    void addIteam();
    void validationchack();

private:
    // Which press the validators check for: each press marks only what it needs.
    enum class Check { None, Add, Save };

    void refresh();
    void pickIteam();
    void quantityChanged(const QString &text);
    void priceChanged(const QString &text);
    void discountChanged(const QString &text);
    std::optional<QString> vatPercent() const;
    // The typed discount as the totals read it: "0" when empty.
    QString discountForTotals() const;
    bool runChecks(Check check);
    // Asks for the orders and shows over "Save" those that match the order `sent`.
    void checkOrders(const OrdersProvider::OrderValues &sent);

    OrdersProvider *holder_;
    bool loaded_ = false;
    Check check_ = Check::None;

    OrdersProvider::Cart pageCart_;
    std::optional<QString> savedDiscount_;
    std::optional<QString> roomId_;
    std::optional<QString> tableId_;
    QString quantityText_ = QStringLiteral("1");
    std::optional<QString> priceText_;
    std::optional<QString> iteamName_;
    std::optional<QString> iteamId_;

    DropdownTextFrom *room_ = nullptr;
    DropdownTextFrom *table_ = nullptr;
    DropdownTextFrom *iteam_ = nullptr;
    TextFromPage *quantity_ = nullptr;
    TextFromPage *price_ = nullptr;
    TextFromPage *lineTotal_ = nullptr;
    QPushButton *add_ = nullptr;
    DataTable *cart_ = nullptr;
    TextFromPage *discount_ = nullptr;
    PaymentFields *payment_ = nullptr;
};
