// Where the notice of a save stands, with the sample data and real keys in the program's window
// at the sizes a desk uses: after Enter in "Paid" on Update Parking (a floating notice), on New
// Order (a plain one), on the check-in (a floating one, with the alert that follows closed) and
// on the check-out (a plain one, in its tab set), the last three forms as tall as the page, the
// notice covers no input of the form and no control of the window (the title bar's buttons, the
// back arrow, the tabs, the menu's rows), whichever field the focus is moved to while it shows,
// and stays inside the window below its title bar. (A notice once stood over "Status type", then
// jumped onto "Paid" when the focus went there; on New Order it spanned the window over the
// payment, and then stood at the window's top over its minimise and close buttons; "CheckOut
// Success" covered the menu's "Log Out".)

#include "standalonewindow.h"

#include "booking/bookingfixtures.h"

#include "app/areas.h"
#include "booking/bookingtabset.h"
#include "booking/buttonsheetpage.h"
#include "booking/checkout/bookingcheckoutpage.h"
#include "parking/editparkingpage.h"
#include "restaurant/neworderpage.h"
#include "support/pagekit.h"
#include "ui/alert.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/formfield.h"
#include "ui/formpage.h"
#include "ui/framebase.h"
#include "ui/listpage.h"
#include "ui/paymentfields.h"
#include "ui/spinner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>

namespace noticeplace {

// The part of `widget` its parents show, in `window`'s coordinates.
QRect shownIn(QWidget *widget, QWidget *window)
{
    QRect shown(widget->mapTo(window, QPoint()), widget->size());
    for (QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        shown &= QRect(w->mapTo(window, QPoint()), w->size());
    return shown;
}

// What of the window the notice stands over, by name: the inputs of the form on show (its
// fields, Save and its other stops: "Add", the cart), the window's controls (the title bar's
// buttons, the back arrow, the tabs, the menu's rows and every other button), and the title bar.
QStringList coveredBy(const QPointer<QWidget> &notice, FormPage *page)
{
    if (!notice)
        return {QStringLiteral("(the notice went before it stood clear)")};
    QWidget *window = page->window();
    const QRect at = shownIn(notice, window);
    QStringList covered;
    for (FormField *field : page->form()->fields()) {
        if (field->isVisible() && shownIn(field, window).intersects(at))
            covered.append(field->name());
    }
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab(
                    tabs->mapTo(window, tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
                if ((shownIn(tabs, window) & tab).intersects(at))
                    covered.append(QStringLiteral("the tab \"%1\"").arg(tabs->tabText(i)));
            }
            continue;
        }
        const bool control = qobject_cast<QAbstractButton *>(w);
        const bool input = page->form()->isAncestorOf(w)
            && ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
                || qobject_cast<QAbstractItemView *>(w));
        if ((control || input) && shownIn(w, window).intersects(at))
            covered.append(pagekit::describe(w));
    }
    if (at.top() < FrameBase::titleBarHeight)
        covered.append(QStringLiteral("the title bar"));
    return covered;
}

// The room board, then button `button` (0 the upper one) of the tile of its first room that is
// booked (or free); false when the board offers none.
bool pressTile(StandaloneWindow &program, bool booked, int button)
{
    auto *board = qobject_cast<SingleRoomBooking *>(program.open({"SingleRoomBooking", {}}));
    if (!board)
        return false;
    std::optional<QString> number;
    (void)QTest::qWaitFor([&] {
        RoomTilesTab *tab = board->currentTab();
        if (!tab || board->roomsState() != SingleRoomBooking::Rooms::Shown)
            return false;
        for (int r = 0; r < tab->model()->rowCount() && !number; ++r) {
            if (tab->model()->room(r).isBooked() == booked)
                number = tab->model()->room(r).number;
        }
        return number.has_value();
    });
    return number && bookingtest::clickTileButton(board, *number, button);
}

