// The payment group in a small form of its own, as the payment forms will hold it.
#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/paymentfields.h"
#include "ui/textfrompage.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using pagekit::pick;
using pagekit::pickRow;
using pagekit::type;

namespace {

// A form that places every field of its payment group in a column, as a page would.
struct PaymentForm {
    // Banks and accounts are not loaded here: a test that needs them calls setBanks or
    // setMobileBanks once the form stands, which also lets it check the empty lists first.
    explicit PaymentForm(const PaymentFields::Options &options)
    {
        form = std::make_unique<Form>();
        payment = new PaymentFields(options, form.get());
        auto *column = new QVBoxLayout(form.get());
        // Going by the group's own list keeps null widgets out of the layout, since field() gives
        // null for an input that the options left out.
        for (PaymentInput input : payment->inputs())
            column->addWidget(payment->field(input));
        form->show();
    }
    // What a form's save button does.
    bool save()
    {
        // A refused validation ends here, before anything is saved, so the stored values stay as
        // they were; requiredPaid relies on that.
        if (!form->validate())
            return false;
        form->save();
        return true;
    }

    // Owns the form. `payment` below is a plain pointer that nothing here deletes, so use it only
    // while this struct lives.
    std::unique_ptr<Form> form;
    PaymentFields *payment = nullptr;
};

// Five entries make four menu rows: the one without an id is left out, and the one with id 4 but
// no name is listed as "null". The repeated name, with ids 1 and 3, shows whether a pick is told
// apart by its row or just by its text.
const QList<PaymentChoice> banks {
    {1, QStringLiteral("City Bank")}, {2, QStringLiteral("BRAC Bank")},
    {3, QStringLiteral("City Bank")}, // a second bank of the same name
    {std::nullopt, QStringLiteral("No Id Bank")}, {4, std::nullopt}};
const QList<PaymentChoice> accounts {{7, QStringLiteral("bKash")}, {8, QStringLiteral("Nagad")}};

// Read in both directions: shownInputs turns an input into its name, inputNamed turns a name back
// into an input. Names must therefore be unique, and an input added to the group needs an entry
// here before steps or expected lists can mention it.
const QMap<PaymentInput, QString> inputNames {{PaymentInput::Method, "Method"},
    {PaymentInput::BankPaymentType, "BankPaymentType"}, {PaymentInput::Bank, "Bank"},
    {PaymentInput::CardNumber, "CardNumber"}, {PaymentInput::ChequeNumber, "ChequeNumber"},
    {PaymentInput::ChequeDate, "ChequeDate"}, {PaymentInput::MobileBank, "MobileBank"},
    {PaymentInput::MobileNumber, "MobileNumber"},
    {PaymentInput::TransactionId, "TransactionId"}, {PaymentInput::Paid, "Paid"}};

// The values that are set, as "key=value".
QStringList valueTexts(const PaymentValues &v)
{
    // The order is that of the add calls below, not that of the steps, so expected lists have to
    // follow it: "bank" comes before "card_number" even if the card was typed first.
    QStringList out;
    const auto add = [&out](const char *key, const std::optional<QString> &value) {
        // Unset and empty differ: an unset value gives no entry at all, while one stored as empty
        // text gives "paid=".
        if (value)
            out.append(QString::fromLatin1(key) + QLatin1Char('=') + *value);
    };
    add("payment_method", v.paymentMethod);
    add("bank_payment_type", v.bankPaymentType);
    add("bank", v.bank);
    add("card_number", v.cardNumber);
    add("cheque_number", v.chequeNumber);
    add("cheque_date", v.chequeDate);
    // Holds the id of the account picked in the MobileBank input, not its name: picking "Nagad"
    // gives "mfs_payment_type=8".
    add("mfs_payment_type", v.mfsPaymentType);
    add("mobile_number", v.mobileNumber);
    add("transaction_id", v.transactionId);
    add("paid", v.paid);
    return out;
}

// The inputs shown to the user, by name.
QStringList shownInputs(const PaymentForm &f)
{
    QStringList out;
    for (PaymentInput input : f.payment->inputs()) {
        // Asks whether the field would be seen if the form were, so the answer depends on what the
        // group hides and not on the state of the window.
        if (f.payment->field(input)->isVisibleTo(f.form.get()))
            out.append(inputNames.value(input));
    }
    return out;
}

PaymentInput inputNamed(const QString &name)
{
    // A name that is not in the map gives the default PaymentInput value instead of an error, so a
    // misspelt step can act on the wrong field.
    return inputNames.key(name);
}

// Runs "Input=choice" (a pick), "Input:text" (typing) and "save".
void run(PaymentForm &f, const QStringList &steps)
{
    // A failed check in this loop leaves only this function. The calling test goes on to its own
    // comparisons, so one bad step may be reported together with later mismatches.
    for (const QString &step : steps) {
        if (step == QLatin1String("save")) {
            QVERIFY(f.save());
        } else if (step.contains(QLatin1Char('='))) {
            const QString input = step.section(QLatin1Char('='), 0, 0);
            const QString choice = step.section(QLatin1Char('='), 1);
            QVERIFY2(pickRow(f.payment->dropdown(inputNamed(input)), choice), qPrintable(step));
        } else {
            const QString input = step.section(QLatin1Char(':'), 0, 0);
            type(f.payment->textField(inputNamed(input)), step.section(QLatin1Char(':'), 1));
        }
    }
}

} // namespace

class TestPaymentFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    // The picker's scripted answer and its list of requests are shared by all tests in the
    // process. Without a reset before each one, the request counts in chequeDateFromPicker could
    // include earlier openings.
    void init() { DatePicker::reset(); }

    void standardGroup_data();
    void standardGroup();
    void listsOfferNames();
    void formChoosesItsInputs();
    void lookupOnSaveOnly();
    void methodPickRunsHook();
    void chequeDateFromPicker();
    void requiredPaid();
};

void TestPaymentFields::standardGroup_data()
{
    // Each row below must stream its values in the order of these columns, and standardGroup
    // fetches them by these exact names.
    QTest::addColumn<bool>("cashPreselected");
    QTest::addColumn<bool>("banksLoaded");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown"); // after the steps
    QTest::addColumn<QStringList>("values");

    // Paid is shown but left empty, and saving stores that empty text, hence "paid=". The hidden
    // inputs were never filled, so they give no entry.
    QTest::newRow("untouched, Cash preselected")
        << true << true << QStringList {"save"} << QStringList {"Method", "Paid"}
        << QStringList {"payment_method=Cash", "paid="};
    QTest::newRow("untouched, nothing preselected")
        << false << true << QStringList {"save"} << QStringList {"Method", "Paid"}
        << QStringList {"paid="};
    // Going back to Cash hides the bank input but does not clear its id, so 2 is still among the
    // values after the save.
    QTest::newRow("Bank, a bank, back to Cash: the bank id stays")
        << true << true << QStringList {"Method=Bank", "Bank=BRAC Bank", "Method=Cash", "save"}
        << QStringList {"Method", "Paid"} << QStringList {"payment_method=Cash", "bank=2", "paid="};
    // "#1": the second row of that name.
    QTest::newRow("two banks of one name: the first picked")
        << true << true << QStringList {"Method=Bank", "Bank=City Bank", "save"}
        << QStringList {"Method", "BankPaymentType", "Bank", "Paid"}
        << QStringList {"payment_method=Bank", "bank=1", "paid="};
    // Both rows read "City Bank", so only the id proves which was taken: a lookup by name would
    // find 1 here instead of 3.
    QTest::newRow("two banks of one name: the second picked")
        << true << true << QStringList {"Method=Bank", "Bank=City Bank#1", "save"}
        << QStringList {"Method", "BankPaymentType", "Bank", "Paid"}
        << QStringList {"payment_method=Bank", "bank=3", "paid="};
    // The text shown is the same before and after the last pick, yet the id has to go from 3 back
    // to 1. Treating an equal text as no change would break this.
    QTest::newRow("the second, then the first of one name")
        << true << true << QStringList {"Method=Bank", "Bank=City Bank#1", "Bank=City Bank", "save"}
        << QStringList {"Method", "BankPaymentType", "Bank", "Paid"}
        << QStringList {"payment_method=Bank", "bank=1", "paid="};
    // (A bank without an id is not offered: it cannot be picked.)
    QTest::newRow("no banks loaded")
        << true << false << QStringList {"Method=Bank", "save"}
        << QStringList {"Method", "BankPaymentType", "Bank", "Paid"}
        << QStringList {"payment_method=Bank", "paid="};
    // No bank was picked, so there is no "bank" entry although its input is shown; the bank is not
    // needed for the save to pass.
    QTest::newRow("card")
        << true << true
        << QStringList {"Method=Bank", "BankPaymentType=Debit/Credit Card", "CardNumber:4111",
               "Paid:500", "save"}
        << QStringList {"Method", "BankPaymentType", "Bank", "CardNumber", "Paid"}
        << QStringList {"payment_method=Bank", "bank_payment_type=Debit/Credit Card",
               "card_number=4111", "paid=500"};
    // The number 4111 is stored while the card input is shown. Picking Cheque hides that input
    // without clearing the value, so the second save yields both the card number and the cheque's
    // details.
    QTest::newRow("card, then cheque: the card input goes, its number stays")
        << true << true
        << QStringList {"Method=Bank", "BankPaymentType=Debit/Credit Card", "CardNumber:4111",
               "save", "BankPaymentType=Cheque", "ChequeNumber:77", "ChequeDate:5-3-2024", "save"}
        << QStringList {"Method", "BankPaymentType", "Bank", "ChequeNumber", "ChequeDate", "Paid"}
        << QStringList {"payment_method=Bank", "bank_payment_type=Cheque", "card_number=4111",
               "cheque_number=77", "cheque_date=5-3-2024", "paid="};
    // Picking the method that is already set counts as a pick too: Cheque is cleared, and the two
    // cheque inputs that depend on it disappear.
    QTest::newRow("a method pick clears only the bank payment type")
        << true << true
        << QStringList {"Method=Bank", "BankPaymentType=Cheque", "Method=Bank", "save"}
        << QStringList {"Method", "BankPaymentType", "Bank", "Paid"}
        << QStringList {"payment_method=Bank", "paid="};
    QTest::newRow("MFS with an account")
        << true << true
        << QStringList {"Method=MFS", "MobileBank=Nagad", "MobileNumber:01711", "TransactionId:TX9",
               "Paid:250", "save"}
        << QStringList {"Method", "MobileBank", "MobileNumber", "TransactionId", "Paid"}
        << QStringList {"payment_method=MFS", "mfs_payment_type=8", "mobile_number=01711",
               "transaction_id=TX9", "paid=250"};
    // Id 2 from the hidden bank input stays next to id 7 of the account. The mobile number and
    // transaction id are shown but untouched, so they are saved as empty text.
    QTest::newRow("a bank, then MFS: both ids travel")
        << true << true
        << QStringList {"Method=Bank", "Bank=BRAC Bank", "Method=MFS", "MobileBank=bKash", "save"}
        << QStringList {"Method", "MobileBank", "MobileNumber", "TransactionId", "Paid"}
        << QStringList {"payment_method=MFS", "bank=2", "mfs_payment_type=7", "mobile_number=",
               "transaction_id=", "paid="};
}

