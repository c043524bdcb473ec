#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/datatable.h"
#include "ui/enterkey.h"
#include "ui/pressgate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

Q_DECLARE_METATYPE(TableAction)

namespace {

// The picture of a one-column table holding `text` in its one row, as the screen shows it.
QImage tablePicture(const QString &text)
{
    DataTable table;
    table.setColumns({"Type"}, {});
    table.setRows({{text}});
    table.resize(300, 150);
    table.show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&table)); }();
    return table.viewport()->grab().toImage();
}

} // namespace

// A shown table of `rows` rows with the columns of the room list.
struct ShownTable {
    explicit ShownTable(
        int rows, const QList<TableAction> &actions = {TableAction::Edit, TableAction::Delete})
        : table(std::make_unique<DataTable>())
    {
        table->setColumns({"Number", "Type"}, actions);
        table->setRowSource(rows, [](int row, int column) {
            return column == 0 ? QString::number(100 + row) : QStringLiteral("Suite");
        });
        table->resize(600, 400);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    }
    std::unique_ptr<DataTable> table;
};

// A window in which a table stands between two other stops of Tab, as on a page.
struct TabbedTable {
    explicit TabbedTable(int rows, const QList<TableAction> &actions = {TableAction::Edit,
                                       TableAction::Delete})
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit;
        layout->addWidget(before);
        table = new DataTable;
        table->setColumns({"Number", "Type"}, actions);
        table->setRowSource(rows, [](int row, int column) {
            return column == 0 ? QString::number(100 + row) : QStringLiteral("Suite");
        });
        layout->addWidget(table);
        after = new QPushButton(QStringLiteral("New"));
        after->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(after);
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        [this] {
            QVERIFY(QTest::qWaitForWindowActive(&window));
            before->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), before);
        }();
    }

    QList<int> ringedRows() const { return pagekit::rowsShowingFocus(table); }

    QWidget window;
    QLineEdit *before;
    DataTable *table;
    QPushButton *after;
};

class TestDataTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }

    void alternateRowColorByIndex_data();
    void alternateRowColorByIndex();
    void headersEndWithAction_data();
    void headersEndWithAction();
    void cellsFromRowsOrSource();
    void stripesOnlyWhenAsked();
    void buttonClickEmitsRow_data();
    void buttonClickEmitsRow();
    void clicksBesideButtonsDoNothing();
    void longListReadsOnlyRowsOnScreen();
    void scrollingDirection();
    void rowWithoutActionsHasNoButtons();
    void showsAllRowsGrowsWithItsRows();
    void actionCellsHideAndBusyButtons();
    void textButtonCarriesRowText();
    void dragScrollsWithoutPressing_data();
    void dragScrollsWithoutPressing();
    void doubleClickActsOnce_data();
    void doubleClickActsOnce();
    void longServiceTextStaysInItsColumn_data();
    void longServiceTextStaysInItsColumn();
    void serviceTextShownAsWritten_data();
    void serviceTextShownAsWritten();

    void oneTabStopThatShowsItsRow();
    void keysPressTheCurrentRowsButton_data();
    void keysPressTheCurrentRowsButton();
    void aKeyHeldDownPressesOnce();
    void aClickOnARowGivesTheTableTheKeys_data();
    void aClickOnARowGivesTheTableTheKeys();
    void theKeysStayOnTheirRowThroughNewRows();
    void spaceTicksTheCurrentRow();
};

void TestDataTable::alternateRowColorByIndex_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("opacity");
    QTest::newRow("first row") << 0 << 0.5;
    QTest::newRow("second row") << 1 << 0.6;
    QTest::newRow("third row") << 2 << 0.5;
    QTest::newRow("row 99999") << 99999 << 0.6;
}

void TestDataTable::alternateRowColorByIndex()
{
    QFETCH(int, row);
    QFETCH(double, opacity);
    const QColor color = alternateRowColor(row);
    QCOMPARE(color.rgb(), QColor(0x32, 0x36, 0x45).rgb());
    QVERIFY2(qAbs(color.alphaF() - opacity) < 0.005, qPrintable(QString::number(color.alphaF())));
}

