// A text from the service shown in a label keeps to its place: a name ends in an ellipsis only
// where its whole text does not fit the room it is painted in, the whole text in the tooltip; a
// figure (an amount, an id, an invoice number, a date) is never cut, it wraps instead, and needs
// no tooltip; no label widens its page; and a label's tooltip is readable whatever colours the
// label (its text once came out white on the tooltip's pale yellow).

#include "booking/detailsbuttonsheet.h"
#include "booking/allsingleroombooking.h"
#include "core/boxstore.h"
#include "restaurant/orderdetailspage.h"
#include "rooms/newroomfacilitypage.h"
#include "shell/dashbordpage.h"
#include "shell/drawerpage.h"
#include "support/freshstart.h"
#include "support/pagekit.h"
#include "support/testservice.h"
#include "ui/elidedlabel.h"
#include "ui/formpage.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <tuple>

namespace {

const QString longText = QString(20000, QLatin1Char('W'));
// Hebrew, which reads right to left.
const QString hebrew = QStringLiteral(u"\u05DE\u05D9\u05E0\u05D9 \u05D1\u05E8");
// A figure longer than any room it is given, yet one the label shows whole (at most the 1,000
// characters a label lays out).
const QString longFigure = QString(300, QLatin1Char('4'));
const QChar ellipsis(0x2026);

// What a label's tooltip shows of `whole`: its first 1,000 characters, and the mark past them.
QString tipOf(const QString &whole)
{
    return whole.size() > 1000 ? whole.left(1000) + ellipsis : whole;
}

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

// What a label shows without the isolate marks it paints around the service's text.
QString visible(const QString &shown)
{
    QString text = shown;
    text.remove(QChar(0x2068));
    text.remove(QChar(0x2069));
    return text;
}

QByteArray jsonText(const QString &text)
{
    return '"' + text.toUtf8() + '"';
}

// An order as GET /api/orders/{id} answers it; "TEXT" in `order` stands for a row's text.
QByteArray orderReply(QByteArray order, const QString &text)
{
    return R"({"order":)" + order.replace("TEXT", text.toUtf8()) + R"(,"details":[]})";
}

// INV-0001 of the test service's sample data, and an order made there (402.5 paid in full).
const QByteArray sampleOrder
    = R"({"id":1,"date":"2024-01-05","invoice":"INV-0001","subtotal":1050,"vat":157.5,)"
      R"("discount":null,"total":1207.5,"method":"Cash","paid":1207.5})";
const QByteArray newOrder
    = R"({"id":1,"date":"2024-03-07","invoice":"INV-0003","subtotal":350,"vat":52.5,)"
      R"("discount":null,"total":402.5,"method":"Cash","paid":402.5})";
// Room 101 of the sample data.
const QByteArray sampleRoom
    = R"({"id":1,"number":"101","rate":1500,"type":"Single","situate":"First floor",)"
      R"("facing":"Sea","beds":"1","bookings":[]})";

using Opener = std::function<QWidget *(TestService &, const QString &text)>;

Opener orderPage(const QByteArray &order)
{
    return [order](TestService &service, const QString &text) -> QWidget * {
        service.reply("GET", "/api/orders/1", 200, orderReply(order, text));
        return new OrderDetailsPage(1);
    };
}

// The room details sheet of `room` with the facilities `facilities` ("TEXT" the row's text in
// both).
Opener roomSheet(const QByteArray &room, const QByteArray &facilities)
{
    return [room, facilities](TestService &service, const QString &text) -> QWidget * {
        QByteArray r = room;
        QByteArray f = facilities;
        service.reply("GET", "/api/room/facility/1", 200, f.replace("TEXT", text.toUtf8()));
        const QByteArray body = "[" + r.replace("TEXT", text.toUtf8()) + "]";
        const auto rooms = allsingleroombooking::allsingleroombookingFromJson(body);
        return rooms ? new Detailsbuttonsheet(rooms->first()) : nullptr;
    };
}

// New Room Facility with the facilities Breakfast, a right-to-left name and the row's text.
QWidget *newFacilityPage(TestService &service, const QString &text)
{
    service.reply("GET", "/api/room-facility-info", 200,
        R"({"facility":[{"id":1,"name":"Breakfast"},{"id":2,"name":)" + jsonText(hebrew)
            + R"(},{"id":3,"name":)" + jsonText(text) + R"(}],"rooms":[{"id":1,"number":"101"}]})");
    return new NewRoomFacilityPage;
}

// The menu of a user signed in to the hotel named by the row's text, as wide as the window
// gives it.
QWidget *menu(TestService &service, const QString &text)
{
    if (testenv::freshStart(service).isEmpty())
        return nullptr;
    Box *login = BoxStore::instance().box(QStringLiteral("logindata"));
    login->put(QStringLiteral("token"), BoxValue::text(QStringLiteral("tok-labels")));
    login->put(QStringLiteral("hotel"), BoxValue::text(text));
    auto *page = new DrawerPage;
    page->setFixedWidth(DashbordPage::menuWidth);
    return page;
}

// The page of `open` shown at `size`, the active window; null when it could not be shown.
std::unique_ptr<QWidget> shownPage(const Opener &open, TestService &service, const QString &text,
    const QSize &size)
{
    std::unique_ptr<QWidget> page(open(service, text));
    if (!page)
        return nullptr;
    page->resize(size);
    page->show();
    page->activateWindow();
    if (!QTest::qWaitForWindowExposed(page.get()) || !QTest::qWaitForWindowActive(page.get()))
        return nullptr;
    return page;
}

// The label of `page` that shows `whole` (its text(), caption included), once it shows.
ElidedLabel *shownLabel(QWidget *page, const QString &whole)
{
    ElidedLabel *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (ElidedLabel *l : page->findChildren<ElidedLabel *>()) {
            if (l->text() == whole && l->isVisible())
                found = l;
        }
        return found != nullptr;
    });
    return found;
}

