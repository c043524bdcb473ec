/*
 * Checks five text functions by table: Qt Test fills a table in each `_data` slot, then runs the
 * slot of the same name once per row, and the row's name is what a failure reports. Two groups
 * turn JSON into plain text, one formats doubles, one masks secrets in a reply body, and one
 * strips and shortens text before it is shown. No state passes between rows, so they can be added
 * or moved freely. One test has no table: it runs random doubles through the formatter and reads
 * them back.
 */
#include "core/textform.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

// What the user reads: reply values in notifications (the text form) and every sum a page works
// out (the number text).

class TestTextForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textForm_data();
    void textForm();
    void textFormOf_data();
    void textFormOf();
    void numberText_data();
    void numberText();
    void numberTextReadsBack();
    void secretsMasked_data();
    void secretsMasked();
    void screenText_data();
    void screenText();
};

void TestTextForm::textForm_data()
{
    // A JSON cell has to be wrapped in QByteArray: Qt Test stores a bare literal as a QString,
    // which would not match this column's type.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    QTest::newRow("errors per field")
        << QByteArray(R"({"errors":{"number":["The number has already been taken."]}})")
        << "{errors: {number: [The number has already been taken.]}}";
    QTest::newRow("array of texts") << QByteArray(R"(["a","b"])") << "[a, b]";
    QTest::newRow("null") << QByteArray("null") << "null";
    QTest::newRow("text unchanged, no quotes") << QByteArray(R"("Bank Created")") << "Bank Created";
    // The JSON escapes are undone on reading and not put back, so the quotes inside the text
    // appear bare.
    QTest::newRow("text with quotes inside") << QByteArray(R"("say \"hi\"")") << "say \"hi\"";
    QTest::newRow("empty text") << QByteArray(R"("")") << "";
    QTest::newRow("integer") << QByteArray("12") << "12";
    QTest::newRow("negative integer") << QByteArray("-3") << "-3";
    // 12.0 and 12 are equal as numbers, so the parsed value must still know which of the two was
    // written.
    QTest::newRow("float keeps .0") << QByteArray("12.0") << "12.0";
    QTest::newRow("float") << QByteArray("0.5") << "0.5";
    QTest::newRow("true") << QByteArray("true") << "true";
    QTest::newRow("false") << QByteArray("false") << "false";
    QTest::newRow("empty object") << QByteArray("{}") << "{}";
    QTest::newRow("empty array") << QByteArray("[]") << "[]";
    // The keys come out as z, a, m, neither sorted nor regrouped. The comma inside "x, y" is not
    // escaped, so this text is for reading and cannot be parsed back.
    QTest::newRow("nested, key order kept")
        << QByteArray(R"({"z":[1,{"b":null,"a":true}],"a":"x, y","m":[[]]})")
        << "{z: [1, {b: null, a: true}], a: x, y, m: [[]]}";
    QTest::newRow("whole sign-in reply")
        << QByteArray(R"({"status":2,"message":"Inactive"})") << "{status: 2, message: Inactive}";
}

void TestTextForm::textForm()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const std::optional<Json> value = parseJson(json);
    // A failed QVERIFY leaves the function, so the empty optional is never dereferenced below.
    QVERIFY(value);
    QCOMPARE(::textForm(*value), expected);
}

void TestTextForm::textFormOf_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // the text form of "message"
    QTest::newRow("present") << QByteArray(R"({"message":"Bank Deleted"})") << "Bank Deleted";
    // An absent key, a stored null, a body that is no object and one that is no JSON all give
    // "null"; a caller cannot tell them apart by the text.
    QTest::newRow("absent") << QByteArray(R"({"errors":"x"})") << "null";
    QTest::newRow("null") << QByteArray(R"({"message":null})") << "null";
    QTest::newRow("not an object") << QByteArray(R"(["message"])") << "null";
    QTest::newRow("not JSON") << QByteArray("<html>") << "null";
}

void TestTextForm::textFormOf()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // The leading `::` is needed: inside the class the plain name means the test slot, which hides
    // the free function.
    QCOMPARE(::textFormOf(body, "message"), expected);
}

void TestTextForm::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1500") << 1500.0 << "1500.0";
    QTest::newRow("3 * 1.1") << 3 * 1.1 << "3.3000000000000003";
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.30000000000000004";
    // The lower edge of plain notation: 0.000001 is still written out, while 1e-7 below takes an
    // exponent. The upper edge lies between 1e20 and 1e21.
    QTest::newRow("0.000001") << 0.000001 << "0.000001";
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000.0";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("1.2345e21") << 1.2345e21 << "1.2345e+21";
    QTest::newRow("-50") << -50.0 << "-50.0";
    QTest::newRow("1150000") << 1150000.0 << "1150000.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    // Zero and negative zero compare equal as doubles; only the text shows that the sign was kept.
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("0.1") << 0.1 << "0.1";
    QTest::newRow("-0.5") << -0.5 << "-0.5";
    QTest::newRow("123.456") << 123.456 << "123.456";
    QTest::newRow("150 of 10%") << 1500.0 * 10 / 100 << "150.0";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992.0";
    // Seventeen digits identify the double and zeros fill the other four places. The exact value
    // is a multiple of 16384, which the number written here is not.
    QTest::newRow("1.2345678901234568e20") << 1.2345678901234568e20 << "123456789012345680000.0";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    QTest::newRow("smallest subnormal") << 5e-324 << "5e-324";
    QTest::newRow("-1e-7") << -1e-7 << "-1e-7";
    QTest::newRow("NaN") << std::nan("") << "NaN";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
}