void TestPaymentFields::standardGroup()
{
    QFETCH(bool, cashPreselected);
    QFETCH(bool, banksLoaded);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, values);

    PaymentFields::Options options;
    options.cashPreselected = cashPreselected;
    PaymentForm f(options);
    if (banksLoaded)
        f.payment->setBanks(banks);
    f.payment->setMobileBanks(accounts);
    // Checked before any step runs, so this is purely the starting choice: "Cash" when
    // preselected, otherwise none.
    QCOMPARE(f.payment->dropdown(PaymentInput::Method)->currentChoice(),
        cashPreselected ? std::optional<QString>("Cash") : std::nullopt);
    // With or without a preselected method the group starts with the same two inputs; the others
    // wait for a pick.
    QCOMPARE(shownInputs(f), (QStringList {"Method", "Paid"}));

    run(f, steps);
    QCOMPARE(shownInputs(f), shown);
    QCOMPARE(valueTexts(f.payment->values()), values);
}

void TestPaymentFields::listsOfferNames()
{
    PaymentForm f({});
    // The bank inputs appear only once Bank is the method, so this pick comes before their menus
    // are read.
    QVERIFY(pick(f.payment->dropdown(PaymentInput::Method), "Bank"));
    QCOMPARE(pagekit::menuItems(f.payment->dropdown(PaymentInput::Bank)), QStringList {});
    f.payment->setBanks(banks);
    QCOMPARE(pagekit::menuItems(f.payment->dropdown(PaymentInput::Bank)),
        (QStringList {"City Bank", "BRAC Bank", "City Bank", "null"})); // not "No Id Bank"
    QCOMPARE(pagekit::menuItems(f.payment->dropdown(PaymentInput::BankPaymentType)),
        (QStringList {"Debit/Credit Card", "Cheque"}));
    // A pick made before stays shown when the list is loaded again.
    QVERIFY(pick(f.payment->dropdown(PaymentInput::Bank), "BRAC Bank"));
    f.payment->setBanks(banks);
    QCOMPARE(f.payment->dropdown(PaymentInput::Bank)->currentChoice(),
        std::optional<QString>("BRAC Bank"));
}