void TestDataTable::headersEndWithAction_data()
{
    QTest::addColumn<QList<TableAction>>("actions");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("edit and delete") << QList<TableAction> {TableAction::Edit, TableAction::Delete}
                                     << QStringList {"Name", "Email", "Action"};
    QTest::newRow("delete only") << QList<TableAction> {TableAction::Delete}
                                 << QStringList {"Name", "Email", "Action"};
    QTest::newRow("no buttons") << QList<TableAction> {} << QStringList {"Name", "Email"};
}

void TestDataTable::headersEndWithAction()
{
    QFETCH(QList<TableAction>, actions);
    QFETCH(QStringList, headers);

    DataTable table;
    table.setColumns({"Name", "Email"}, actions);
    DataTableModel *model = table.tableModel();
    QStringList shown;
    for (int c = 0; c < model->columnCount(); ++c) {
        shown << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::white));
    }
    QCOMPARE(shown, headers);
    QCOMPARE(model->actionColumn(), actions.isEmpty() ? -1 : 2);
}

void TestDataTable::cellsFromRowsOrSource()
{
    DataTable table;
    table.setColumns({"Type"});
    table.setRows({{"Deluxe"}, {"<b>Suite</b>"}, {}});
    DataTableModel *model = table.tableModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Deluxe"));
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("<b>Suite</b>"));
    QCOMPARE(model->index(2, 0).data().toString(), QString()); // a short row: empty cell
    QVERIFY(!model->index(0, 1).data().isValid()); // the Action cell has no text
    QCOMPARE(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));

    table.setRowSource(2, [](int row, int) { return QStringLiteral("row %1").arg(row); });
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("row 1"));

    table.setRows({});
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->columnCount(), 2); // an empty list keeps its header row
}

void TestDataTable::stripesOnlyWhenAsked()
{
    DataTable table;
    table.setColumns({"Type"});
    table.setRows({{"a"}, {"b"}});
    DataTableModel *model = table.tableModel();
    QVERIFY(!model->index(0, 0).data(Qt::BackgroundRole).isValid());

    table.setStriped(true);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) { // the Action cell is striped too
            QCOMPARE(model->index(row, column).data(Qt::BackgroundRole).value<QColor>(),
                alternateRowColor(row));
        }
    }
}

void TestDataTable::buttonClickEmitsRow_data()
{
    QTest::addColumn<QList<TableAction>>("actions");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("row");
    QTest::addColumn<TableAction>("action");

    const QList<TableAction> editDelete {TableAction::Edit, TableAction::Delete};
    QTest::newRow("edit, first row") << editDelete << Qt::Horizontal << 0 << TableAction::Edit;
    QTest::newRow("delete, third row") << editDelete << Qt::Horizontal << 2 << TableAction::Delete;
    QTest::newRow("stacked buttons, delete")
        << editDelete << Qt::Vertical << 1 << TableAction::Delete;
    QTest::newRow("view and delete, view")
        << QList<TableAction> {TableAction::View, TableAction::Delete} << Qt::Horizontal << 3
        << TableAction::View;
    QTest::newRow("delete only") << QList<TableAction> {TableAction::Delete} << Qt::Horizontal << 1
                                 << TableAction::Delete;
}

void TestDataTable::buttonClickEmitsRow()
{
    QFETCH(QList<TableAction>, actions);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, row);
    QFETCH(TableAction, action);

    ShownTable shown(5, actions);
    DataTable *table = shown.table.get();
    table->setActionOrientation(orientation);
    QSignalSpy edits(table, &DataTable::editClicked);
    QSignalSpy deletes(table, &DataTable::deleteClicked);
    QSignalSpy views(table, &DataTable::viewClicked);
    QSignalSpy any(table, &DataTable::actionClicked);

    const QRect button = table->actionButtonRect(row, action);
    QVERIFY(!button.isEmpty());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());

    QCOMPARE(any.size(), 1);
    QCOMPARE(any.at(0).at(0).toInt(), row);
    QCOMPARE(any.at(0).at(1).value<TableAction>(), action);
    QSignalSpy &specific = action == TableAction::Edit ? edits
        : action == TableAction::Delete                ? deletes
                                                       : views;
    QCOMPARE(specific.size(), 1);
    QCOMPARE(specific.at(0).at(0).toInt(), row);
    QCOMPARE(edits.size() + deletes.size() + views.size(), 1);
}