QString describe(const ElidedLabel *label)
{
    return QStringLiteral("\"%1\" painted as \"%2\" in %3 of %4 asked")
        .arg(label->text().left(60), label->shownText().left(60))
        .arg(label->width())
        .arg(label->sizeHint().width());
}

} // namespace

Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(ElidedLabel::Kind)

class TestServiceLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pagekit::setUpProgram(); }
    void init() { kit_ = std::make_unique<pagekit::Kit>(QStringLiteral("tok-labels")); }
    void cleanup()
    {
        page_.reset();
        kit_.reset();
    }

    void labelGivenWhatItAsksShowsItWhole_data();
    void labelGivenWhatItAsksShowsItWhole();
    void labelKeepsToItsWidth_data();
    void labelKeepsToItsWidth();
    void figureWrapsInsteadOfEnding_data();
    void figureWrapsInsteadOfEnding();
    void rightToLeftStandsWhereItsLineBegins();
    void tooltipIsReadableWhateverColoursTheLabel_data();
    void tooltipIsReadableWhateverColoursTheLabel();
    void pagesShowServiceTextWhole_data();
    void pagesShowServiceTextWhole();
    void pagesKeepTheirWidthAndFiguresWhole_data();
    void pagesKeepTheirWidthAndFiguresWhole();
    void roomSheetEndsWhatItCutsWithTheMark_data();
    void roomSheetEndsWhatItCutsWithTheMark();

private:
    ElidedLabel *rowLabel(const QSize &size);

    std::unique_ptr<pagekit::Kit> kit_;
    std::unique_ptr<QWidget> page_;
};

// The page of the row ("open", "text") shown at `size`, and its label that shows "whole" once
// the page shows it; null when there is none of the row's "kind".
ElidedLabel *TestServiceLabels::rowLabel(const QSize &size)
{
    QFETCH(Opener, open);
    QFETCH(QString, text);
    QFETCH(QString, whole);
    QFETCH(ElidedLabel::Kind, kind);
    page_ = shownPage(open, *kit_->service, text, size);
    ElidedLabel *label = page_ ? shownLabel(page_.get(), whole) : nullptr;
    return label && label->kind() == kind ? label : nullptr;
}

