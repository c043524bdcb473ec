/*
 * Checks decimal arithmetic, parsing and comparison of Money through tables of texts, so that no
 * binary double gets between a written figure and the expected one. Qt Test runs each slot ending
 * in _data first, then the slot of the same name once for each row, which fetches the columns by
 * name. The reading tests feed a text to one of Money's readers and compare the printed result,
 * with an empty expected text standing for a refusal. The arithmetic and comparison tests build
 * their operands through the helper money(), and the last two tests work without a table. The
 * slots share no state, so rows can be added or run alone.
 */
#include "core/money.h"

#include <QTest>

// The money on the forms: what a figure field shows after a sum, a VAT amount or a truncation,
// and which typed texts and service values count as numbers at all.

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arithmetic_data();
    void arithmetic();
    void readText_data();
    void readText();
    void readWholeText_data();
    void readWholeText();
    void readJson_data();
    void readJson();
    void comparison_data();
    void comparison();
    void manySmallAmountsAddUpExactly();
    void noOverflowButBoundedReading();
};

namespace {

// Operands come through the same Money::fromText that readText() tests. A mistyped operand aborts
// the whole program through qFatal, so it can't pass for a wrong sum.
Money money(const char *text)
{
    const std::optional<Money> m = Money::fromText(QString::fromLatin1(text));
    if (!m)
        qFatal("not a number in the test table: %s", text);
    // qFatal does not return, so m holds a value here.
    return *m;
}

} // namespace

void TestMoney::arithmetic_data()
{
    // a <op> b, then the result as a figure field shows it and truncated to a whole number.
    // '%' is a × b ÷ 100.
    QTest::addColumn<QString>("a");
    // Only the first character is read, and it must be one of the four the switch in arithmetic()
    // knows: there is no default branch, so another one would leave the result as it was built.
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole");

    // 3566 × 15 ÷ 100 = 534.9; the whole text drops the .9 and does not round up to 535.
    QTest::newRow("VAT 15% of 3566") << "3566" << QStringLiteral("%") << "15" << "534.9" << "534";
    QTest::newRow("subtotal 3566 + 534.9") << "3566" << QStringLiteral("+") << "534.9" << "4100.9" << "4100";
    // In doubles the difference lands just under 4001, and truncation then loses a whole unit;
    // decimal arithmetic gives exactly 4001.
    QTest::newRow("total 4100.9 - 99.9 (doubles: 4000)")
        << "4100.9" << QStringLiteral("-") << "99.9" << "4001.0" << "4001";
    QTest::newRow("line 3 x 1.1") << "3" << QStringLiteral("*") << "1.1" << "3.3" << "3";
    QTest::newRow("VAT 7.5% of 1050") << "1050" << QStringLiteral("%") << "7.5" << "78.75" << "78";
    // The sign goes with the fraction: the whole text is "0", not "-0".
    QTest::newRow("between -1 and 0 truncates to 0")
        << "3450.0" << QStringLiteral("-") << "3450.5" << "-0.5" << "0";
    // A negative result stays negative; nothing clamps it to zero.
    QTest::newRow("discount beyond the subtotal") << "3450.0" << QStringLiteral("-") << "3500" << "-50.0"
                                                  << "-50";
    // Truncation goes towards zero: -50.7 gives -50, where rounding down would give -51.
    QTest::newRow("negative fraction truncates up") << "0" << QStringLiteral("-") << "50.7" << "-50.7"
                                                    << "-50";
    QTest::newRow("VAT 15% of 3000") << "3000" << QStringLiteral("%") << "15" << "450.0" << "450";
    QTest::newRow("subtotal 3000 + 450") << "3000" << QStringLiteral("+") << "450" << "3450.0" << "3450";
    QTest::newRow("VAT 15% of 999") << "999" << QStringLiteral("%") << "15" << "149.85" << "149";
    QTest::newRow("subtotal 999 + 149.85") << "999" << QStringLiteral("+") << "149.85" << "1148.85"
                                           << "1148";
    QTest::newRow("fraction of the discount counts") << "3450.0" << QStringLiteral("-") << "0.5"
                                                     << "3449.5" << "3449";
    QTest::newRow("total 1419.1 - 19.5") << "1419.1" << QStringLiteral("-") << "19.5" << "1399.6"
                                         << "1399";
    QTest::newRow("commission 10% of 1500") << "1500" << QStringLiteral("%") << "10" << "150.0" << "150";
    QTest::newRow("no VAT") << "3000" << QStringLiteral("%") << "0" << "0.0" << "0";
    QTest::newRow("0.1 + 0.2") << "0.1" << QStringLiteral("+") << "0.2" << "0.3" << "0";
    // Plain digits at any size: the service reads no exponent.
    QTest::newRow("tiny VAT amount") << "0.000001" << QStringLiteral("%") << "5" << "0.00000005"
                                     << "0";
    QTest::newRow("huge amount") << "1e20" << QStringLiteral("*") << "10"
                                 << "1000000000000000000000.0" << "1000000000000000000000";
    // 10^23 + 0.15 × 10^23 = 1.15 × 10^23, written out in digits although both operands came in
    // exponent form.
    QTest::newRow("subtotal from 10^21 on") << "1e23" << QStringLiteral("+") << "1.5e22"
                                            << "115000000000000000000000.0"
                                            << "115000000000000000000000";
    // A double has no room for a half beside 10^21, so this row fails as soon as a sum passes
    // through one.
    QTest::newRow("huge fraction") << "1e21" << QStringLiteral("+") << "0.5"
                                   << "1000000000000000000000.5" << "1000000000000000000000";
}