void TestTextForm::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(::numberText(value), expected);
}

void TestTextForm::numberTextReadsBack()
{
    // Shortest text that reads back to the very same double, over a spread of magnitudes.
    QRandomGenerator rng(20240601);
    // The seed is fixed, so a failing value comes up again on the next run.
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random values, spread the exponents evenly, so tiny and huge numbers
        // come up as often as ordinary ones.
        quint64 bits = rng.generate64();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Bit patterns with all exponent bits set are infinities or NaN; they have table rows of
        // their own, and NaN would fail the comparison with itself.
        if (!std::isfinite(value))
            continue;
        const QString text = ::numberText(value);
        bool ok = false;
        const double back = text.toDouble(&ok);
        QVERIFY2(ok && back == value, qPrintable(text));
        // An exponent may appear only below 1e-6 or from 1e21 on, the same edges as in the table.
        QVERIFY2(
            !text.contains(QLatin1Char('e')) || std::fabs(value) < 1e-6 || std::fabs(value) >= 1e21,
            qPrintable(text));
        // A point or an exponent marks the text as a float: 1500 must come out as 1500.0, while
        // 1e-7 needs no point.
        QVERIFY2(
            text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e')), qPrintable(text));
    }
}

void TestTextForm::secretsMasked_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sign-in reply") << QByteArray(R"({"status":1,"token":"5|abcdef","hotel":"Bay"})")
                                   << R"({"status":1,"token":"***","hotel":"Bay"})";
    // Masking reaches into nested objects and into objects within arrays, and the rest of the body
    // keeps its order.
    QTest::newRow("nested passwords")
        << QByteArray(
               R"({"user":{"password":"pw1","password_confirmation":"pw1"},"list":[{"access_token":"t"}]})")
        << R"({"user":{"password":"***","password_confirmation":"***"},"list":[{"access_token":"***"}]})";
    // Null holds nothing to hide, and leaving it shows that no token came.
    QTest::newRow("null token stays null")
        << QByteArray(R"({"token":null})") << R"({"token":null})";
    QTest::newRow("no secret") << QByteArray(R"({"message":"ok"})") << R"({"message":"ok"})";
    QTest::newRow("not JSON, as text") << QByteArray("Server Error") << "Server Error";
}

void TestTextForm::secretsMasked()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QCOMPARE(consoleText(body), expected);
}

void TestTextForm::screenText_data()
{
    QTest::addColumn<QString>("text");
    // The limit counts UTF-16 units; -1 means no limit.
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("shown");
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("plain text unchanged") << "Deluxe" << -1 << "Deluxe";
    QTest::newRow("right-to-left override") << "\u202Eevil" << -1 << "evil";
    QTest::newRow("override between our words")
        << "Room \u202E101 A\u202C open" << -1 << "Room 101 A open";
    // The nine controls U+202A to U+202E and U+2066 to U+2069 go, and the ten letters around them
    // close up.
    QTest::newRow("every embedding, override and isolate")
        << "a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j" << -1 << "abcdefghij";
    QTest::newRow("marks and letters of other scripts kept")
        << "\u200F\u05E9\u05DC\u05D5\u05DD \u0995\u200E" << -1
        << "\u200F\u05E9\u05DC\u05D5\u05DD \u0995\u200E";
    QTest::newRow("only controls") << "\u202E\u2066" << -1 << "";
    QTest::newRow("within the limit") << "abc" << 3 << "abc";
    // The ellipsis comes on top of the limit: three units are kept and the result has four.
    QTest::newRow("cut, marked") << "abcdef" << 3 << "abc" + ellipsis;
    QTest::newRow("controls do not count") << "\u202Eabc\u202C" << 3 << "abc";
    QTest::newRow("cut after stripping") << "\u202Eabcdef" << 4 << "abcd" + ellipsis;
    // The emoji takes units three and four, so a limit of 3 falls inside it and the cut moves back
    // to "ab"; with 4, in the next row, it fits whole.
    QTest::newRow("never half a surrogate pair") << "ab\U0001F600cd" << 3 << "ab" + ellipsis;
    QTest::newRow("a pair kept whole") << "ab\U0001F600cd" << 4 << "ab\U0001F600" + ellipsis;
    QTest::newRow("limit zero") << "abc" << 0 << ellipsis;
}

void TestTextForm::screenText()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    QCOMPARE(::screenText(text, maxLength), shown);
}

QTEST_GUILESS_MAIN(TestTextForm)
#include "tst_textform.moc"
