// Where the keyboard focus stands, with real keys on real widgets: the sign-in page takes typing
// in its e-mail field at once; every page of the table of pages, opened by its way in, holds the
// focus itself (not the menu, not the window's first widget); a box closed by Escape gives the
// focus back to what opened it; Tab over the check-in form and the check-out tab stops only where
// a focus shows, and never on the figures the page fills.

#include "listpagestestkit.h"

#include "app/areas.h"
#include "booking/bookingrecordfixtures.h"
#include "shell/homepage.h"
#include "shell/hotelloginpage.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/appwindow.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/formdialog.h"
#include "ui/formfield.h"
#include "ui/framebase.h"
#include "ui/listpage.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagefocus.h"
#include "ui/pagetable.h"
#include "ui/slotview.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace focustest {

const QString token = QStringLiteral("tok-focus");

// The frames hold page slots of their own; they are never opened in the work area.
const QStringList frames {QStringLiteral("HomePage"), QStringLiteral("DashbordPage")};

// The answers that are objects, not lists, for the pages this test looks into.
const QStringList objectAnswers {
    R"(/api/booking-vats|{"id":1,"vat":5})",
    QStringLiteral("/api/bookings/9|") + QString::fromUtf8(bookingrecordtest::bytes(
        bookingrecordtest::wholeBooking(9))),
    R"(/api/total-due/9|{"totalBill":1700,"totalPaid":1000,"due":700})",
};

enum class Way {
    Open, // the menu row or the room tile: the page's descriptor into the work area's slot
    RowEdit, // the list with one record, then its row's edit button
};

// The work frame as the user meets it: a menu at the window's start, then the work area's slot.
// The focus starts on the menu's row, where the user was when the page was asked for.
class WorkWindow {
public:
    explicit WorkWindow(const QStringList &answers)
        : kit(token)
        , scriptedPaths(answers)
    {
        listpages::scriptAnswers(*kit.service, answers);
        listpages::scriptAnswers(*kit.service, objectAnswers);
        auto *row = new QHBoxLayout(&window);
        menuRow = new QPushButton(QStringLiteral("All room"));
        row->addWidget(menuRow, 0, Qt::AlignTop);
        slot = new SlotView(SlotView::Inner);
        row->addWidget(slot, 1);
        window.resize(1200, 800);
        window.show();
        window.activateWindow();
    }

    bool focusOnMenu()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        menuRow->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == menuRow; });
    }

    // Opens `page` afresh; any list load nobody scripted is answered with an empty list and the
    // page opened again, until it asks for nothing new.
    bool open(const PageDescriptor &page)
    {
        QStringList learned;
        for (int pass = 0; pass < 6; ++pass) {
            listpages::scriptAnswers(*kit.service, learned);
            // (A page between, so that the row's page is built afresh.)
            if (!replace(PageDescriptor {QStringLiteral("(none)"), {}}) || !focusOnMenu()
                || !replace(page))
                return false;
            pagekit::settle(*kit.service);
            const qsizetype before = learned.size();
            for (const RecordedRequest &r : kit.service->requests()) {
                const QString answer = r.path + QStringLiteral("|[]");
                if (r.method == "GET" && r.path != QLatin1String("/settle") && !scripted(r.path)
                    && !learned.contains(answer))
                    learned.append(answer);
            }
            if (learned.size() == before)
                return true;
            scriptedPaths.append(learned.mid(before));
        }
        return false;
    }

    // The row's edit button, pressed as a user does; true once another page or a dialog shows.
    bool pressEdit()
    {
        auto *list = qobject_cast<ListPage *>(slot->page());
        if (!list)
            list = slot->page()->findChild<ListPage *>();
        if (!list || !QTest::qWaitFor([list] { return list->table()->model()->rowCount() > 0; }))
            return false;
        DataTable *table = list->table();
        if (!table->tableModel()->actions().contains(TableAction::Edit))
            return false;
        table->scrollTo(table->model()->index(0, table->tableModel()->actionColumn()));
        const QRect edit = table->actionButtonRect(0, TableAction::Edit);
        if (edit.isEmpty())
            return false;
        QWidget *before = slot->page();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, edit.center());
        if (!QTest::qWaitFor([&] { return dialog() || slot->page() != before; }))
            return false;
        pagekit::settle(*kit.service);
        return true;
    }

    FormDialog *dialog() const { return FormDialog::openDialogs().value(0); }

    pagekit::Kit kit;
    QWidget window;
    QPushButton *menuRow;
    SlotView *slot;
    QStringList scriptedPaths;