void TestDataTable::clicksBesideButtonsDoNothing()
{
    ShownTable shown(3);
    DataTable *table = shown.table.get();
    QSignalSpy any(table, &DataTable::actionClicked);

    const QRect edit = table->actionButtonRect(1, TableAction::Edit);
    const QRect del = table->actionButtonRect(1, TableAction::Delete);
    QCOMPARE(del.left() - edit.right() - 1, DataTableDelegate::buttonGap);
    const QPoint gap((edit.right() + del.left()) / 2, edit.center().y());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, gap);
    const QRect textCell = table->visualRect(table->tableModel()->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, textCell.center());
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, edit.center());
    QCOMPARE(any.size(), 0);
}

void TestDataTable::longListReadsOnlyRowsOnScreen()
{
    // A list of 100,000 rows asks only for the cells it shows and measures, never the whole list.
    constexpr int rows = 100000;
    QSet<int> asked;
    DataTable table;
    table.setColumns({"Number", "Type"});
    table.setRowSource(rows, [&](int row, int column) {
        asked.insert(row);
        return column == 0 ? QString::number(row) : QStringLiteral("Suite");
    });
    table.resize(600, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(table.tableModel()->rowCount(), rows);
    QVERIFY2(asked.size() < 1000, qPrintable(QString::number(asked.size())));

    table.scrollToBottom();
    QTRY_VERIFY(asked.contains(rows - 1));
    QVERIFY2(asked.size() < 2000, qPrintable(QString::number(asked.size())));
}

void TestDataTable::scrollingDirection()
{
    ShownTable shown(3);
    DataTable *table = shown.table.get();
    table->setColumns({"A very long column header that does not fit", "Another long column header",
        "A third long column header"});
    QTRY_VERIFY(table->horizontalScrollBar()->maximum() > 0); // sideways, as wide as it must be

    table->setScrolling(Qt::Vertical);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(table->horizontalHeader()->length(), table->viewport()->width());
}

void TestDataTable::rowWithoutActionsHasNoButtons()
{
    ShownTable shown(3);
    DataTable *table = shown.table.get();
    table->tableModel()->setActionCells([](int row) {
        ActionCell cell;
        cell.shown = row != 1;
        return cell;
    });
    QSignalSpy any(table, &DataTable::actionClicked);

    QVERIFY(table->actionButtonRect(1, TableAction::Edit).isEmpty());
    // Where row 1's button would stand (the same place as row 0's, one row lower).
    const QRect first = table->actionButtonRect(0, TableAction::Edit);
    const QPoint whereItWouldBe = first.center() + QPoint(0, table->rowHeight(0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, whereItWouldBe);
    QCOMPARE(any.size(), 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(2, TableAction::Delete).center());
    QCOMPARE(any.size(), 1);
    QCOMPARE(any.at(0).at(0).toInt(), 2);
}

void TestDataTable::showsAllRowsGrowsWithItsRows()
{
    ShownTable shown(3);
    DataTable *table = shown.table.get();
    table->setScrolling(Qt::Vertical);
    table->setShowsAllRows(true);
    const int three = table->horizontalHeader()->height() + 3 * table->rowHeight(0)
        + 2 * table->frameWidth();
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTRY_COMPARE(table->height(), three);

    table->setRowSource(40, [](int, int) { return QStringLiteral("x"); });
    QTRY_COMPARE(table->height(), three + 37 * table->rowHeight(0));
    QTRY_COMPARE(table->verticalScrollBar()->maximum(), 0); // every row is on the table itself

    table->setShowsAllRows(false);
    table->resize(600, 200);
    QTRY_COMPARE(table->height(), 200);
}

void TestDataTable::actionCellsHideAndBusyButtons()
{
    // Row 0: buttons; row 1: no id, so no buttons; row 2: its delete request is running.
    ShownTable shown(3);
    DataTable *table = shown.table.get();
    table->tableModel()->setActionCells([](int row) {
        ActionCell cell;
        cell.shown = row != 1;
        if (row == 2)
            cell.busy = {TableAction::Delete};
        return cell;
    });
    QSignalSpy any(table, &DataTable::actionClicked);

    QVERIFY(table->actionButtonRect(1, TableAction::Edit).isEmpty());
    const QRect hidden = DataTableDelegate::buttonRect(
        table->visualRect(table->tableModel()->index(1, 2)), 0, 2, Qt::Horizontal);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, hidden.center());
    QCOMPARE(any.size(), 0);

    // The spinner stands where the delete button was, turns, and takes no press; the row's
    // other button still works.
    QTRY_VERIFY(table->isSpinning());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(2, TableAction::Delete).center());
    QCOMPARE(any.size(), 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(2, TableAction::Edit).center());
    QCOMPARE(any.size(), 1);

    // The request ends: the spinner stops and the button answers again.
    table->tableModel()->setActionCells({});
    QTRY_VERIFY(!table->isSpinning());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(2, TableAction::Delete).center());
    QCOMPARE(any.size(), 2);
    QCOMPARE(any.at(1).at(1).value<TableAction>(), TableAction::Delete);
}

