// The list page's options that the lists of the side businesses share: the row buttons a list
// offers, its column labels' colour and its row height; what a failed load shows; and the rows
// it leaves out for having no id.
#include "core/changenotifier.h"
#include "core/lookupentry.h"
#include "core/registry.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/leftoutline.h"
#include "ui/listpage.h"
#include "ui/loadfailure.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Three rows.
ListPage::Rows threeRows()
{
    const QList<std::optional<qint64>> ids {4, 5, 6};
    ListPage::Rows rows;
    rows.count = 3;
    rows.cell = [ids](int row, int) { return QStringLiteral("row %1").arg(row); };
    rows.id = [ids](int row) { return ids.value(row); };
    return rows;
}

} // namespace

namespace listpagetest {

// The holder of a list of names (GET /api/names), as a feature's holder keeps its list: a failed
// load leaves what it held.
class NamesHolder : public ChangeNotifier {
    Q_OBJECT
public:
    QList<lookupentry::Named> names;

    void load(crud::Completion done)
    {
        crud::send(ServiceRequest::get(QStringLiteral("/api/names")), this, {}, nullptr,
            crud::assignList(names, &record::decodeList<lookupentry::Named>), std::move(done));
    }
};

ListPage::Options namesList(const QString &emptyText = QString())
{
    auto *holder = Registry::instance().get<NamesHolder>();
    ListPage::Options o;
    o.title = QStringLiteral("All Names");
    o.headers = {QStringLiteral("Name")};
    o.holder = holder;
    o.emptyText = emptyText;
    o.rows = [holder] {
        return ListPage::rowsOf(
            holder->names,
            [](const lookupentry::Named &n, int) { return n.name.value_or(QString()); },
            [](const lookupentry::Named &n) { return n.id; },
            [](const lookupentry::Named &) { return std::optional<PageDescriptor>(); });
    };
    o.load = [holder](crud::Completion done) { holder->load(std::move(done)); };
    return o;
}

// The names list with a row's three buttons, as the reviews' list has them: the row's page to
// view, its text button (which says whose row it is) and delete, which runs `removed`.
ListPage::Options namesWithButtons(QList<qint64> *removed)
{
    auto *holder = Registry::instance().get<NamesHolder>();
    ListPage::Options o = namesList();
    o.actions = {TableAction::View, TableAction::Text, TableAction::Delete};
    o.rows = [holder] {
        const QList<lookupentry::Named> names = holder->names;
        ListPage::Rows rows = ListPage::rowsOf(
            names, [](const lookupentry::Named &n, int) { return n.name.value_or(QString()); },
            [](const lookupentry::Named &n) { return n.id; },
            [](const lookupentry::Named &) { return std::optional<PageDescriptor>(); });
        // Asked by the row's place in the holder's list, as a page that adds buttons does.
        rows.view = [names](int row) -> std::optional<PageDescriptor> {
            return PageDescriptor {QStringLiteral("DetailsPage"), QVariant(*names.at(row).id)};
        };
        rows.actionText
            = [names](int row) { return QStringLiteral("Hide %1").arg(*names.at(row).name); };
        return rows;
    };
    o.remove = [removed](qint64 id, QWidget *, crud::Completion done) {
        removed->append(id);
        done(true);
    };
    o.reloadAfterDelete = false;
    return o;
}

QStringList shownNames(ListPage &page)
{
    return page.table()->isVisible() ? pagekit::columnTexts(page.table(), 0) : QStringList();
}

} // namespace listpagetest

class TestListPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pagekit::setUpProgram(); }
    void cleanup() { Registry::instance().reset(); }

    void rowsWithoutIdAreLeftOut();
    void looks_data();
    void looks();
    void failedLoadHidesWhatTheHolderHeld();
    void newestLoadTells();
    void eachPageTellsItsOwnLoad();
};