void TestMoney::arithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, text);
    QFETCH(QString, whole);

    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid during the call.
    const Money x = money(a.toLatin1().constData());
    const Money y = money(b.toLatin1().constData());
    Money result;
    switch (op.at(0).toLatin1()) {
    case '+':
        result = x + y;
        break;
    case '-':
        result = x - y;
        break;
    case '*':
        result = x * y;
        break;
    case '%':
        // The receiver is the base and the argument the rate: 1050 with 7.5 gives 78.75.
        result = x.percent(y);
        break;
    }
    QCOMPARE(result.text(), text);
    QCOMPARE(result.wholeText(), whole);
    // What a field shows reads back as the same number.
    QCOMPARE(Money::fromText(result.text()), std::optional<Money>(result));
}

void TestMoney::readText_data()
{
    QTest::addColumn<QString>("typed");
    // The expected text is the normal form that text() prints: no plus sign, no needless zeros,
    // and at least one digit after the point.
    QTest::addColumn<QString>("expected"); // empty: not a number

    QTest::newRow("whole") << "12" << "12.0";
    QTest::newRow("blanks around") << " \t12.5 " << "12.5";
    QTest::newRow("plus sign") << "+5" << "5.0";
    QTest::newRow("minus zero is zero") << "-0" << "0.0";
    QTest::newRow("no whole part") << ".5" << "0.5";
    QTest::newRow("no fraction digits") << "5." << "5.0";
    QTest::newRow("trailing zeros") << "0.10" << "0.1";
    QTest::newRow("leading zeros") << "007" << "7.0";
    QTest::newRow("exponent") << "1e3" << "1000.0";
    QTest::newRow("negative exponent, capital E") << "2.5E-1" << "0.25";
    QTest::newRow("long fraction kept exactly") << "0.1000000000000000000000000001"
                                                << "0.1000000000000000000000000001";
    // The 17 digits have 16 of them behind the point, so an exponent of 308 leaves 308 - 16 = 292
    // zeros to append.
    QTest::newRow("the largest double") << "1.7976931348623157e308"
                                        << "17976931348623157" + QString(292, QLatin1Char('0')) + ".0";
    // The limit is on the value, not on the exponent: zero stays zero whatever power of ten
    // follows it.
    QTest::newRow("zero with a huge exponent") << "0e999999999999" << "0.0";

    QTest::newRow("NaN") << "NaN" << "";
    QTest::newRow("Infinity") << "Infinity" << "";
    QTest::newRow("-Infinity") << "-Infinity" << "";
    QTest::newRow("beyond a double") << "1e999" << "";
    // Converting to a double would round this down to the largest one and let it through, so the
    // limit has to be held against the written digits.
    QTest::newRow("just beyond the largest double") << "1.7976931348623158e308" << "";
    // Too small a value is refused, not quietly read as zero.
    QTest::newRow("below the smallest double") << "1e-400" << "";
    QTest::newRow("letters after digits") << "12abc" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << "   " << "";
    QTest::newRow("thousands separator") << "1,000" << "";
    QTest::newRow("blank inside") << "1 2" << "";
    QTest::newRow("point alone") << "." << "";
    QTest::newRow("sign alone") << "-" << "";
    QTest::newRow("exponent without digits") << "1e+" << "";
    QTest::newRow("exponent alone") << "e5" << "";
    // C's strtod reads this as 16; here only decimal notation counts.
    QTest::newRow("hexadecimal") << "0x10" << "";
    QTest::newRow("two signs") << "--1" << "";
    // Unicode classes these as decimal digits, so a test with QChar::isDigit would accept them.
    QTest::newRow("Bengali digits") << QString::fromUtf8("\u09E7\u09E8") << "";
}