void TestDataTable::textButtonCarriesRowText()
{
    ShownTable shown(2, {TableAction::Text, TableAction::Delete});
    DataTable *table = shown.table.get();
    table->tableModel()->setActionCells([](int row) {
        ActionCell cell;
        cell.text = row == 0 ? QStringLiteral("Active") : QStringLiteral("Deactivate");
        return cell;
    });
    table->setRowSource(2, [](int, int) { return QStringLiteral("x"); }); // measures again

    const QRect active = table->actionButtonRect(0, TableAction::Text);
    const QRect deactivate = table->actionButtonRect(1, TableAction::Text);
    QVERIFY(deactivate.width() > active.width()); // as wide as its text
    QVERIFY(table->actionButtonRect(1, TableAction::Delete).left() > deactivate.right());
    // The whole cell fits in the column.
    const QRect cell = table->visualRect(table->tableModel()->index(1, 2));
    QVERIFY(cell.contains(table->actionButtonRect(1, TableAction::Delete)));
    QCOMPARE(table->tableModel()->index(1, 2).data(Qt::AccessibleTextRole).toString(),
        "Deactivate, Delete");

    QSignalSpy any(table, &DataTable::actionClicked);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, deactivate.center());
    QCOMPARE(any.size(), 1);
    QCOMPARE(any.at(0).at(0).toInt(), 1);
    QCOMPARE(any.at(0).at(1).value<TableAction>(), TableAction::Text);
}

void TestDataTable::dragScrollsWithoutPressing_data()
{
    QTest::addColumn<bool>("dragScrolling");
    QTest::newRow("draggable") << true;
    QTest::newRow("scroll bar only") << false;
}