// The check-in of the board's first free room, filled as the clerk does: tomorrow for two
// nights at the normal rate, two adults, the guest's details, no discount, 1000 paid in cash.
FormPage *checkIn(StandaloneWindow &program)
{
    using namespace bookingtest;
    if (!pressTile(program, false, 0))
        return nullptr;
    ButtonSheetPage *page = nullptr;
    if (!QTest::qWaitFor([&] {
            page = qobject_cast<ButtonSheetPage *>(program.page());
            return page && page->showsForm() && !text(page, "Vat/Tax")->text().isEmpty();
        }))
        return nullptr;
    const QDate today = Clock::today();
    for (const auto &[name, date] :
        {std::pair {"Check In", today.addDays(1)}, std::pair {"Check Out", today.addDays(3)}}) {
        DatePicker::setNextAnswer(date);
        tap(text(page, QString::fromLatin1(name)));
    }
    if (!pick(choice(page, "Rate Type"), QStringLiteral("Normal Rate"))
        || !pick(choice(page, "Adult"), QStringLiteral("2"))
        || !pick(choice(page, "Child"), QStringLiteral("0")))
        return nullptr;
    for (const auto &[name, value] : {std::pair {"Name", "Asha Rahman"},
             std::pair {"Phone Number", "01700000000"}, std::pair {"Email", "asha@example.com"},
             std::pair {"Address", "12 Lake Road"}, std::pair {"NID No", "1990123456"},
             std::pair {"Paid", "1000"}, std::pair {"Discount", "0"}})
        type(text(page, QString::fromLatin1(name)), QString::fromLatin1(value));
    return QTest::qWaitFor([page] { return !text(page, "Total")->text().isEmpty(); }) ? page
                                                                                      : nullptr;
}

// The check-out tab of the board's first booked room, paying nothing more.
FormPage *checkOut(StandaloneWindow &program)
{
    if (!pressTile(program, true, 1))
        return nullptr;
    checkout::BookingCheckOutPage *page = nullptr;
    if (!QTest::qWaitFor([&] {
            auto *set = qobject_cast<BookingTabSet *>(program.page());
            page
                = set ? qobject_cast<checkout::BookingCheckOutPage *>(set->currentPage()) : nullptr;
            return page && page->showsForm();
        }))
        return nullptr;
    pagekit::type(pagekit::field<TextFromPage>(page, QStringLiteral("Paid")), QStringLiteral("0"));
    return page;
}

// Update Parking opened from its list with the keys, its form shown.
FormPage *updateParking(StandaloneWindow &program)
{
    auto *list = qobject_cast<ListPage *>(program.open({"Allparkingpage", {}}));
    if (!list || !QTest::qWaitFor([list] { return list->table()->model()->rowCount() > 0; }))
        return nullptr;
    for (int i = 0; i < 40 && QApplication::focusWidget() != list->table(); ++i)
        pagekit::keys(program.window(), "Tab");
    pagekit::keys(program.window(), "Enter");
    auto *page = qobject_cast<EditParkingPage *>(program.page());
    if (!page || !QTest::qWaitFor([page] { return page->showsForm(); }))
        return nullptr;
    // (The sample parking has no charge yet.)
    pagekit::type(pagekit::field<TextFromPage>(page, QStringLiteral("Charge")), QStringLiteral("50"));
    pagekit::type(pagekit::field<TextFromPage>(page, QStringLiteral("Paid")), QStringLiteral("40"));
    return page;
}

// New Order with a line in its cart, paid in cash.
FormPage *newOrder(StandaloneWindow &program)
{
    auto *page = qobject_cast<NewOrderPage *>(program.open({"NewOrderPage", {}}));
    if (!page || !QTest::qWaitFor([page] { return page->showsForm(); }))
        return nullptr;
    const auto first = [](DropdownTextFrom *f) {
        return QTest::qWaitFor([f] { return !f->options().items.isEmpty(); })
            && pagekit::pick(f, f->options().items.first());
    };
    if (!first(page->roomField()) || !first(page->tableField()) || !first(page->iteamField())
        || !pagekit::pick(page->payment()->dropdown(PaymentInput::Method), QStringLiteral("Cash")))
        return nullptr;
    pagekit::type(page->quantityField(), QStringLiteral("2"));
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([page] { return page->iteamdatatable()->model()->rowCount() == 1; }))
        return nullptr;
    pagekit::type(page->payment()->textField(PaymentInput::Paid), QStringLiteral("100"));
    return page;
}

} // namespace noticeplace

