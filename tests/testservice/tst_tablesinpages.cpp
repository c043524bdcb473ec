// The tables inside pages (every DataTable a page holds besides a list page's), with the sample
// data and real keys in the signed-in window: each is one stop of Tab that shows its focus on its
// current row and lets Tab and Shift+Tab go on, and a click on a row gives it the keys on that
// row. New Order's cart takes its line out on Delete, as its button does, and Enter there sends
// nothing; New Menu's items are ticked with Space; the tables without buttons do nothing on
// Enter or Delete.

#include "standalonewindow.h"

#include "app/areas.h"
#include "booking/bookingpaymentstable.h"
#include "booking/bookingtabset.h"
#include "booking/checkout/checkoutservicepage.h"
#include "restaurant/menus/newtodaymenupage.h"
#include "restaurant/neworderpage.h"
#include "restaurant/orderdetailspage.h"
#include "shell/dashbordmain.h"
#include "shell/searchresultpage.h"
#include "support/pagekit.h"
#include "tour/showtourdetailspage.h"
#include "ui/datatable.h"

#include <QApplication>
#include <QTabBar>

namespace tablesinpages {

// The date range of the search pages: the sample bookings and bills lie within it.
QStringList lastTwoMonths()
{
    const QDate today = QDate::currentDate();
    const auto text = [](const QDate &d) {
        return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
    };
    return {text(today.addDays(-60)), text(today)};
}

// Shows tab `title` of a booking's tab set; its page once it shows.
QWidget *showTab(QWidget *page, const QString &title)
{
    auto *set = qobject_cast<BookingTabSet *>(page);
    if (!set || !QTest::qWaitFor([set] { return set->currentPage() != nullptr; }))
        return nullptr;
    for (int i = 0; i < set->tabBar()->count(); ++i) {
        if (set->tabBar()->tabText(i) == title)
            QTest::mouseClick(set->tabBar(), Qt::LeftButton, {}, set->tabBar()->tabRect(i).center());
    }
    return QTest::qWaitFor([set] { return set->currentPage() != nullptr; }) ? set->currentPage()
                                                                           : nullptr;
}

// Readies the page the way the row asks and gives its table, once it shows rows.
DataTable *readyTable(const QString &row, QWidget *page)
{
    DataTable *table = nullptr;
    if (auto *order = qobject_cast<NewOrderPage *>(page)) {
        // A line in the cart, as the waiter puts it there.
        const auto first = [](DropdownTextFrom *f) {
            return QTest::qWaitFor([f] { return !f->options().items.isEmpty(); })
                && pagekit::pick(f, f->options().items.first());
        };
        if (!first(order->roomField()) || !first(order->tableField())
            || !first(order->iteamField()))
            return nullptr;
        pagekit::type(order->quantityField(), QStringLiteral("2"));
        QTest::mouseClick(order->addButton(), Qt::LeftButton);
        table = order->iteamdatatable();
    } else if (auto *menu = qobject_cast<NewtodaymenuPage *>(page)) {
        if (!pagekit::pick(menu->typeField(), QStringLiteral("Rice"))
            || !pagekit::pick(menu->categoryField(), QStringLiteral("Lunch")))
            return nullptr;
        table = menu->showiteam();
    } else if (auto *details = qobject_cast<OrderDetailsPage *>(page)) {
        table = details->linesTable();
    } else if (auto *tour = qobject_cast<ShowTourDetailsPage *>(page)) {
        table = row.contains(QLatin1String("guests")) ? tour->userTable() : tour->tourTable();
    } else if (auto *results = qobject_cast<SearchResultPage *>(page)) {
        table = results->table();
    } else if (row.contains(QLatin1String("services"))) {
        auto *services = qobject_cast<checkout::CheckoutServicePage *>(
            showTab(page, QStringLiteral("Service")));
        table = services ? services->table() : nullptr;
    } else if (row.contains(QLatin1String("payments"))) {
        auto *payments = qobject_cast<BookingPaymentsTable *>(showTab(page, QStringLiteral("Payments")));
        table = payments ? payments->table() : nullptr;
    }
    // (A list picked from closes once the pick is taken.)
    if (!table || !QTest::qWaitFor([table] {
            return table->model()->rowCount() > 0 && table->isVisible()
                && !QApplication::activePopupWidget();
        }))
        return nullptr;
    return table;
}

} // namespace tablesinpages

class TestTablesInPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
        // One program for every row, as a clerk goes from page to page: the standalone service
        // makes some of its sample data once per process (the items an order picks from).
        program_ = std::make_unique<StandaloneWindow>();
        QVERIFY(program_->isUp());
    }
    void cleanupTestCase() { program_.reset(); }

    void everyTableInAPageIsOneStop_data();
    void everyTableInAPageIsOneStop();

private:
    std::unique_ptr<StandaloneWindow> program_;
};