void TestDataTable::dragScrollsWithoutPressing()
{
    QFETCH(bool, dragScrolling);
    ShownTable shown(3);
    DataTable *table = shown.table.get();
    table->setColumns({"A very long column header that does not fit", "Another long column header",
        "A third long column header"});
    table->setDragScrolling(dragScrolling);
    QTRY_VERIFY(table->horizontalScrollBar()->maximum() > 40);
    QSignalSpy any(table, &DataTable::actionClicked);

    // Pressed on a cell and dragged 40 pixels to the left.
    QWidget *viewport = table->viewport();
    const QPoint start = table->visualRect(table->tableModel()->index(0, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int dx = 5; dx <= 40; dx += 5) {
        QMouseEvent move(QEvent::MouseMove, start - QPoint(dx, 0),
            viewport->mapToGlobal(start - QPoint(dx, 0)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start - QPoint(40, 0));
    QCOMPARE(table->horizontalScrollBar()->value(), dragScrolling ? 40 : 0);

    if (!dragScrolling)
        return;
    // A drag that starts on a button does not press it.
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    const QRect edit = table->actionButtonRect(0, TableAction::Edit);
    QVERIFY(!edit.isEmpty());
    QTest::mousePress(viewport, Qt::LeftButton, {}, edit.center());
    QMouseEvent move(QEvent::MouseMove, edit.center() + QPoint(30, 0),
        viewport->mapToGlobal(edit.center() + QPoint(30, 0)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, edit.center() + QPoint(30, 0));
    QCOMPARE(any.size(), 0);
}

void TestDataTable::doubleClickActsOnce_data()
{
    QTest::addColumn<int>("secondRow");
    QTest::addColumn<int>("msLater");
    QTest::addColumn<QStringList>("acted"); // the rows whose Delete acted, in order

    QTest::newRow("the same button at once") << 1 << 60 << QStringList {"1"};
    QTest::newRow("the same button half a second later")
        << 1 << PressGate::intervalMs << QStringList {"1", "1"};
    QTest::newRow("another row's button at once") << 2 << 60 << QStringList {"1", "2"};
}

// The second click of a double-click on a row's button is dropped, whatever the first click's
// request has done by then; another row's button, or the same one later, acts.
void TestDataTable::doubleClickActsOnce()
{
    QFETCH(int, secondRow);
    QFETCH(int, msLater);
    QFETCH(QStringList, acted);

    pagekit::StillPressClock clock;
    ShownTable shown(3);
    DataTable *table = shown.table.get();
    QSignalSpy deletes(table, &DataTable::deleteClicked);

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(1, TableAction::Delete).center());
    clock.advance(msLater);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(secondRow, TableAction::Delete).center());

    QStringList rows;
    for (const QList<QVariant> &signal : std::as_const(deletes))
        rows.append(signal.at(0).toString());
    QCOMPARE(rows, acted);
}

void TestDataTable::longServiceTextStaysInItsColumn_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("columns at content width") << "content";
    QTest::newRow("columns share the width") << "shared";
    QTest::newRow("columns with spacing") << "spaced";
}

// A rent type of 100,000 characters stands in a column of bounded width, cut with an ellipsis:
// the columns after it and every row's buttons stay on the table.
void TestDataTable::longServiceTextStaysInItsColumn()
{
    QFETCH(QString, layout);
    DataTable table;
    table.setColumns({"Room", "Type", "Rent"});
    if (layout == QLatin1String("shared"))
        table.setScrolling(Qt::Vertical);
    else if (layout == QLatin1String("spaced"))
        table.setColumnSpacing(60);
    table.resize(900, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The rows come once the page is up, as a reply's do.
    const QString longType = QStringLiteral("Deluxe king ").repeated(8334).left(100000);
    table.setRowSource(2, [longType](int row, int column) {
        switch (column) {
        case 0:
            return QStringLiteral("101");
        case 1:
            return row == 0 ? longType : QStringLiteral("Deluxe");
        default:
            return QStringLiteral("2500");
        }
    });

    const QRect shown = table.viewport()->rect();
    QHeaderView *header = table.horizontalHeader();
    QVERIFY(header->sectionSize(1) <= 400 + (layout == QLatin1String("spaced") ? 60 : 0));
    QVERIFY(header->sectionViewportPosition(2) + header->sectionSize(2) <= shown.width());
    QTRY_COMPARE(table.horizontalScrollBar()->maximum(), 0);
    for (int row = 0; row < 2; ++row) {
        QVERIFY(shown.contains(table.actionButtonRect(row, TableAction::Edit)));
        QVERIFY(shown.contains(table.actionButtonRect(row, TableAction::Delete)));
    }
    // The model keeps the text whole: only the screen cuts it.
    QCOMPARE(table.model()->index(0, 1).data().toString(), longType);
}

void TestDataTable::serviceTextShownAsWritten_data()
{
    pagekit::addDirectionOverrideRows();
}

// A direction override in the service's text changes nothing on screen: the cell looks as the
// text reads without it.
void TestDataTable::serviceTextShownAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, looksLike);
    QFETCH(QString, reversed);
    const QImage shown = tablePicture(text);
    QCOMPARE(shown, tablePicture(looksLike));
    QVERIFY(shown != tablePicture(reversed));
}


