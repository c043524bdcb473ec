// The list page's options that the lists of the side businesses share: the row buttons a list
// offers, its column labels' colour and its row height.
#include "core/changenotifier.h"
#include "core/registry.h"
#include "support/testenv.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/listpage.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/theme.h"

#include <QTest>

namespace {

// Three rows; the second has no id.
ListPage::Rows threeRows()
{
    const QList<std::optional<qint64>> ids {4, std::nullopt, 6};
    ListPage::Rows rows;
    rows.count = 3;
    rows.cell = [ids](int row, int) { return QStringLiteral("row %1").arg(row); };
    rows.id = [ids](int row) { return ids.value(row); };
    rows.view = [ids](int row) -> std::optional<PageDescriptor> {
        if (!ids.value(row))
            return std::nullopt;
        return PageDescriptor {QStringLiteral("DetailsPage"), QVariant(*ids.value(row))};
    };
    return rows;
}

} // namespace

class TestListPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void cleanup() { Registry::instance().reset(); }

    void viewOpensTheRowsPage();
    void looks_data();
    void looks();
};

void TestListPage::viewOpensTheRowsPage()
{
    ListPage::Options o;
    o.headers = {QStringLiteral("Name")};
    o.actions = {TableAction::View, TableAction::Delete};
    o.rows = threeRows;
    ListPage page(o);
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();

    Q_EMIT page.table()->viewClicked(2);
    QCOMPARE(pageSlots->innerCurrent().name, "DetailsPage");
    QCOMPARE(pageSlots->innerCurrent().argument, QVariant(6));
    // A row without an id offers no buttons and opens nothing.
    QVERIFY(page.table()->actionButtonRect(1, TableAction::View).isEmpty());
    Q_EMIT page.table()->viewClicked(1);
    QCOMPARE(pageSlots->innerCurrent().argument, QVariant(6));
    QVERIFY(page.table()->actionButtonRect(0, TableAction::Edit).isEmpty());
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

QTEST_MAIN(TestListPage)
#include "tst_listpage.moc"