// A record without an id names nothing the row's buttons could act on: it is no row of the table
// (it once stood as a blank row without buttons, and nothing said so), and the line over the
// table counts it with what the reply could not read. Every row shown is a record with its
// buttons, and each button acts on the record of its row.
void TestListPage::rowsWithoutIdAreLeftOut()
{
    pagekit::Kit kit(QStringLiteral("tok"));
    kit.service->reply("GET", "/api/names", 200,
        QByteArray(R"([{"id":1,"name":"Asha"},{"name":"Babul"},{"id":3,"name":"Chandra"},)"
                   R"({"id":null,"name":null},{"id":12345678901234567890,"name":"Far"},)"
                   R"({"id":5,"name":"Emon"}])"));
    QList<qint64> removed;
    ListPage page(listpagetest::namesWithButtons(&removed));
    page.resize(800, 600);
    page.show();

    QTRY_COMPARE(listpagetest::shownNames(page), (QStringList {"Asha", "Chandra", "Emon"}));
    // Two without an id and one the reply could not read, on one line.
    QTRY_VERIFY(page.leftOutLine()->isVisible());
    QCOMPARE(page.leftOutLine()->text(), leftOutText(3));
    QVERIFY(pagekit::consoleHas(QStringLiteral("list row 2 of 5 left out: it has no id")));
    QVERIFY(pagekit::consoleHas(QStringLiteral("list row 4 of 5 left out: it has no id")));
    DataTable *table = page.table();
    for (int row = 0; row < 3; ++row) {
        for (const TableAction action :
            {TableAction::View, TableAction::Text, TableAction::Delete})
            QVERIFY2(!table->actionButtonRect(row, action).isEmpty(), qPrintable(QString::number(row)));
    }
    QCOMPARE(table->tableModel()->actionCell(1).text, QStringLiteral("Hide Chandra"));

    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(1, TableAction::View).center());
    QCOMPARE(pageSlots->innerCurrent().name, QStringLiteral("DetailsPage"));
    QCOMPARE(pageSlots->innerCurrent().argument, QVariant(qint64(3)));

    AlertSeam::setNextAnswer(true);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(2, TableAction::Delete).center());
    QTRY_COMPARE(removed, QList<qint64> {5});

    // A list whose every record has its id says nothing more.
    kit.service->reply("GET", "/api/names", 200, QByteArray(R"([{"id":1,"name":"Asha"}])"));
    page.reload();
    QTRY_COMPARE(listpagetest::shownNames(page), QStringList {"Asha"});
    QTRY_VERIFY(!page.leftOutLine()->isVisible());

    // Rows a page makes itself follow the same rule, by the id it gives for each.
    ListPage::Options o;
    o.headers = {QStringLiteral("Name")};
    o.rows = [] {
        ListPage::Rows rows = threeRows();
        rows.id = [](int row) { return row == 1 ? std::nullopt : std::optional<qint64>(row); };
        return rows;
    };
    ListPage own(o);
    own.resize(800, 600);
    own.show();
    QTRY_COMPARE(listpagetest::shownNames(own), (QStringList {"row 0", "row 2"}));
    QCOMPARE(own.leftOutLine()->text(), leftOutText(1));
}

void TestListPage::looks_data()
{
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<QColor>("headerColor");
    QTest::addColumn<int>("rowHeight");
    QTest::newRow("defaults") << true << QColor(Qt::white) << 48;
    QTest::newRow("default text colour, 65 high") << false << theme::defaultText << 65;
}

void TestListPage::looks()
{
    QFETCH(bool, defaults);
    QFETCH(QColor, headerColor);
    QFETCH(int, rowHeight);

    ListPage::Options o;
    o.headers = {QStringLiteral("Package"), QStringLiteral("Duration")};
    o.rows = threeRows;
    if (!defaults) {
        o.headerColor = headerColor;
        o.rowHeight = rowHeight;
    }
    ListPage page(o);
    QCOMPARE(page.table()->headerColor(), headerColor);
    QCOMPARE(page.table()->defaultRowHeight(), rowHeight);
    QCOMPARE(page.table()->rowHeight(0), rowHeight);
}

// A failed load shows its line and "Reload" even while the holder still holds an earlier list
// (another visit's), and never the empty-list text; the reload shows the spinner until its reply.
void TestListPage::failedLoadHidesWhatTheHolderHeld()
{
    pagekit::Kit kit(QStringLiteral("tok"));
    auto *holder = Registry::instance().get<listpagetest::NamesHolder>();
    holder->names = {{1, QStringLiteral("Earlier visit")}};
    kit.service->reply("GET", "/api/names", 500, QByteArray("<html>Server Error</html>"));

    ListPage page(listpagetest::namesList(QStringLiteral("No Names")));
    page.resize(800, 600);
    page.show();
    QVERIFY(page.spinner()->isVisible());
    QTRY_VERIFY(page.loadFailure()->isVisible());
    QCOMPARE(page.loadFailure()->text(), ListPage::failureText());
    QVERIFY(!page.table()->isVisible());
    QVERIFY(!page.emptyLabel()->isVisible());
    QVERIFY(page.titleBar()->isVisible());

    kit.service->reply("GET", "/api/names", 200, QByteArray("[]"), pagekit::heldReply());
    QTest::mouseClick(page.loadFailure()->reloadButton(), Qt::LeftButton);
    QTRY_COMPARE(kit.service->requests("GET", "/api/names").size(), 2);
    QVERIFY(page.spinner()->isVisible());
    QVERIFY(!page.loadFailure()->isVisible());
    kit.service->release();
    // The service answered an empty list: now, and only now, the empty-list text.
    QTRY_VERIFY(page.emptyLabel()->isVisible());
    QVERIFY(!page.loadFailed());
    QVERIFY(!page.loadFailure()->isVisible());
}