void TestServiceLabels::labelGivenWhatItAsksShowsItWhole_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QMargins>("contentsMargins");
    QTest::addColumn<ElidedLabel::Kind>("kind");

    const QString bold = QStringLiteral("color: white; font-weight: bold;");
    const QString large = QStringLiteral("color: white; font-size: 16px; font-weight: bold;");
    // Texts whose advance is a fraction of a pixel past a whole number in the usual fonts.
    const std::tuple<const char *, QString, QString, QString> texts[] = {
        {"vat", QString(), QStringLiteral("157.5"), QString()},
        {"new order's total", QString(), QStringLiteral("402.5"), QString()},
        {"date, bold", QString(), QStringLiteral("January 05, 2024"), bold},
        {"invoice after its caption, large", QStringLiteral("Invoice: "),
            QStringLiteral("INV-0001"), large},
        {"facility", QString(), QStringLiteral("Breakfast"), QString()},
        {"right-to-left", QString(), hebrew, QString()},
        {"right-to-left after a caption", QStringLiteral("2: "), hebrew, bold},
    };
    for (const auto &[name, caption, text, style] : texts) {
        for (const auto kind : {ElidedLabel::Kind::Name, ElidedLabel::Kind::Figure}) {
            const char *kindName = kind == ElidedLabel::Kind::Name ? "name" : "figure";
            QTest::addRow("%s, %s", name, kindName)
                << caption << text << style << 0 << QMargins() << kind;
            QTest::addRow("%s, %s, margins", name, kindName)
                << caption << text << style << 3 << QMargins(5, 1, 2, 1) << kind;
        }
    }
}

// A label given the width it asks for shows its whole text: the room it asks for is the room it
// paints in (its line's exact advance, the isolate marks, caption, margins and contents margins).
void TestServiceLabels::labelGivenWhatItAsksShowsItWhole()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, style);
    QFETCH(int, margin);
    QFETCH(QMargins, contentsMargins);
    QFETCH(ElidedLabel::Kind, kind);

    QWidget page;
    auto *row = new QHBoxLayout(&page);
    auto *label = new ElidedLabel(caption, text);
    label->setKind(kind);
    label->setStyleSheet(style);
    label->setMargin(margin);
    label->setContentsMargins(contentsMargins);
    row->addWidget(label);
    row->addStretch(1);
    page.resize(600, 60);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QTRY_COMPARE(label->width(), label->sizeHint().width());
    QVERIFY2(!label->shownText().contains(ellipsis), qPrintable(describe(label)));
    QCOMPARE(visible(label->shownText()), caption + text);
    QVERIFY(!label->wraps());
    // The same at exactly that width, whatever layout gives it.
    label->resize(label->sizeHint());
    QVERIFY2(!label->shownText().contains(ellipsis), qPrintable(describe(label)));
    // A pixel less: a name ends in an ellipsis, a figure wraps and asks for a second line.
    label->resize(label->sizeHint() - QSize(label->fontMetrics().horizontalAdvance(text) / 2, 0));
    if (kind == ElidedLabel::Kind::Name) {
        QVERIFY(label->shownText().contains(ellipsis));
    } else {
        QVERIFY(label->wraps());
        QVERIFY(label->heightForWidth(label->width()) > label->sizeHint().height());
        // Still only one line high, its line ends with the mark; given the lines it asks for,
        // all of it shows.
        QCOMPARE(label->shownLines().size(), 1);
        QVERIFY(visible(label->shownLines().constLast()).endsWith(ellipsis));
        label->resize(label->width(), label->heightForWidth(label->width()));
        QCOMPARE(visible(label->shownText()), caption + text);
        QVERIFY(!visible(label->shownLines().constLast()).endsWith(ellipsis));
    }
}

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

// However long the text, a name asks only for an ellipsis' width at least and paints in one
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
        QVERIFY(shown.contains(ellipsis));
    QVERIFY(shown.startsWith(caption));

    label.setText(QString());
    QCOMPARE(label.text(), caption);
    QVERIFY(label.toolTip().isEmpty());
}