void TestPaymentFields::formChoosesItsInputs()
{
    // A daily cost: the method, the bank and the account only, with its own labels.
    PaymentFields::Options options;
    const QMap<PaymentInput, PaymentFields::Input> standard = PaymentFields::standardInputs();
    // The whole map is replaced, so an input not named here does not exist on this form, whatever
    // method is picked.
    options.inputs = {{PaymentInput::Method, standard.value(PaymentInput::Method)},
        {PaymentInput::Bank, standard.value(PaymentInput::Bank)},
        {PaymentInput::MobileBank, {QStringLiteral("Payments"), QStringLiteral("Select Bank")}}};
    // Changes the copy in the options only; the other settings of the standard Method input are
    // kept.
    options.inputs[PaymentInput::Method].hint = QStringLiteral("Payment Method");
    PaymentForm f(options);
    QCOMPARE(f.payment->inputs(),
        (QList<PaymentInput> {PaymentInput::Method, PaymentInput::Bank, PaymentInput::MobileBank}));
    QVERIFY(!f.payment->field(PaymentInput::Paid));
    QCOMPARE(f.payment->field(PaymentInput::MobileBank)->name(), "Payments");
    f.payment->setMobileBanks(accounts);
    // MFS would also bring the mobile number and transaction id in the standard group. Neither is
    // on this form, so just the account appears, and no "paid=" entry is stored either.
    run(f, {"Method=MFS", "MobileBank=bKash", "save"});
    QCOMPARE(shownInputs(f), (QStringList {"Method", "MobileBank"}));
    QCOMPARE(valueTexts(f.payment->values()),
        (QStringList {"payment_method=MFS", "mfs_payment_type=7"}));
}

void TestPaymentFields::lookupOnSaveOnly()
{
    // A form that looks the bank up only when it saves: a bank picked and then hidden by another
    // method is never looked up.
    PaymentFields::Options options;
    options.lookupOnPick = false;
    options.cashPreselected = false;
    PaymentForm f(options);
    f.payment->setBanks(banks);
    run(f, {"Method=Bank", "Bank=BRAC Bank"});
    // The pick shows in the dropdown, but with lookupOnPick off its id is not stored until a save.
    QCOMPARE(f.payment->values().bank, std::nullopt);
    run(f, {"Method=Cash", "save"});
    QCOMPARE(f.payment->values().bank, std::nullopt);
    // The bank is not picked again: the earlier choice is still held by the dropdown, and now that
    // it is shown the save finds id 2 for it.
    run(f, {"Method=Bank", "save"});
    QCOMPARE(f.payment->values().bank, std::optional<QString>("2"));
}