// Tab stops once at the table and goes on out of it either way; while the table holds the focus
// its current row, and only that row, shows the focus ring, which the arrow keys move. A table
// without rows is no stop.
void TestDataTable::oneTabStopThatShowsItsRow()
{
    TabbedTable shown(3);
    DataTable *table = shown.table;
    QCOMPARE(shown.ringedRows(), QList<int>());

    pagekit::keys(shown.before, "Tab");
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(shown.ringedRows(), QList<int> {0});
    pagekit::keys(table, "Down Down");
    QCOMPARE(shown.ringedRows(), QList<int> {2});
    pagekit::keys(table, "Home");
    QCOMPARE(shown.ringedRows(), QList<int> {0});
    pagekit::keys(table, "End Up");
    QCOMPARE(shown.ringedRows(), QList<int> {1});

    pagekit::keys(table, "Tab");
    QTRY_COMPARE(QApplication::focusWidget(), shown.after);
    QCOMPARE(shown.ringedRows(), QList<int>());
    pagekit::keys(table, "Backtab");
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QCOMPARE(shown.ringedRows(), QList<int> {1}); // the row the keys left
    pagekit::keys(table, "Backtab");
    QTRY_COMPARE(QApplication::focusWidget(), shown.before);

    TabbedTable empty(0);
    pagekit::keys(empty.before, "Tab");
    QTRY_COMPARE(QApplication::focusWidget(), empty.after);
}

void TestDataTable::keysPressTheCurrentRowsButton_data()
{
    QTest::addColumn<QList<TableAction>>("actions");
    QTest::addColumn<QString>("cell"); // the current row's: "buttons", "no id", "Edit busy"...
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pressed"); // the signal and its row; "" for none

    using A = TableAction;
    const QList<A> editDelete {A::Edit, A::Delete};
    QTest::newRow("Enter: edit") << editDelete << "buttons" << "Enter" << "edit 1";
    QTest::newRow("keypad Enter: edit") << editDelete << "buttons" << "KeypadEnter" << "edit 1";
    QTest::newRow("Delete: delete") << editDelete << "buttons" << "Delete" << "delete 1";
    QTest::newRow("Enter: view") << QList<A> {A::View, A::Delete} << "buttons" << "Enter"
                                 << "view 1";
    // A text button sends at once (a review's status): only a click presses it.
    QTest::newRow("Enter: a text button only")
        << QList<A> {A::Text, A::Delete} << "buttons" << "Enter" << "";
    QTest::newRow("Enter: edit after a text button")
        << QList<A> {A::Text, A::Edit, A::Delete} << "buttons" << "Enter" << "edit 1";
    // Enter never asks to delete.
    QTest::newRow("Enter, delete only") << QList<A> {A::Delete} << "buttons" << "Enter" << "";
    QTest::newRow("Delete, delete only") << QList<A> {A::Delete} << "buttons" << "Delete"
                                         << "delete 1";
    QTest::newRow("Enter, no buttons") << QList<A> {} << "buttons" << "Enter" << "";
    QTest::newRow("Delete, no buttons") << QList<A> {} << "buttons" << "Delete" << "";
    // A delete that would send without asking is left to the mouse.
    QTest::newRow("Delete, the key turned off") << editDelete << "no delete key" << "Delete" << "";
    // A record without an id has nothing to act on.
    QTest::newRow("Enter, no id") << editDelete << "no id" << "Enter" << "";
    QTest::newRow("Delete, no id") << editDelete << "no id" << "Delete" << "";
    // A button whose request runs takes no press; the row's other button does.
    QTest::newRow("Enter, edit busy") << editDelete << "Edit busy" << "Enter" << "";
    QTest::newRow("Delete, delete busy") << editDelete << "Delete busy" << "Delete" << "";
    QTest::newRow("Enter, delete busy") << editDelete << "Delete busy" << "Enter" << "edit 1";
}