private:
    // Asks for `page` and waits until the slot shows a page built for it.
    bool replace(const PageDescriptor &page)
    {
        if (slot->page())
            slot->page()->setProperty("focustest-left", true);
        redirectInner(page);
        return QTest::qWaitFor([this] {
            return slot->page() && !slot->page()->property("focustest-left").toBool();
        });
    }
    bool scripted(const QString &path) const
    {
        for (const QStringList *list : {&scriptedPaths, &objectAnswers}) {
            for (const QString &a : *list) {
                if (a.startsWith(path + QLatin1Char('|')))
                    return true;
            }
        }
        return false;
    }
};

bool within(const QWidget *w, const QWidget *scope)
{
    return w && (w == scope || scope->isAncestorOf(w));
}

// Where typing or choosing happens, as opposed to a button that acts.
bool isInput(const QWidget *w)
{
    return w && !qobject_cast<const QPushButton *>(w) && !qobject_cast<const QToolButton *>(w);
}

// Whether `scope` shows any widget that Tab stops on.
bool showsTabStop(QWidget *scope)
{
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return true;
    }
    return false;
}

// Whether `scope` shows a widget that takes typing or a choice by Tab.
bool showsInput(QWidget *scope)
{
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && isInput(w))
            return true;
    }
    return false;
}

// The field of `scope` labelled `name`, whatever its kind.
FormField *fieldNamed(QWidget *scope, const QString &name)
{
    for (FormField *f : scope->findChildren<FormField *>()) {
        if (f->name() == name)
            return f;
    }
    return nullptr;
}

// A container that draws no focus of its own: a scroll area around widgets, or a bare widget.
bool isBareContainer(const QWidget *w)
{
    if (qobject_cast<const QScrollArea *>(w))
        return true;
    const QByteArray kind = w->metaObject()->className();
    return kind == "QWidget" || kind == "QFrame" || kind == "QStackedWidget";
}

} // namespace focustest

Q_DECLARE_METATYPE(focustest::Way)

class TestFocus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
        // A text cursor that does not blink: a focused field looks focused whenever it is drawn.
        QApplication::setCursorFlashTime(0);
    }
    void cleanup() { AppWindow::destroyInstance(); }

    void signInTakesTypingInTheEmailField();
    void everyPageHoldsTheFocusWhenOpened_data();
    void everyPageHoldsTheFocusWhenOpened();
    void aReloadLeavesTheFocusWhereTheUserPutIt();
    void aBoxClosedByEscapeGivesTheFocusBack_data();
    void aBoxClosedByEscapeGivesTheFocusBack();
    void tabStopsShowTheirFocusAndSkipTheFigures_data();
    void tabStopsShowTheirFocusAndSkipTheFigures();
};

void TestFocus::signInTakesTypingInTheEmailField()
{
    pagekit::Kit kit(focustest::token);
    replaceFrame(QStringLiteral("HomePage"));
    AppWindow *window = AppWindow::instance();
    auto *home = qobject_cast<HomePage *>(window->frame());
    QVERIFY(home);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(qobject_cast<HotelLoginPage *>(home->slotView()->page()));
    auto *login = qobject_cast<HotelLoginPage *>(home->slotView()->page());

    // The field shows the focus before the user types (its text cursor, its box).
    QTRY_VERIFY(login->usernameField()->lineEdit()->hasFocus());
    // The first keys of the user, wherever the window put the focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("desk@lakeview.test"));
    QCOMPARE(login->usernameField()->text(), QStringLiteral("desk@lakeview.test"));
    QCOMPARE(login->passwordField()->text(), QString());
}