void TestMoney::readText()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const std::optional<Money> read = Money::fromText(typed);
    if (expected.isEmpty()) {
        // The message must not dereference an empty optional, which is what read is when the check
        // holds.
        QVERIFY2(!read, qPrintable(read ? read->text() : QString()));
    } else {
        // QVERIFY leaves the slot on failure, so the next line never dereferences an empty
        // optional.
        QVERIFY(read);
        QCOMPARE(read->text(), expected);
    }
}

void TestMoney::readWholeText_data()
{
    // A rent per night or per unit typed or sent as text, multiplied by a count.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty: not a whole number

    QTest::newRow("digits") << "2500" << "2500";
    QTest::newRow("sign and blanks") << " -3 " << "-3";
    QTest::newRow("fraction") << "2000.50" << "";
    // The written form decides, not the value: 2000.0 and 1e3 are whole numbers, yet a point or an
    // exponent is enough for a refusal. Money::fromText takes both forms.
    QTest::newRow("whole with .0") << "2000.0" << "";
    QTest::newRow("exponent") << "1e3" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("letters") << "20a" << "";
}

void TestMoney::readWholeText()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const std::optional<Money> read = Money::fromWholeText(typed);
    if (expected.isEmpty()) {
        QVERIFY(!read);
    } else {
        QVERIFY(read);
        // wholeText() truncates, so comparing it alone would let a fraction slip by: 2500.5 would
        // also show "2500".
        QVERIFY(read->isWhole());
        QCOMPARE(read->wholeText(), expected);
    }
}

void TestMoney::readJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected"); // empty: not a number

    QTest::newRow("integer") << QByteArray("3000") << "3000.0";
    QTest::newRow("negative integer") << QByteArray("-3") << "-3.0";
    // This is 2^64 - 1, which a signed 64-bit integer can't hold.
    QTest::newRow("largest unsigned")
        << QByteArray("18446744073709551615") << "18446744073709551615.0";
    QTest::newRow("float keeps its written digits") << QByteArray("1419.1") << "1419.1";
    QTest::newRow("float 0.1") << QByteArray("0.1") << "0.1";
    QTest::newRow("float 12.0") << QByteArray("12.0") << "12.0";
    QTest::newRow("float in exponent form") << QByteArray("1.5e-7") << "0.00000015";
    // The quotes belong to the JSON, so the value is a string whose content is read as a number.
    QTest::newRow("numeric text") << QByteArray(R"("7.5")") << "7.5";
    QTest::newRow("numeric text with blanks") << QByteArray(R"(" 15 ")") << "15.0";
    QTest::newRow("text that is no number") << QByteArray(R"("abc")") << "";
    QTest::newRow("text NaN") << QByteArray(R"("NaN")") << "";
    // Null is no number, which callers can tell from zero; likewise true is not read as 1.
    QTest::newRow("null") << QByteArray("null") << "";
    QTest::newRow("true") << QByteArray("true") << "";
    QTest::newRow("array") << QByteArray("[1]") << "";
    QTest::newRow("object") << QByteArray(R"({"rent":1})") << "";
}