void TestTablesInPages::everyTableInAPageIsOneStop_data()
{
    QTest::addColumn<PageDescriptor>("page");
    QTest::addColumn<bool>("deletes"); // Delete takes the row out, as the row's button does

    const QVariant range = tablesinpages::lastTwoMonths();
    QTest::newRow("New Order's cart") << PageDescriptor {"NewOrderPage", {}} << true;
    QTest::newRow("New Menu's items") << PageDescriptor {"NewtodaymenuPage", {}} << false;
    QTest::newRow("order details' lines")
        << PageDescriptor {"OrderDetailsPage", qint64(1)} << false;
    QTest::newRow("tour details, the tour")
        << PageDescriptor {"ShowTourDetailsPage", qint64(1)} << false;
    QTest::newRow("tour details, its guests")
        << PageDescriptor {"ShowTourDetailsPage", qint64(1)} << false;
    for (const char *search : {"Combainbookingsearchpage", "HotelBookingSearchPage",
             "Brinmoorbookingsearchpage", "ResturentHistorySearchPage"}) {
        QTest::newRow(search) << PageDescriptor {QString::fromLatin1(search), range} << false;
    }
    QTest::newRow("booking record's payments")
        << PageDescriptor {"UpdateBookingRoomPage", QStringLiteral("501")} << false;
    QTest::newRow("check-out's payments")
        << PageDescriptor {"CheckoutPage", QStringLiteral("501")} << false;
    QTest::newRow("check-out's services")
        << PageDescriptor {"CheckoutPage", QStringLiteral("501")} << false;
}

// From the page's own focus, Tab reaches the table; its current row shows the focus ring; Tab
// and Shift+Tab go on out of it; a click on a row brings the keys back, on that row. Then Enter
// and Delete on the row do what the row's buttons do: nothing where it has none.
void TestTablesInPages::everyTableInAPageIsOneStop()
{
    QFETCH(PageDescriptor, page);
    QFETCH(bool, deletes);

    StandaloneWindow &program = *program_;
    QWidget *shown = program.open(page);
    QVERIFY(shown);
    DataTable *table = tablesinpages::readyTable(QString::fromLatin1(QTest::currentDataTag()), shown);
    QVERIFY2(table, "the table shows no rows");
    const int rows = table->model()->rowCount();

    // (The offscreen platform leaves no window active once a list picked from has closed.)
    program.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window()));
    QTRY_VERIFY(QApplication::focusWidget());
    // Tab, as often as the page asks, from wherever the focus stands until it reaches the table.
    const auto tabToTable = [&program, table] {
        for (int i = 0; i < 80 && QApplication::focusWidget() != table; ++i)
            pagekit::keys(program.window(), "Tab");
        return QApplication::focusWidget() == table;
    };
    QVERIFY(tabToTable());
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(pagekit::rowsShowingFocus(table), QList<int> {0});
    if (rows > 1) {
        pagekit::keys(program.window(), "Down");
        QCOMPARE(pagekit::rowsShowingFocus(table), QList<int> {1});
        pagekit::keys(program.window(), "Up");
    }
    pagekit::keys(program.window(), "Tab");
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != table);
    QCOMPARE(pagekit::focusRingPixels(table->viewport()), 0);
    QVERIFY(tabToTable());
    pagekit::keys(program.window(), "Backtab");
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != table);
    QVERIFY(tabToTable());

    // A click on a row's text gives the table the keys on that row, as Tab does (the keys left
    // on the last row, the focus gone on, a click on the first). A row's first cell may start
    // with its tick box: the click lands at the cell's end.
    pagekit::keys(program.window(), "End Tab");
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != table);
    const bool ticks = table->model()->flags(table->model()->index(0, 0)) & Qt::ItemIsUserCheckable;
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        ticks ? QPoint(cell.right() - 8, cell.center().y()) : cell.center());
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QCOMPARE(pagekit::rowsShowingFocus(table), QList<int> {0});

    const PageDescriptor before = Registry::instance().get<PagecontrollerProvider>()->innerCurrent();
    // No row here has an edit or view button: Enter changes nothing and stays with the table.
    pagekit::keys(program.window(), "Enter");
    QCOMPARE(table->model()->rowCount(), rows);
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(Registry::instance().get<PagecontrollerProvider>()->innerCurrent(), before);

    if (qobject_cast<NewtodaymenuPage *>(shown)) {
        // Space ticks the item the keys stand on.
        QCOMPARE(table->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        pagekit::keys(program.window(), "Space");
        QCOMPARE(table->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    pagekit::keys(program.window(), "Delete");
    if (deletes) {
        QTRY_COMPARE(table->model()->rowCount(), rows - 1);
        // With no line left the cart is no stop: the focus has gone on, and shows.
        QTRY_VERIFY(QApplication::focusWidget() != table);
    } else {
        QCOMPARE(table->model()->rowCount(), rows);
        QVERIFY(AlertSeam::openAlerts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), table);
    }
}

QTEST_MAIN(TestTablesInPages)
#include "tst_tablesinpages.moc"