void TestFocus::everyPageHoldsTheFocusWhenOpened_data()
{
    QTest::addColumn<PageDescriptor>("page");
    QTest::addColumn<focustest::Way>("way");
    QTest::addColumn<QStringList>("answers");

    using focustest::Way;
    for (const QString &name : PageTable::instance().names()) {
        if (!focustest::frames.contains(name))
            QTest::newRow(qPrintable(name)) << PageDescriptor {name, {}} << Way::Open
                                            << QStringList();
    }
    // The pages opened from elsewhere: the check-in from a room tile, a booking's record and its
    // check-out.
    QTest::newRow("Check In from a room tile")
        << PageDescriptor {QStringLiteral("ButtonSheetPage"), qint64(3)} << Way::Open
        << QStringList();
    QTest::newRow("Booking Record")
        << PageDescriptor {QStringLiteral("UpdateBookingRoomPage"), QStringLiteral("9")}
        << Way::Open << QStringList();
    QTest::newRow("Booking Check Out")
        << PageDescriptor {QStringLiteral("CheckoutPage"), QStringLiteral("9")} << Way::Open
        << QStringList();
    for (const listpages::Row &row : listpages::all()) {
        QStringList answers = row.answers;
        answers.append(
            QString::fromLatin1(row.path) + QLatin1Char('|') + QString::fromUtf8(row.good));
        QTest::newRow(qPrintable(QString::fromLatin1(row.name) + QStringLiteral(", edit")))
            << PageDescriptor {QString::fromLatin1(row.name), row.argument} << Way::RowEdit
            << answers;
    }
}

void TestFocus::everyPageHoldsTheFocusWhenOpened()
{
    QFETCH(PageDescriptor, page);
    QFETCH(focustest::Way, way);
    QFETCH(QStringList, answers);

    focustest::WorkWindow work(answers);
    QVERIFY2(work.open(page), "the page could not be opened");
    if (qobject_cast<FrameBase *>(work.slot->page()))
        QSKIP("a frame of its own (a loading screen, a message page), never opened in the work area");
    if (way == focustest::Way::RowEdit && !work.pressEdit())
        QSKIP("the list offers no edit button");

    QWidget *scope = work.dialog() ? static_cast<QWidget *>(work.dialog()) : work.slot->page();
    if (!focustest::showsTabStop(scope))
        QSKIP("nothing on the page takes the focus (a descriptor without its record shows a line)");
    // Once the page has shown what it loaded, the focus stands on it.
    QTRY_VERIFY2(focustest::within(QApplication::focusWidget(), scope),
        qPrintable(QStringLiteral("the focus is on %1")
                .arg(pagekit::describe(QApplication::focusWidget()))));
    // The inputs of a page that loads show after its spinner; the focus moves to the first of them
    // on the next turn of the event loop, so the test waits for it as a user's eye would.
    if (focustest::showsInput(scope))
        QTRY_VERIFY2(focustest::isInput(QApplication::focusWidget()),
            qPrintable(QStringLiteral("a page with inputs has the focus on %1")
                    .arg(pagekit::describe(QApplication::focusWidget()))));
    QWidget *focus = QApplication::focusWidget();
    if (page.name == QLatin1String("UpdateBookingRoomPage"))
        QVERIFY2(qobject_cast<QTabBar *>(focus), qPrintable(pagekit::describe(focus)));

}

void TestFocus::aReloadLeavesTheFocusWhereTheUserPutIt()
{
    // A list page whose holder notifies again (a reload after a delete, another page's change)
    // rebuilds its table: the focus the user moved elsewhere on the page stays there.
    const listpages::Row &rooms = listpages::all().at(1);
    QCOMPARE(QByteArray(rooms.name), QByteArray("AllroomPage"));
    focustest::WorkWindow work(
        {QString::fromLatin1(rooms.path) + QLatin1Char('|') + QString::fromUtf8(rooms.good)});
    QVERIFY(work.open(PageDescriptor {QString::fromLatin1(rooms.name), {}}));
    auto *list = qobject_cast<ListPage *>(work.slot->page());
    QVERIFY(list);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list->table()));

    // The user goes back to the menu, and the list reloads meanwhile.
    QTest::mouseClick(work.menuRow, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(work.menuRow));
    const int loads = int(work.kit.service->requests("GET", QString::fromLatin1(rooms.path)).size());
    list->reload();
    QVERIFY(work.kit.service->waitForRequests("GET", QString::fromLatin1(rooms.path), loads + 1));
    pagekit::settle(*work.kit.service);
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(work.menuRow));
}

void TestFocus::aBoxClosedByEscapeGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("form dialog") << QStringLiteral("form dialog");
    QTest::newRow("date picker") << QStringLiteral("date picker");
    QTest::newRow("time picker") << QStringLiteral("time picker");
    QTest::newRow("alert") << QStringLiteral("alert");
}