void TestServiceLabels::figureWrapsInsteadOfEnding_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("amount") << QString() << longFigure;
    QTest::newRow("invoice after its caption") << "Invoice: " << "INV-" + longFigure;
    QTest::newRow("with spaces") << "Room Number: " << QStringLiteral("101 ").repeated(60);
}

// A figure too wide for its row keeps all of it: it asks for its whole line up to a bound, and
// in a row narrower than that it wraps and asks for the height of its lines, which the row gives.
void TestServiceLabels::figureWrapsInsteadOfEnding()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Total:")));
    row->addStretch(1);
    auto *label = new FigureLabel(caption, text);
    row->addWidget(label);
    column->addLayout(row);
    column->addStretch(1);
    page.resize(300, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(label->text(), caption + text);
    QVERIFY(label->minimumSizeHint().width() <= 30 * label->fontMetrics().horizontalAdvance('0'));
    QTRY_VERIFY(label->wraps());
    QCOMPARE(page.width(), 300);
    QVERIFY(label->geometry().right() < page.width());
    QVERIFY(!label->shownText().contains(ellipsis));
    QCOMPARE(visible(label->shownText()), caption + text);
    // All its lines are given their room.
    QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()),
        qPrintable(QStringLiteral("%1 high, %2 needed")
                .arg(label->height())
                .arg(label->heightForWidth(label->width()))));
    QVERIFY(label->heightForWidth(label->width()) >= 3 * label->fontMetrics().height());
    // What it paints reaches below its first line.
    const QImage shot = label->grab().toImage();
    const int second = label->fontMetrics().height() + label->fontMetrics().height() / 2;
    bool inked = false;
    for (int x = 0; x < shot.width() && !inked; ++x)
        inked = shot.pixel(x, second) != shot.pixel(shot.width() - 1, shot.height() - 1);
    QVERIFY(inked);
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

void TestServiceLabels::tooltipIsReadableWhateverColoursTheLabel_data()
{
    QTest::addColumn<QString>("labelSheet");
    QTest::addColumn<QString>("parentSheet");
    QTest::addColumn<ElidedLabel::Kind>("kind");
    QTest::addColumn<QString>("name"); // the text shown; empty: a long hotel name or figure

    const std::tuple<const char *, QString, QString> colourings[] = {
        {"the label's style sheet without a selector", QStringLiteral("color: white;"), QString()},
        {"with its font", QStringLiteral("color: white; font-size: 16px; font-weight: bold;"),
            QString()},
        {"a parent's style sheet without a selector", QString(),
            QStringLiteral("color: white; background: #323645;")},
        {"a parent's style sheet for every label", QString(),
            QStringLiteral("QLabel { color: white; }")},
        {"the label's palette", QString(), QString()},
    };
    for (const auto &[name, labelSheet, parentSheet] : colourings) {
        QTest::addRow("%s, name", name)
            << labelSheet << parentSheet << ElidedLabel::Kind::Name << QString();
        QTest::addRow("%s, figure past a line", name)
            << labelSheet << parentSheet << ElidedLabel::Kind::Figure << QString();
    }
    // Text from the service that looks like markup is shown as it stands, never drawn as markup.
    QTest::addRow("a name that looks like markup")
        << QStringLiteral("color: white;") << QString() << ElidedLabel::Kind::Name
        << QStringLiteral("<b>Lake</b> View &amp; <img src=\"x.png\">  Spa ").repeated(4);
}

