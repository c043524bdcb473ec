// A text from the service shown in a label keeps to its place: it ends in an ellipsis where its
// place ends, the whole text in the tooltip, and never widens its page.

#include "booking/detailsbuttonsheet.h"
#include "booking/allsingleroombooking.h"
#include "restaurant/orderdetailspage.h"
#include "support/pagekit.h"
#include "support/testservice.h"
#include "ui/elidedlabel.h"
#include "ui/formpage.h"

#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString longText = QString(20000, QLatin1Char('W'));
// Hebrew, which reads right to left.
const QString hebrew = QStringLiteral(u"\u05DE\u05D9\u05E0\u05D9 \u05D1\u05E8");

// The leftmost column of `label` where anything is drawn over its background.
int inkLeft(QLabel *label)
{
    const QImage shot = label->grab().toImage();
    const QRgb background = shot.pixel(0, 0);
    for (int x = 0; x < shot.width(); ++x) {
        for (int y = 0; y < shot.height(); ++y) {
            if (shot.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

QByteArray jsonText(const QString &text)
{
    return '"' + text.toUtf8() + '"';
}

QByteArray orderWith(const QString &invoice, const QString &method)
{
    return R"({"order":{"id":1,"date":"2024-01-05","invoice":)" + jsonText(invoice)
        + R"(,"subtotal":1050,"vat":157.5,"discount":null,"total":1207.5,"method":)"
        + jsonText(method) + R"(,"paid":1207.5},"details":[]})";
}

using Opener = std::function<QWidget *(TestService &, const QString &text)>;

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestServiceLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pagekit::setUpProgram(); }
    void init() { kit_ = std::make_unique<pagekit::Kit>(QStringLiteral("tok-labels")); }
    void cleanup() { kit_.reset(); }

    void labelKeepsToItsWidth_data();
    void labelKeepsToItsWidth();
    void rightToLeftStandsWhereItsLineBegins();
    void pagesKeepToTheirWidth_data();
    void pagesKeepToTheirWidth();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestServiceLabels::labelKeepsToItsWidth_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole"); // what text() and the tooltip hold
    QTest::newRow("long") << QString() << longText << longText;
    QTest::newRow("long, after a caption") << "Type: " << longText << "Type: " + longText;
    QTest::newRow("right-to-left, long")
        << QString() << hebrew.repeated(2000) << hebrew.repeated(2000);
    QTest::newRow("direction override") << "Invoice: " << QStringLiteral(u"\u202EINV-1" ) + longText
                                        << "Invoice: INV-1" + longText;
    QTest::newRow("breaks") << QString() << "first\nsecond\tthird" << "first\nsecond\tthird";
}

// However long the text, the label asks only for an ellipsis' width at least and paints in one
// line within what it is given, ending in an ellipsis; the tooltip holds all of it.
void TestServiceLabels::labelKeepsToItsWidth()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, whole);
    ElidedLabel label(caption, text);
    label.resize(300, label.sizeHint().height());
    QCOMPARE(label.text(), whole);
    QCOMPARE(label.toolTip(), whole);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QVERIFY(label.minimumSizeHint().width() <= label.fontMetrics().horizontalAdvance("WWW"));
    QCOMPARE(label.sizeHint().height(), label.minimumSizeHint().height());
    const QString shown = label.shownText();
    QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= 300);
    QVERIFY(!shown.contains('\n') && !shown.contains('\t'));
    QVERIFY(!shown.contains(QChar(0x202E)));
    if (label.fontMetrics().horizontalAdvance(whole) > 300)
        QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(shown.startsWith(caption));

    label.setText(QString());
    QCOMPARE(label.text(), caption);
    QVERIFY(label.toolTip().isEmpty());
}

// A right-to-left name stands at the start of its line, as a left-to-right one would, rather
// than at the far end of its place.
void TestServiceLabels::rightToLeftStandsWhereItsLineBegins()
{
    for (const QString &text : {hebrew, QStringLiteral("Mini Bar")}) {
        ElidedLabel label(text);
        label.resize(400, label.sizeHint().height());
        QVERIFY(label.sizeHint().width() < 200);
        const int left = inkLeft(&label);
        QVERIFY2(left >= 0 && left < 10, qPrintable(text + ": " + QString::number(left)));
    }
}

void TestServiceLabels::pagesKeepToTheirWidth_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole"); // the tooltip of the label that shows it

    const auto sheet = [](const QByteArray &room, const QByteArray &facilities) -> Opener {
        return [room, facilities](TestService &service, const QString &text) -> QWidget * {
            QByteArray r = room;
            QByteArray f = facilities;
            service.reply("GET", "/api/room/facility/5", 200, f.replace("TEXT", text.toUtf8()));
            const QByteArray body = "[" + r.replace("TEXT", text.toUtf8()) + "]";
            const auto rooms = allsingleroombooking::allsingleroombookingFromJson(body);
            return rooms ? new Detailsbuttonsheet(rooms->first()) : nullptr;
        };
    };
    const QByteArray room
        = R"({"id":5,"number":"105","rate":4200,"type":"TEXT","situate":"East","facing":"Sea","beds":"1","bookings":[]})";
    const QByteArray plainRoom
        = R"({"id":5,"number":"105","rate":4200,"type":"Suite","situate":"East","facing":"Sea","beds":"1","bookings":[]})";
    const Opener order = [](TestService &service, const QString &text) -> QWidget * {
        service.reply("GET", "/api/orders/1", 200, orderWith(text, text));
        return new OrderDetailsPage(1);
    };

    const std::pair<const char *, QString> kinds[]
        = {{"long", longText}, {"right-to-left", hebrew.repeated(2000)}};
    for (const auto &[kind, text] : kinds) {
        QTest::addRow("room details, type, %s", kind)
            << sheet(room, R"([{"name":"Wifi"}])") << text << "Type: " + text;
        QTest::addRow("room details, facility, %s", kind)
            << sheet(plainRoom, R"([{"name":"Wifi"},{"name":"TEXT"}])") << text << "2: " + text;
        QTest::addRow("order details, invoice, %s", kind) << order << text << "Invoice: " + text;
        QTest::addRow("order details, method, %s", kind) << order << text << text;
    }
}

// A page that shows a long text from the service keeps the width it is given: the label ends in
// an ellipsis with the whole text in its tooltip, and every line of the page stays in view.
void TestServiceLabels::pagesKeepToTheirWidth()
{
    QFETCH(Opener, open);
    QFETCH(QString, text);
    QFETCH(QString, whole);
    std::unique_ptr<QWidget> page(open(*kit_->service, text));
    QVERIFY(page);
    page->resize(900, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    ElidedLabel *label = nullptr;
    const auto found = [&] {
        for (ElidedLabel *l : page->findChildren<ElidedLabel *>()) {
            if (l->toolTip() == whole && l->isVisible())
                label = l;
        }
        return label != nullptr;
    };
    QTRY_VERIFY(found());
    QCOMPARE(page->width(), 900);
    QTRY_VERIFY(label->shownText().contains(QChar(0x2026)));
    for (QLabel *l : page->findChildren<QLabel *>()) {
        if (l->isVisible()) {
            QVERIFY2(pagekit::wholeWidthInView(l, page.get()),
                qPrintable(l->text().left(40) + QStringLiteral(" at ")
                    + QString::number(l->mapTo(page.get(), QPoint()).x())));
        }
    }
}

QTEST_MAIN(TestServiceLabels)
#include "tst_servicelabels.moc"