// Return and keypad Enter press the current row's edit or view button, Delete its delete button
// (where the page asks before deleting), through the same signals as a click; nothing where the
// row has no such button, no id or a busy one.
void TestDataTable::keysPressTheCurrentRowsButton()
{
    QFETCH(QList<TableAction>, actions);
    QFETCH(QString, cell);
    QFETCH(QString, key);
    QFETCH(QString, pressed);

    TabbedTable shown(3, actions);
    DataTable *table = shown.table;
    table->tableModel()->setActionCells([cell](int row) {
        ActionCell c;
        if (row != 1)
            return c;
        c.shown = cell != QLatin1String("no id");
        if (cell == QLatin1String("Edit busy"))
            c.busy = {TableAction::Edit};
        if (cell == QLatin1String("Delete busy"))
            c.busy = {TableAction::Delete};
        return c;
    });
    table->setDeleteKey(cell != QLatin1String("no delete key"));
    QStringList seen;
    QObject::connect(table, &DataTable::editClicked, table,
        [&seen](int row) { seen.append(QStringLiteral("edit %1").arg(row)); });
    QObject::connect(table, &DataTable::viewClicked, table,
        [&seen](int row) { seen.append(QStringLiteral("view %1").arg(row)); });
    QObject::connect(table, &DataTable::deleteClicked, table,
        [&seen](int row) { seen.append(QStringLiteral("delete %1").arg(row)); });
    QObject::connect(table, &DataTable::actionClicked, table, [&seen](int row, TableAction a) {
        if (a == TableAction::Text)
            seen.append(QStringLiteral("text %1").arg(row));
    });
    QSignalSpy activated(table, &QAbstractItemView::activated);

    pagekit::keys(shown.before, "Tab Down");
    QTRY_COMPARE(table->currentRow(), 1);
    pagekit::keys(table, key);
    QCOMPARE(seen, pressed.isEmpty() ? QStringList() : QStringList {pressed});
    // The key stays with the table: the page around it sees nothing.
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(activated.count(), 0);
}

// A key held down sends its repeats: the row's button is pressed once. A key right after a click
// on the same button is the second press of a double-click.
void TestDataTable::aKeyHeldDownPressesOnce()
{
    TabbedTable shown(3);
    DataTable *table = shown.table;
    QSignalSpy edits(table, &DataTable::editClicked);
    QSignalSpy deletes(table, &DataTable::deleteClicked);
    pagekit::keys(shown.before, "Tab");
    QTRY_COMPARE(QApplication::focusWidget(), table);

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Delete}) {
        QTest::keyPress(table, key);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(table, &repeat);
        }
        QTest::keyRelease(table, key);
    }
    QCOMPARE(edits.count(), 1);
    QCOMPARE(deletes.count(), 1);

    pagekit::StillPressClock clock;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->actionButtonRect(0, TableAction::Edit).center());
    pagekit::keys(table, "Enter");
    QCOMPARE(edits.count(), 2);
    clock.advance(PressGate::intervalMs);
    pagekit::keys(table, "Enter");
    QCOMPARE(edits.count(), 3);
}

void TestDataTable::aClickOnARowGivesTheTableTheKeys_data()
{
    QTest::addColumn<QString>("where"); // where the click lands
    QTest::addColumn<int>("row"); // the row that then holds the keys; -1: the field keeps them
    QTest::addColumn<QStringList>("pressed"); // by the click, then by Return

    QTest::newRow("a row's first cell") << "cell 1 0" << 1 << QStringList {"edit 1"};
    QTest::newRow("a row's other cell") << "cell 2 1" << 2 << QStringList {"edit 2"};
    QTest::newRow("a row's delete button") << "delete 1" << 1 << QStringList {"delete 1", "edit 1"};
    QTest::newRow("beside the rows") << "beside" << -1 << QStringList {"New"};
    QTest::newRow("the column labels") << "header" << -1 << QStringList {"New"};
}