// However the label is coloured white on the dark frame, its tooltip shows its whole text in
// the tooltip's own colours: a name cut at its room, and a figure past the characters a line lays
// out. (A style sheet without a selector reached the tooltip Qt showed for the label, white on
// pale yellow.)
void TestServiceLabels::tooltipIsReadableWhateverColoursTheLabel()
{
    QFETCH(QString, labelSheet);
    QFETCH(QString, parentSheet);
    QFETCH(ElidedLabel::Kind, kind);
    QFETCH(QString, name);

    QWidget page;
    page.setStyleSheet(parentSheet);
    QPalette dark = page.palette();
    dark.setColor(QPalette::Window, QColor(0x28, 0x2A, 0x37));
    page.setPalette(dark);
    page.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&page);
    const QString text = !name.isEmpty() ? name
        : kind == ElidedLabel::Kind::Name
        ? QStringLiteral("Grand Lakeside Hotel and Conference Centre").repeated(3)
        : QString(1200, QLatin1Char('4'));
    auto *label = new ElidedLabel(QStringLiteral("Total: "), text);
    label->setKind(kind);
    label->setStyleSheet(labelSheet);
    QPalette white = label->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(white);
    column->addWidget(label);
    column->addStretch(1);
    page.resize(300, 200);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));

    const QString problem = pagekit::toolTipProblem(label, tipOf(QStringLiteral("Total: ") + text));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestServiceLabels::pagesShowServiceTextWhole_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("text"); // what the page's own variable text is
    QTest::addColumn<QString>("whole"); // the label's text, caption included
    QTest::addColumn<ElidedLabel::Kind>("kind");

    using Kind = ElidedLabel::Kind;
    const Opener sample = orderPage(sampleOrder);
    const std::tuple<const char *, const char *, Kind> sampleLines[] = {
        {"invoice", "Invoice: INV-0001", Kind::Figure}, {"date", "January 05, 2024", Kind::Figure},
        {"subtotal", "1050", Kind::Figure}, {"vat", "157.5", Kind::Figure},
        {"discount", "0.00", Kind::Figure}, {"total", "1207.5", Kind::Figure},
        {"method", "Cash", Kind::Name}, {"paid", "1207.5", Kind::Figure}};
    for (const auto &[name, whole, kind] : sampleLines)
        QTest::addRow("order INV-0001, %s", name) << sample << QString() << whole << kind;
    const Opener made = orderPage(newOrder);
    const std::tuple<const char *, const char *, Kind> newLines[] = {
        {"invoice", "Invoice: INV-0003", Kind::Figure}, {"date", "March 07, 2024", Kind::Figure},
        {"vat", "52.5", Kind::Figure}, {"total", "402.5", Kind::Figure}};
    for (const auto &[name, whole, kind] : newLines)
        QTest::addRow("new order, %s", name) << made << QString() << whole << kind;

    const Opener sheet = roomSheet(sampleRoom, R"([{"name":"Breakfast"},{"name":"TEXT"}])");
    const std::tuple<const char *, const char *, Kind> roomLines[] = {
        {"number", "Room Number: 101", Kind::Figure}, {"type", "Type: Single", Kind::Name},
        {"rent", "Rent: 1500", Kind::Figure}, {"beds", "Bed: 1", Kind::Figure},
        {"situate", "Situate: First floor", Kind::Name}, {"facing", "Facing: Sea", Kind::Name},
        {"facility", "1: Breakfast", Kind::Name}};
    for (const auto &[name, whole, kind] : roomLines)
        QTest::addRow("room details, %s", name) << sheet << hebrew << whole << kind;
    QTest::newRow("room details, right-to-left facility")
        << sheet << hebrew << "2: " + hebrew << Kind::Name;

    QTest::newRow("new room facility, Breakfast")
        << Opener(newFacilityPage) << QStringLiteral("Mini Bar") << QStringLiteral("Breakfast")
        << Kind::Name;
    QTest::newRow("new room facility, right-to-left")
        << Opener(newFacilityPage) << QStringLiteral("Mini Bar") << hebrew << Kind::Name;
    QTest::newRow("menu, hotel name")
        << Opener(menu) << QStringLiteral("Brinmoor Test Hotel")
        << QStringLiteral("Brinmoor Test Hotel") << Kind::Name;
    QTest::newRow("menu, right-to-left hotel name") << Opener(menu) << hebrew << hebrew << Kind::Name;
}