// Of two loads that overlap (a reload after a delete while the first is still out), the newest
// tells how the list stands, whichever answer comes last.
void TestListPage::newestLoadTells()
{
    pagekit::Kit kit(QStringLiteral("tok"));
    kit.service->replyOnce("GET", "/api/names", 500, QByteArray("{}"), pagekit::heldReply());
    kit.service->reply("GET", "/api/names", 200, QByteArray(R"([{"id":2,"name":"Newest"}])"));

    ListPage page(listpagetest::namesList());
    page.resize(800, 600);
    page.show();
    QVERIFY(kit.service->waitForRequests("GET", "/api/names", 1));
    page.reload();
    QTRY_COMPARE(listpagetest::shownNames(page), QStringList {"Newest"});
    kit.service->release();
    pagekit::settle(*kit.service);
    QTRY_COMPARE(kit.service->unansweredCount(), 0);
    QCoreApplication::processEvents();
    QVERIFY(!page.loadFailed());
    QCOMPARE(listpagetest::shownNames(page), QStringList {"Newest"});

    // And the other way round: a newer load that fails is not hidden by an older success.
    kit.service->replyOnce(
        "GET", "/api/names", 200, QByteArray(R"([{"id":3,"name":"Older"}])"), pagekit::heldReply());
    kit.service->reply("GET", "/api/names", 500, QByteArray("{}"));
    page.reload();
    QVERIFY(kit.service->waitForRequests("GET", "/api/names", 3));
    page.reload();
    QTRY_VERIFY(page.loadFailure()->isVisible());
    kit.service->release();
    QTRY_COMPARE(kit.service->unansweredCount(), 0);
    pagekit::settle(*kit.service);
    QCoreApplication::processEvents();
    QVERIFY(page.loadFailed());
    QVERIFY(!page.table()->isVisible());
}

// Two pages of one list, and a third left before its reply: each shows how its own load ended,
// and a page that has gone gets nothing, while the holder still takes what came.
void TestListPage::eachPageTellsItsOwnLoad()
{
    pagekit::Kit kit(QStringLiteral("tok"));
    kit.service->replyOnce("GET", "/api/names", 500, QByteArray("{}"), pagekit::heldReply());
    kit.service->replyOnce(
        "GET", "/api/names", 200, QByteArray(R"([{"id":5,"name":"Left"}])"), pagekit::heldReply());
    kit.service->reply("GET", "/api/names", 200, QByteArray(R"([{"id":4,"name":"Second"}])"));

    ListPage first(listpagetest::namesList());
    first.resize(800, 600);
    first.show();
    QVERIFY(kit.service->waitForRequests("GET", "/api/names", 1));
    auto left = std::make_unique<ListPage>(listpagetest::namesList());
    QVERIFY(kit.service->waitForRequests("GET", "/api/names", 2));
    ListPage second(listpagetest::namesList());
    second.resize(800, 600);
    second.show();
    QTRY_COMPARE(listpagetest::shownNames(second), QStringList {"Second"});
    // The first page still waits: the second's answer is not the first's.
    QVERIFY(first.isBusy());

    left.reset();
    QCOMPARE(kit.service->release(), 2);
    QTRY_VERIFY(first.loadFailure()->isVisible());
    QVERIFY(!first.table()->isVisible());
    // The left page's answer still reaches the holder (it held "Second" until then).
    const auto held = [] {
        QStringList names;
        for (const auto &n : Registry::instance().get<listpagetest::NamesHolder>()->names)
            names.append(n.name.value_or(QStringLiteral("<none>")));
        return names;
    };
    QTRY_COMPARE(held(), QStringList {"Left"});
    // The second page, whose own load succeeded, shows the holder's list, not a failure.
    QTRY_COMPARE(listpagetest::shownNames(second), QStringList {"Left"});
    QVERIFY(!second.loadFailed());
}

QTEST_MAIN(TestListPage)
#include "tst_listpage.moc"