class TestNoticePlace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
        // One program for every row, as a clerk goes from page to page: the standalone service
        // makes some of its sample data once per process.
        program_ = std::make_unique<StandaloneWindow>();
        QVERIFY(program_->isUp());
    }
    void cleanupTestCase() { program_.reset(); }

    void aNoticeCoversNoFieldOfTheForm_data();
    void aNoticeCoversNoFieldOfTheForm();

private:
    std::unique_ptr<StandaloneWindow> program_;
};

void TestNoticePlace::aNoticeCoversNoFieldOfTheForm_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("notice"); // the kind of notice the save tells its outcome in
    // (Each check-in books a free room, each check-out frees a booked one.)
    const std::pair<const char *, const char *> pages[]
        = {{"Update Parking", "floatingNotification"}, {"New Order", "plainNotification"},
            {"Check In", "floatingNotification"}, {"Check Out", "plainNotification"}};
    for (const QSize &size : {QSize(1083, 600), QSize(1280, 720), QSize(1600, 900)}) {
        for (const auto &[page, notice] : pages) {
            QTest::addRow("%s, %dx%d", page, size.width(), size.height()) << page << size << notice;
        }
    }
}

void TestNoticePlace::aNoticeCoversNoFieldOfTheForm()
{
    QFETCH(QString, page);
    QFETCH(QSize, window);
    QFETCH(QString, notice);

    StandaloneWindow &program = *program_;
    program.window()->resize(window);
    QTRY_COMPARE(program.window()->size(), window);
    FormPage *form = page == QLatin1String("New Order") ? noticeplace::newOrder(program)
        : page == QLatin1String("Check In")             ? noticeplace::checkIn(program)
        : page == QLatin1String("Check Out")            ? noticeplace::checkOut(program)
                                                        : noticeplace::updateParking(program);
    QVERIFY(form);
    // (The offscreen platform leaves no window active once a list picked from has closed.)
    program.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window()));

    // Enter in "Paid", brought into view and focused with a click as the clerk does.
    FormField *paid = pagekit::field<FormField>(form, QStringLiteral("Paid"));
    QVERIFY(paid);
    QLineEdit *input = paid->findChild<QLineEdit *>();
    QVERIFY(input);
    for (QWidget *w = paid->parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            scroll->ensureWidgetVisible(paid);
    }
    QTest::mouseClick(input, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), input);
    // (The notice of the row before has gone.)
    QTRY_COMPARE_WITH_TIMEOUT(Notifications::visibleCount(), 0, 2 * Notifications::durationMs);
    Notifications::clearHistory();
    pagekit::keys(program.window(), "Enter");
    QTRY_COMPARE(Notifications::history().size(), 1);
    // The check-in's success alert, closed as the clerk does: its notice stays over the page.
    QTRY_VERIFY(page != QLatin1String("Check In") || !AlertSeam::openAlerts().isEmpty());
    for (Alert *alert : AlertSeam::openAlerts())
        alert->close();
    program.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window()));
    QPointer<QWidget> shown;
    QTRY_VERIFY((shown = program.window()->findChild<QWidget *>(notice)) && shown->isVisible());

    // Wherever the focus goes while the notice shows, it covers no field and not Save.
    for (const char *key : {"", "Backtab", "Backtab", "Backtab", "Tab", "Tab", "Tab"}) {
        pagekit::keys(program.window(), QString::fromLatin1(key));
        QVERIFY2(shown, "the notice went before the focus had moved over the form");
        QTRY_VERIFY2(noticeplace::coveredBy(shown, form).isEmpty(),
            qPrintable(noticeplace::coveredBy(shown, form).join(QStringLiteral(", "))));
        QVERIFY(QRect(QPoint(), program.window()->size())
                    .contains(noticeplace::shownIn(shown, program.window())));
    }
}

QTEST_MAIN(TestNoticePlace)
#include "tst_noticeplace.moc"