// Every page that shows the service's text in a label, with ordinary data: each text is shown
// whole, on one line, in a label of its kind.
void TestServiceLabels::pagesShowServiceTextWhole()
{
    QFETCH(QString, whole);
    QFETCH(ElidedLabel::Kind, kind);
    ElidedLabel *label = rowLabel(QSize(1083, 600));
    QVERIFY2(label, qPrintable(QStringLiteral("no label of its kind shows \"%1\"").arg(whole)));
    // Once the page's layout has placed it (a text set moves it on the next turn).
    QTRY_VERIFY2(visible(label->shownText()) == whole && !label->wraps(),
        qPrintable(describe(label)));
    // A figure shown whole needs no tooltip; a name's is readable.
    if (kind == ElidedLabel::Kind::Figure) {
        QVERIFY(!pagekit::showsToolTipAtRest(label));
    } else {
        const QString problem = pagekit::toolTipProblem(label, whole);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

void TestServiceLabels::pagesKeepTheirWidthAndFiguresWhole_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole"); // the label's text, and a name's tooltip
    QTest::addColumn<ElidedLabel::Kind>("kind");

    using Kind = ElidedLabel::Kind;
    // The sample records with one of their texts standing for the row's text.
    const auto withText = [](QByteArray record, const QByteArray &value) {
        return record.replace(value, "\"TEXT\"");
    };
    const QByteArray longInvoice = withText(sampleOrder, "\"INV-0001\"");
    const QByteArray longMethod = withText(sampleOrder, "\"Cash\"");
    const QByteArray roomOfType = withText(sampleRoom, "\"Single\"");
    const QByteArray roomOfNumber = withText(sampleRoom, "\"101\"");
    const QByteArray wifi = R"([{"name":"Wi-Fi"}])";

    const std::pair<const char *, QString> names[]
        = {{"long", longText}, {"right-to-left", hebrew.repeated(2000)}};
    for (const auto &[kind, text] : names) {
        QTest::addRow("order details, method, %s", kind)
            << orderPage(longMethod) << text << text << Kind::Name;
        QTest::addRow("room details, type, %s", kind)
            << roomSheet(roomOfType, wifi) << text << "Type: " + text << Kind::Name;
        QTest::addRow("room details, facility, %s", kind)
            << roomSheet(sampleRoom, R"([{"name":"Wi-Fi"},{"name":"TEXT"}])") << text
            << "2: " + text << Kind::Name;
        QTest::addRow("new room facility, %s", kind)
            << Opener(newFacilityPage) << text << text << Kind::Name;
        QTest::addRow("menu, hotel name, %s", kind) << Opener(menu) << text << text << Kind::Name;
    }
    QTest::newRow("order details, invoice, long")
        << orderPage(longInvoice) << longFigure << "Invoice: " + longFigure << Kind::Figure;
    QTest::newRow("room details, number, long")
        << roomSheet(roomOfNumber, wifi) << longFigure << "Room Number: " + longFigure
        << Kind::Figure;
    QTest::newRow("room details, beds, long")
        << roomSheet(withText(sampleRoom, "\"1\""), wifi) << longFigure << "Bed: " + longFigure
        << Kind::Figure;
}

// A text longer than its room keeps the page to the width it is given: a name ends in an ellipsis
// with the whole text in its tooltip, readable; a figure is never cut, it wraps in all the lines
// it needs, and shows no tooltip; every line of the page stays in view.
void TestServiceLabels::pagesKeepTheirWidthAndFiguresWhole()
{
    QFETCH(QString, whole);
    QFETCH(ElidedLabel::Kind, kind);
    ElidedLabel *label = rowLabel(QSize(900, 600));
    QVERIFY2(label, "no label of its kind shows the text");
    QWidget *page = page_.get();
    QCOMPARE(page->width(), qobject_cast<DrawerPage *>(page) ? DashbordPage::menuWidth : 900);
    if (kind == ElidedLabel::Kind::Name) {
        QTRY_VERIFY(label->shownText().contains(ellipsis));
        // Its whole text, readable, in its tooltip (up to its bound).
        const QString problem = pagekit::toolTipProblem(label, tipOf(whole));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    } else {
        QTRY_VERIFY(label->wraps());
        QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()),
            qPrintable(QStringLiteral("%1 high, %2 needed")
                    .arg(label->height())
                    .arg(label->heightForWidth(label->width()))));
        QVERIFY(!label->shownText().contains(ellipsis));
        QCOMPARE(visible(label->shownText()), whole);
        QVERIFY(!pagekit::showsToolTipAtRest(label));
    }
    for (QLabel *l : page->findChildren<QLabel *>()) {
        if (l->isVisible()) {
            QVERIFY2(pagekit::wholeWidthInView(l, page),
                qPrintable(l->text().left(40) + QStringLiteral(" at ")
                    + QString::number(l->mapTo(page, QPoint()).x())));
        }
    }
}