void TestPaymentFields::methodPickRunsHook()
{
    QStringList hooked;
    PaymentFields::Options options;
    // The hook has to be in the options before the form can be built, so it reaches the form
    // through this pointer. It is null until set below, which means the hook must not run during
    // construction.
    PaymentForm *form = nullptr;
    options.onMethodPicked = [&hooked, &form](const QString &method) {
        // The method is stored by the time the hook runs.
        hooked.append(method + QLatin1Char('/') + form->payment->values().paymentMethod.value_or("-"));
    };
    PaymentForm f(options);
    form = &f;
    QSignalSpy changed(f.payment, &PaymentFields::changed);
    // Bank is picked twice on purpose: the hook has to run for each pick, not only when the method
    // changes.
    run(f, {"Method=MFS", "Method=Bank", "Method=Bank"});
    QCOMPARE(hooked, (QStringList {"MFS/MFS", "Bank/Bank", "Bank/Bank"}));
    // A lower bound, because one pick may change more than one value and so signal more than once.
    QVERIFY(changed.count() >= 3);
}

void TestPaymentFields::chequeDateFromPicker()
{
    PaymentFields::Options options;
    options.chequeDatePicker = DatePicker::Options {{}, QDate(1996, 1, 1), QDate(2050, 1, 1)};
    PaymentForm f(options);
    // Without these two picks the cheque date input stays hidden and could not be clicked.
    run(f, {"Method=Bank", "BankPaymentType=Cheque"});
    TextFromPage *date = f.payment->textField(PaymentInput::ChequeDate);
    // Not typed into: what it shows is what the picker gave.
    QTest::keyClicks(date->lineEdit(), "typed");
    QCOMPARE(date->text(), "");

    // The answer must be set before the click that opens the picker.
    DatePicker::setNextAnswer(QDate(2024, 3, 5));
    QTest::mouseClick(date->lineEdit(), Qt::LeftButton);
    // Waits because the answer need not arrive within the click. 5 March 2024 is written day first
    // and without padding.
    QTRY_COMPARE(date->text(), "5-3-2024");
    QCOMPARE(DatePicker::requests().size(), 1);
    QCOMPARE(DatePicker::requests().first().first, QDate(1996, 1, 1));
    QCOMPARE(DatePicker::requests().first().last, QDate(2050, 1, 1));

    DatePicker::setNextAnswer(std::nullopt); // cancelled: nothing changes
    QTest::mouseClick(date->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(DatePicker::requests().size(), 2);
    // The text is already the expected one, so waiting for it would pass at once. Running the
    // event loop first gives a wrongly delivered answer the chance to show.
    QTest::qWait(0);
    QCOMPARE(date->text(), "5-3-2024");
    run(f, {"save"});
    QCOMPARE(f.payment->values().chequeDate, std::optional<QString>("5-3-2024"));
}

void TestPaymentFields::requiredPaid()
{
    // A form whose "Paid" is required and takes digits only.
    PaymentFields::Options options;
    options.inputs[PaymentInput::Paid].validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Enter Your Paid");
        return std::nullopt;
    };
    // The formatter drops unwanted characters while typing, whereas the validator above only
    // speaks up at validation: "12a5" becomes "125" before it is stored.
    options.inputs[PaymentInput::Paid].inputFormatters = {InputFormatters::digitsOnly()};
    PaymentForm f(options);
    QVERIFY(!f.save());
    TextFromPage *paid = f.payment->textField(PaymentInput::Paid);
    QCOMPARE(paid->errorText(), std::optional<QString>("Enter Your Paid"));
    // The refused save stored nothing, so every value is still unset, not merely empty.
    QCOMPARE(f.payment->values(), PaymentValues {});
    type(paid, "12a5");
    QCOMPARE(f.payment->values().paid, std::optional<QString>("125")); // stored on every edit
    QVERIFY(f.save());
}

QTEST_MAIN(TestPaymentFields)
#include "tst_paymentfields.moc"