// A click on a row gives the table the keys on that row, as Tab does: Return then opens that row
// and presses no other button (here the main button of the field above, whose Return would send
// the name typed there). A click beside the rows leaves the keys where they were.
void TestDataTable::aClickOnARowGivesTheTableTheKeys()
{
    QFETCH(QString, where);
    QFETCH(int, row);
    QFETCH(QStringList, pressed);

    TabbedTable shown(3);
    DataTable *table = shown.table;
    new EnterKey(&shown.window, shown.after); // Return in the field presses "New"
    QStringList seen;
    QObject::connect(table, &DataTable::editClicked, table,
        [&seen](int r) { seen.append(QStringLiteral("edit %1").arg(r)); });
    QObject::connect(table, &DataTable::deleteClicked, table,
        [&seen](int r) { seen.append(QStringLiteral("delete %1").arg(r)); });
    QObject::connect(
        shown.after, &QPushButton::clicked, table, [&seen] { seen.append(QStringLiteral("New")); });
    QTest::keyClicks(shown.before, "Agrani");

    const QStringList place = where.split(QLatin1Char(' '));
    if (place.first() == "header") {
        QTest::mouseClick(
            table->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    } else {
        QPoint at;
        if (place.first() == "cell")
            at = table->visualRect(table->model()->index(place.at(1).toInt(), place.at(2).toInt()))
                     .center();
        else if (place.first() == "delete")
            at = table->actionButtonRect(place.at(1).toInt(), TableAction::Delete).center();
        else
            at = QPoint(20, table->viewport()->height() - 4);
        QCOMPARE(table->indexAt(at).isValid(), row >= 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    }
    QTRY_COMPARE(
        QApplication::focusWidget(), row >= 0 ? table : static_cast<QWidget *>(shown.before));
    QCOMPARE(shown.ringedRows(), row >= 0 ? QList<int> {row} : QList<int>());

    pagekit::keys(&shown.window, "Enter");
    QCOMPARE(seen, pressed);
}

// A list sets its rows again at every reload: the keys stay on their row, or on the last one
// when the list got shorter.
void TestDataTable::theKeysStayOnTheirRowThroughNewRows()
{
    TabbedTable shown(3);
    DataTable *table = shown.table;
    pagekit::keys(shown.before, "Tab Down");
    QTRY_COMPARE(table->currentRow(), 1);
    const auto cells = [](int row, int) { return QString::number(row); };
    table->setRowSource(3, cells);
    QCOMPARE(table->currentRow(), 1);
    QCOMPARE(shown.ringedRows(), QList<int> {1});
    pagekit::keys(table, "Down");
    table->setRowSource(2, cells);
    QCOMPARE(table->currentRow(), 1);
    // A table that holds the focus and gets new rows after none starts on its first row.
    table->setRowSource(0, cells);
    table->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), table);
    table->setRowSource(4, cells);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(shown.ringedRows(), QList<int> {0});
    // Its last row gone, the focus would show on nothing: it goes on to the next stop.
    table->setRowSource(0, cells);
    QCOMPARE(table->currentRow(), -1);
    QTRY_COMPARE(QApplication::focusWidget(), shown.after);
}

// A table whose rows carry tick boxes (New Menu's items): Space ticks and unticks the current row.
void TestDataTable::spaceTicksTheCurrentRow()
{
    TabbedTable shown(3, {});
    DataTable *table = shown.table;
    QSet<int> ticked;
    table->tableModel()->setTicks([&ticked](int row) -> std::optional<bool> {
        return ticked.contains(row); },
        [&ticked](int row, bool on) {
            if (on)
                ticked.insert(row);
            else
                ticked.remove(row);
        });
    pagekit::keys(shown.before, "Tab Down Space");
    QCOMPARE(ticked, QSet<int> {1});
    QCOMPARE(table->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    pagekit::keys(table, "Down Space Up Space");
    QCOMPARE(ticked, QSet<int> {2});
}

QTEST_MAIN(TestDataTable)
#include "tst_datatable.moc"
