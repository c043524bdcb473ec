// An amount after the taka sign: the sign may come from a Bengali fallback font, the digits must
// match the text around them.

#include "support/testenv.h"
#include "ui/moneylabel.h"

#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

namespace {

// The families of the fonts that draw `text` in `font`.
QSet<QString> familiesOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QSet<QString> families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families.insert(run.rawFont().familyName());
    return families;
}

const QString taka = QStringLiteral("\u09F3");

} // namespace

class TestMoneyLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void readsAsOneText();
    void onlyTheSignComesFromTheFallbackFont();
};

void TestMoneyLabel::readsAsOneText()
{
    MoneyLabel label(QStringLiteral("Total: ") + taka);
    QCOMPARE(label.text(), QStringLiteral("Total: ") + taka);
    label.setAmount(QStringLiteral("8900.0"));
    QCOMPARE(label.text(), QStringLiteral("Total: ") + taka + QStringLiteral("8900.0"));
    QCOMPARE(label.amount(), QStringLiteral("8900.0"));
    QCOMPARE(label.accessibleName(), label.text());
    QCOMPARE(label.prefixLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(label.amountLabel()->textFormat(), Qt::PlainText);
}

void TestMoneyLabel::onlyTheSignComesFromTheFallbackFont()
{
    // As in a footer: a style sheet above the label, the font set after it was made.
    QWidget footer;
    footer.setStyleSheet(QStringLiteral("QLabel { color: rgba(0, 0, 0, 222); }"));
    auto *moneyLabel = new MoneyLabel(QStringLiteral("Total: ") + taka, &footer);
    MoneyLabel &label = *moneyLabel;
    footer.show();
    label.setAmount(QStringLiteral("8900.0"));
    QFont font = label.font();
    font.setPixelSize(20);
    label.setFont(font);
    QCOMPARE(label.prefixLabel()->font().pixelSize(), 20);
    QCOMPARE(label.amountLabel()->font().pixelSize(), 20);

    const QSet<QString> latin = familiesOf(QStringLiteral("Total"), font);
    const QSet<QString> sign = familiesOf(taka, font);
    QCOMPARE(latin.size(), 1);
    if (sign == latin)
        QSKIP("the default font draws the taka sign itself: no fallback to tell apart");

    // Laid out in one piece, the digits would follow the sign into the fallback font.
    QVERIFY(!familiesOf(taka + QStringLiteral("8900.0"), font).intersects(latin));
    // Laid out by the label, they are in the font of the text around them.
    QCOMPARE(familiesOf(label.amountLabel()->text(), label.amountLabel()->font()), latin);
    QCOMPARE(label.amountLabel()->font(), font);
    QCOMPARE(familiesOf(label.prefixLabel()->text(), label.prefixLabel()->font()), latin + sign);
}

QTEST_MAIN(TestMoneyLabel)
#include "tst_moneylabel.moc"