void TestFocus::aBoxClosedByEscapeGivesTheFocusBack()
{
    QFETCH(QString, box);
    pagekit::Kit kit(focustest::token);

    // A page with a field before the button that opens the box: a focus that falls back to the
    // window's first widget lands in the field, not on the button.
    QWidget page;
    auto *layout = new QHBoxLayout(&page);
    auto *first = new QLineEdit;
    layout->addWidget(first);
    auto *opener = new QPushButton(QStringLiteral("Open"));
    layout->addWidget(opener);
    auto *after = new QLineEdit;
    layout->addWidget(after);
    QObject::connect(opener, &QPushButton::clicked, &page, [&page, box] {
        if (box == QLatin1String("form dialog")) {
            auto *dialog = new FormDialog(&page, {.title = QStringLiteral("New Bank Type")});
            dialog->addTextRow(QStringLiteral("Name"), {});
            dialog->addButton(QStringLiteral("Save"), [] { });
            dialog->addCloseButton(QStringLiteral("Cancel"));
            dialog->open();
        } else if (box == QLatin1String("date picker")) {
            DatePicker::pick(&page, {}, [](std::optional<QDate>) { });
        } else if (box == QLatin1String("time picker")) {
            TimePicker::pick(&page, {}, [](std::optional<QTime>) { });
        } else {
            showDeleteAlert(&page, [](Alert *alert) { alert->close(); });
        }
    });
    page.resize(600, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    opener->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));

    QTest::keyClick(opener, Qt::Key_Space);
    QTRY_VERIFY(QApplication::activeModalWidget());
    QWidget *dialog = QApplication::activeModalWidget();
    QTRY_VERIFY(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));
    // And the next key goes on from there.
    QTest::keyClick(opener, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
}

void TestFocus::tabStopsShowTheirFocusAndSkipTheFigures_data()
{
    QTest::addColumn<PageDescriptor>("page");
    QTest::addColumn<QString>("tab");
    QTest::newRow("check-in form")
        << PageDescriptor {QStringLiteral("ButtonSheetPage"), qint64(3)} << QString();
    QTest::newRow("check-out tab")
        << PageDescriptor {QStringLiteral("CheckoutPage"), QStringLiteral("9")}
        << QStringLiteral("Checkout");
}

void TestFocus::tabStopsShowTheirFocusAndSkipTheFigures()
{
    QFETCH(PageDescriptor, page);
    QFETCH(QString, tab);

    focustest::WorkWindow work({});
    QVERIFY(work.open(page));
    QWidget *scope = work.slot->page();
    if (!tab.isEmpty()) {
        auto *bar = scope->findChild<QTabBar *>();
        QVERIFY(bar);
        int index = -1;
        QTRY_VERIFY((index = [bar, &tab] {
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->tabText(i) == tab)
                    return i;
            }
            return -1;
        }()) >= 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        pagekit::settle(*work.kit.service);
        QTRY_VERIFY(focustest::fieldNamed(scope, QStringLiteral("Due"))
            && focustest::fieldNamed(scope, QStringLiteral("Due"))->isVisible());
    }
    QTRY_VERIFY(focustest::showsInput(scope));
    QList<QWidget *> figures;
    for (const char *name : {"Total Bill", "Total Paid", "Due"}) {
        if (FormField *figure = focustest::fieldNamed(scope, QString::fromLatin1(name)))
            figures.append(figure);
    }
    QCOMPARE(figures.size(), tab.isEmpty() ? 0 : 3);

    // From the page's first stop, Tab all the way round the window.
    QTRY_VERIFY(focustest::within(QApplication::focusWidget(), scope));
    QList<QPair<QWidget *, QImage>> stops;
    for (int step = 0; step < 120; ++step) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (!stops.isEmpty() && focus == stops.constFirst().first)
            break;
        QVERIFY2(!focustest::isBareContainer(focus),
            qPrintable(QStringLiteral("a Tab stop that shows no focus: %1")
                    .arg(pagekit::describe(focus))));
        for (QWidget *figure : std::as_const(figures))
            QVERIFY2(!figure->isAncestorOf(focus), qPrintable(pagekit::describe(focus)));
        if (focustest::within(focus, scope))
            stops.append({focus, pagekit::lookOf(focus)});
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QVERIFY(stops.size() > 3);

    // Each stop looked otherwise while it had the focus than it does without it.
    QApplication::focusWidget()->clearFocus();
    QTRY_VERIFY(!QApplication::focusWidget());
    for (const auto &[stop, focused] : std::as_const(stops)) {
        QVERIFY2(pagekit::lookOf(stop) != focused,
            qPrintable(QStringLiteral("no focus shows on %1").arg(pagekit::describe(stop))));
    }
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