void TestServiceLabels::roomSheetEndsWhatItCutsWithTheMark_data()
{
    QTest::addColumn<int>("length"); // of each of the room's texts
    QTest::addColumn<QSize>("size"); // the board's width, and the sheet's height on it
    for (const int length : {1000, 100000}) {
        // The least and the most the board gives the sheet.
        QTest::addRow("%d characters, 1083 wide, 240 high", length) << length << QSize(1083, 240);
        QTest::addRow("%d characters, 1600 wide, 380 high", length) << length << QSize(1600, 380);
    }
}

// Texts of 1,000 characters and more on the room details sheet, as high as the board gives it:
// each line painted stands whole within its label and the sheet, and the last one of a text cut
// short ends with the mark; the whole value, bounded, is in the tooltip. (A figure wrapped into
// more lines than the sheet holds showed its last line cut through the middle, with no mark.)
void TestServiceLabels::roomSheetEndsWhatItCutsWithTheMark()
{
    QFETCH(int, length);
    QFETCH(QSize, size);
    const QString digits(length, QLatin1Char('7'));
    const QString words = QStringLiteral("Lake View ").repeated(length / 10);
    const auto json = [](const QString &text) { return jsonText(text); };
    kit_->service->reply("GET", "/api/room/facility/1", 200, "[{\"name\":" + json(words) + "}]");
    const QByteArray room = R"([{"id":1,"number":)" + json(digits) + R"(,"rate":1500,"type":)"
        + json(words) + R"(,"situate":)" + json(words) + R"(,"facing":)" + json(words)
        + R"(,"beds":)" + json(digits) + R"(,"bookings":[]}])";
    const auto rooms = allsingleroombooking::allsingleroombookingFromJson(room);
    QVERIFY(rooms && !rooms->isEmpty());

    // As the board holds it: along its bottom, as high as it gives it.
    page_ = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(page_.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    auto *sheet = new Detailsbuttonsheet(rooms->first());
    sheet->setFixedHeight(size.height());
    column->addWidget(sheet);
    page_->resize(size.width(), size.height() + 200);
    page_->show();
    page_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page_.get()));
    QTRY_COMPARE(sheet->facilityLines().size(), 1);
    // The labels of the long texts as the user sees them: number, beds, type, situate, facing and
    // the facility, which shows once its load's reply is laid out.
    const auto longLabels = [sheet, length] {
        QList<ElidedLabel *> labels;
        for (ElidedLabel *label : sheet->findChildren<ElidedLabel *>()) {
            if (label->isVisible() && label->text().size() >= length)
                labels.append(label);
        }
        return labels;
    };
    QTRY_COMPARE(longLabels().size(), 6);

    ElidedLabel *number = nullptr;
    for (ElidedLabel *label : longLabels()) {
        const QString name = label->text().left(20);
        if (label->text().startsWith(QStringLiteral("Room Number: ")))
            number = label;
        // Inside the sheet (in view in the facilities' scroll area).
        const QRect shown(label->mapTo(sheet, QPoint()), label->size());
        QVERIFY2(sheet->rect().contains(shown), qPrintable(name));
        // Its lines whole within it, the last ending with the mark.
        QTRY_VERIFY2(label->shownLines().size() * label->fontMetrics().height()
                <= label->contentsRect().height(),
            qPrintable(QStringLiteral("%1: %2 lines in %3")
                    .arg(name)
                    .arg(label->shownLines().size())
                    .arg(label->contentsRect().height())));
        QVERIFY2(visible(label->shownLines().constLast()).endsWith(ellipsis), qPrintable(name));
    }
    QVERIFY(number);
    const QString whole = QStringLiteral("Room Number: ") + digits;
    const QString problem = pagekit::toolTipProblem(number, tipOf(whole));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TestServiceLabels)
#include "tst_servicelabels.moc"