void TestMoney::readJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const std::optional<Json> value = parseJson(json);
    // Each row has to be valid JSON, also those expected to be refused, so that a parse failure
    // isn't mistaken for Money::fromJson turning the value down.
    QVERIFY(value);
    const std::optional<Money> read = Money::fromJson(*value);
    if (expected.isEmpty()) {
        QVERIFY(!read);
    } else {
        QVERIFY(read);
        QCOMPARE(read->text(), expected);
    }
}

void TestMoney::comparison_data()
{
    // Paid against due, a total against zero.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order"); // -1: a < b, 0: equal, 1: a > b

    QTest::newRow("same value, different texts") << "100" << "100.00" << 0;
    QTest::newRow("exponent against digits") << "1e2" << "100" << 0;
    QTest::newRow("a cent short") << "99.99" << "100" << -1;
    QTest::newRow("a hair more") << "100.0000001" << "100" << 1;
    QTest::newRow("negative below zero") << "-1" << "0" << -1;
    // Below zero the larger magnitude is the smaller number, so comparing digits without the sign
    // would get this row wrong.
    QTest::newRow("more negative") << "-100.5" << "-100.25" << -1;
    QTest::newRow("zero signs") << "-0.0" << "0" << 0;
}

void TestMoney::comparison()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const Money x = money(a.toLatin1().constData());
    const Money y = money(b.toLatin1().constData());
    QCOMPARE(x == y, order == 0);
    QCOMPARE(x < y, order < 0);
    QCOMPARE(x > y, order > 0);
    // The operands swapped must agree with the line above: for 99.99 against 100, both x > y and y
    // < x are false.
    QCOMPARE(y < x, order > 0);
}

void TestMoney::manySmallAmountsAddUpExactly()
{
    // A cart of 1000 lines of 0.1 and a running sum of 10000 cents: doubles drift, these don't.
    Money cart;
    for (int i = 0; i < 1000; ++i)
        cart += money("0.1");
    QCOMPARE(cart.text(), QStringLiteral("100.0"));
    Money cents;
    for (int i = 0; i < 10000; ++i)
        cents += money("0.01");
    // Equality goes by value: 10000 × 0.01 equals a Money built from the integer 100.
    QCOMPARE(cents, Money(100));
    QCOMPARE((cents - Money(100)).text(), QStringLiteral("0.0"));
}

void TestMoney::noOverflowButBoundedReading()
{
    // Sums never overflow; a result beyond what can be read is refused when it is read back.
    const Money largest = money("1.7976931348623157e308");
    const Money tenTimes = largest * Money(10);
    // Ten times the largest adds one zero to the 292 of the readText table.
    QCOMPARE(tenTimes.text(), "17976931348623157" + QString(293, QLatin1Char('0')) + ".0");
    QVERIFY(tenTimes > largest);
    // Reading back what text() printed, as arithmetic() checks for its rows, therefore holds only
    // up to the largest double.
    QVERIFY(!Money::fromText(tenTimes.text()));
    // The squares are about 3.2 × 10^616; as doubles both would be infinite and their difference
    // NaN.
    QCOMPARE((largest * largest - largest * largest).text(), QStringLiteral("0.0"));
    // The largest whole number of a 64-bit integer and one more: no wrap-around.
    const Money big = Money(std::numeric_limits<qint64>::max()) + Money(1);
    QCOMPARE(big.wholeText(), QStringLiteral("9223372036854775808"));
}

// Runs the slots without an application object, so a test added here can't rely on an event loop.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
