// The update and check-out tab sets of a booked room and their tabs against the test service:
// which booking they show, what each tab shows, and what "Update", "Submit" and the check-out
// send.
#include "bookingfixtures.h"
#include "bookingrecordfixtures.h"
#include "bookingtabfixtures.h"

#include "booking/bookingdetailsform.h"
#include "booking/bookinginfoform.h"
#include "booking/bookinginfoupdateprovider.h"
#include "booking/bookingpaymentstable.h"
#include "booking/bookingroomupdate/bookinginfopage.h"
#include "booking/bookingroomupdate/bookingnewpaymentpage.h"
#include "booking/checkout/bookingcheckoutpage.h"
#include "booking/checkout/bookinginfopage.h"
#include "booking/checkout/checkoutservicepage.h"
#include "booking/checkoutpage.h"
#include "booking/updatebookingroompage.h"
#include "ui/form.h"
#include "ui/formpage.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/loadfailure.h"
#include "ui/notifications.h"
#include "ui/pagetitlebar.h"
#include "ui/photoblock.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

using namespace bookingtest;
using namespace bookingrecordtest;
using namespace bookingtabtest;

namespace {



// Several fields of a page can share one label, as the room lines do, so the result keeps them in
// the order findChildren returns them and callers pick one by index: at(0) is the first line's
// field, at(1) the second line's. With no match the list is empty, and at() on it stops the test.
QList<TextFromPage *> texts(QWidget *page, const QString &name)
{
    QList<TextFromPage *> out;
    for (TextFromPage *f : page->findChildren<TextFromPage *>()) {
        // The label has to match exactly, case included: the header tab uses "Check In" while the
        // room lines use "Check in".
        if (f->name() == name)
            out.append(f);
    }
    return out;
}

// Selects the tab with this title and returns the page then shown. The result is null when no page
// is shown, as during a load or after a failed one, or when the page is of another type. An
// unknown title selects nothing, so the page already open is returned if its type fits; titles
// must be spelt as in tabSetsOpenOnTheirTab_data.
template <class Page> Page *openTab(BookingTabSet &set, const QString &title)
{
    // Selecting the tab that is already current changes nothing in a QTabBar, so asking for the
    // open tab gives back the same page with whatever was typed into it.
    for (int i = 0; i < set.tabBar()->count(); ++i) {
        if (set.tabBar()->tabText(i) == title)
            set.tabBar()->setCurrentIndex(i);
    }
    return qobject_cast<Page *>(set.currentPage());
}

// The four sends of the tab sets: the tab each is made on and where it goes.
struct TabSend {
    bool checkout; // made on the check-out tab set
    QString tab;
    QString path;
};

// The text is one of the values of the "send" test column. Anything that is not one of the first
// three is taken as the check-out, so a misspelt send would run as one. The new payment and the
// check-out post to the same path; only the tab set and the tab tell them apart.
TabSend tabSendOf(const QString &send)
{
    if (send == QLatin1String("header update"))
        return {false, QStringLiteral("Booking Info"), bookingPath(9)};
    if (send == QLatin1String("room lines"))
        return {false, QStringLiteral("Booking Detail Info"),
            QStringLiteral("/api/booking-detail/update/9")};
    if (send == QLatin1String("new payment"))
        return {false, QStringLiteral("New Payment"), paymentPath};
    return {true, QStringLiteral("Checkout"), paymentPath};
}

std::unique_ptr<BookingTabSet> openTabSet(bool checkout, qint64 id)
{
    // The two branches create different classes, and the conditional operator needs one common
    // type, hence the cast on the first. The caller owns the set, and resetting the pointer is how
    // the tests leave a booking.
    return std::unique_ptr<BookingTabSet>(checkout ? static_cast<BookingTabSet *>(new CheckoutPage(id))
                                                   : new UpdateBookingRoomPage(id));
}

// Opens the tab of `send` on booking 9's `set`, changes what a user would there and presses its
// button: the guest's name, the first line's persons (2 to 3), a payment of 700, a check-out
// paying 8500.
FormPage *startSend(BookingTabSet &set, const QString &send)
{
    // The set must have finished loading its booking before this is called, otherwise no page is
    // shown and the result is null. Null also comes back when the tab is still loading after
    // qWaitFor's default five seconds, which is why callers check the result before they wait for
    // a request.
    auto *form = openTab<FormPage>(set, tabSendOf(send).tab);
    if (!form || !QTest::qWaitFor([form] { return !form->isLoading(); }))
        return nullptr;
    // The values typed here are the ones storedAfter() writes into the record, so the two must be
    // changed together.
    if (send == QLatin1String("header update"))
        type(text(form, "Name"), "Asha Begum");
    else if (send == QLatin1String("room lines"))
        type(texts(form, "Person").at(0), "3");
    else if (send == QLatin1String("new payment"))
        type(text(form, "Paid"), "700");
    else
        type(text(form, "Paid"), "8500");
    // Pressing only starts the send. The page is returned without waiting for the request or its
    // answer, so that a test can act in between.
    press(form);
    return form;
}

// Booking 9 as the service holds it once `send` went through.
Json storedAfter(const QString &send)
{
    // The base is wholeBooking(9), whose guest name is not the "Guest 9" that serveBooking serves
    // by default. A reload with this record can therefore change the name on the header tab even
    // when the send did not touch it. For a check-out the record comes back unchanged.
    Json stored = wholeBooking(9);
    if (send == QLatin1String("header update"))
        stored["booking"]["name"] = "Asha Begum";
    else if (send == QLatin1String("room lines"))
        stored["bookingDetails"][0]["person"] = 3;
    else if (send == QLatin1String("new payment"))
        stored["cashPayments"].push_back({{"date", "2024-03-09"}, {"paid", 700}});
    return stored;
}

// The reply of a send: its "message" for 200, its "errors" otherwise.
QByteArray sendReply(int status, const QString &words)
{
    // The words travel under a different key for each outcome because the tests expect a
    // notification with the "message" of a success and the "errors" of a refusal.
    return bytes(status == 200 ? Json {{"message", words.toStdString()}}
                               : Json {{"errors", words.toStdString()}});
}

// Booking 9 as the reload after `send` brings it: what the user saved, and a value the user did
// not touch that changed on the service meanwhile (the phone; the second line's names).
Json reloadedAfter(const QString &send)
{
    // The second change lies on the same tab as the first, in a field startSend() does not type
    // into. Seeing it on the page proves that the reloaded record is shown and not just the text
    // the user had typed.
    Json reloaded = storedAfter(send);
    if (send == QLatin1String("header update"))
        reloaded["booking"]["phone"] = "01799999999";
    else
        reloaded["bookingDetails"][1]["name"] = "Karim Uddin";
    return reloaded;
}

// The two fields of the tab of `send` that reloadedAfter(send) changes: the one the user saved,
// then the one changed on the service. Their labels, which of the fields of that label, their
// names on the wire and their texts in reloadedAfter(send).
struct ReloadedField {
    const char *label;
    // Position in the list texts() returns for the label. For the room lines it is also the line's
    // index on the wire: "Names" with index 1 is sent as name[1].
    int index;
    const char *wire;
    // The text on the page and in the request, even where the record holds a number: a person
    // stored as the number 3 is compared as "3".
    const char *reloaded;
};

// Any send other than the header update is treated as the room lines, as in reloadedAfter(). The
// texts repeat the values set there and in storedAfter(), so a change in one place must be made in
// the others.
QList<ReloadedField> reloadedFields(const QString &send)
{
    if (send == QLatin1String("header update"))
        return {{"Name", 0, "name", "Asha Begum"}, {"Phone", 0, "phone", "01799999999"}};
    return {{"Person", 0, "person[0]", "3"}, {"Names", 1, "name[1]", "Karim Uddin"}};
}

// What `page`, the tab of `send`, shows in those fields.
QStringList reloadedFieldsShown(QWidget *page, const QString &send)
{
    // The result has the order of reloadedFields(), so it can be compared as a whole with a list
    // built from the expected texts.
    QStringList shown;
    for (const ReloadedField &f : reloadedFields(send))
        shown.append(texts(page, f.label).at(f.index)->text());
    return shown;
}

// Scripts the failure `failure` of booking `id`'s `load`: the service's HTML error page, no reply,
// or a good answer cut off ten bytes before its end.
void failCheckOutLoad(TestService &service, const QString &load, qint64 id, const QString &failure)
{
    // Replaces the good answer scripted for this load, so it has to run after serveBooking() and
    // before the tab that asks for the load is opened.
    const QString path = checkOutLoadPath(load, id);
    // The last branch takes every other name, "cut-off JSON" among them. It answers with status
    // 200 and a body that no longer parses, so a page that looked only at the status would take it
    // for a success.
    if (failure == QLatin1String("500 page"))
        service.replyNotJson("GET", path, 500);
    else if (failure == QLatin1String("no reply"))
        service.drop("GET", path);
    else
        service.reply("GET", path, 200, checkOutLoadBody(load, id).chopped(10));
}

// What the check-out tab `page` shows of its load: the services' charges or the three figures;
// "(not shown)" when the table or the figures are not there at all.
QStringList shownCheckOutData(QWidget *page)
{
    const QStringList none {QStringLiteral("(not shown)")};
    // isVisibleTo(page) tells whether the table would show if the page did, which works although
    // the tests using this never show the window. A visible table without rows gives an empty
    // list, so an empty answer stays distinct from "(not shown)".
    if (auto *services = qobject_cast<checkout::CheckoutServicePage *>(page))
        return services->table()->isVisibleTo(page) ? columnTexts(services->table(), 2) : none;
    QStringList figures;
    // A hidden figure is left out. If only some of the three were hidden the list would be shorter
    // than the full set and yet not "(not shown)", so it would match neither expectation of the
    // callers.
    for (const char *label : {"Total Bill", "Total Paid", "Due"}) {
        TextFromPage *figure = text(page, label);
        if (figure->isVisibleTo(page))
            figures.append(figure->text());
    }
    return figures.isEmpty() ? none : figures;
}

// The line that stands in place of what the check-out tab `page` could not load.
LoadFailure *checkOutLoadFailure(QWidget *page)
{
    // The page has to be one of the two check-out tabs that load something of their own, because
    // the second cast is used without a check for null.
    if (auto *services = qobject_cast<checkout::CheckoutServicePage *>(page))
        return services->loadFailure();
    return qobject_cast<checkout::BookingCheckOutPage *>(page)->dueFailure();
}

} // namespace

// Every test makes its own DeskKit and scripts the service before it opens a tab set, then acts
// through the widgets and checks both the page and the recorded requests. Qt Test runs the slots
// in the order declared here, and a slot ending in _data supplies the rows of the test it is named
// after. Providers come from Registry::instance(), which the pages and the test share.
class TestBookingTabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first test.
    void initTestCase() { setUpDesk(); }

    void tabSetsOpenOnTheirTab_data();
    void tabSetsOpenOnTheirTab();
    void aLaterBookingNeverShowsTheEarlier();
    void aLateReplyForALeftBookingChangesNothing_data();
    void aLateReplyForALeftBookingChangesNothing();
    void aFailedLoadSaysSo();
    void backArrowReturnsToTheBoard();

    void infoTabShowsTheHeader();
    void infoUpdateSendsOnceAndReloads();
    void infoUpdateStopsOnEmptyFields();
    void infoPhotoSheetOfTheCheckOutCopy();

    void roomLinesUpdate();
    void paymentsTable();

    void newPaymentOnTheWire();
    void newPaymentWaitsForTheBankLists();
    void newPaymentByCashWhileTheBankListsFail();

    void checkOutNeedsPaid();
    void checkOutOutcomes_data();
    void checkOutOutcomes();
    void checkOutFiguresAreThisBookings();
    void checkOutWithAnotherBookingOpen_data();
    void checkOutWithAnotherBookingOpen();
    void outcomesAfterATabSwitch_data();
    void outcomesAfterATabSwitch();
    void outcomesAfterLeavingTheBooking_data();
    void outcomesAfterLeavingTheBooking();
    void aReloadShowsInUntouchedFields();
    void aSaveIsNotUndoneWhileItsReloadRuns_data();
    void aSaveIsNotUndoneWhileItsReloadRuns();
    void aChangedFieldShowsWhatTheReloadBrought_data();
    void aChangedFieldShowsWhatTheReloadBrought();
    void servicesTab();
    void aFailedCheckOutLoadSaysSo_data();
    void aFailedCheckOutLoadSaysSo();
};

void TestBookingTabs::tabSetsOpenOnTheirTab_data()
{
    QTest::addColumn<bool>("checkout");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("shown");

    // The check-out set opens on its last tab and the update set on its first. The lists fix the
    // order of the tabs as well as their titles, since other tests select tabs by number.
    QTest::newRow("check-out") << true
                               << QStringList {"Booking Info", "Booking Detail Info", "Payments",
                                      "Service", "Checkout"}
                               << "Checkout";
    QTest::newRow("update") << false
                            << QStringList {"Booking Info", "Booking Detail Info", "Payments",
                                   "New Payment"}
                            << "Booking Info";
}

void TestBookingTabs::tabSetsOpenOnTheirTab()
{
    QFETCH(bool, checkout);
    QFETCH(QStringList, tabs);
    QFETCH(QString, shown);
    DeskKit kit;
    serveBooking(*kit.service, 9);
    std::unique_ptr<BookingTabSet> set(checkout ? static_cast<BookingTabSet *>(new CheckoutPage(9))
                                                : new UpdateBookingRoomPage(9));
    // The load is asynchronous, so right after construction the set must still be loading. This
    // has to be checked before anything runs the event loop, as the next line does.
    QVERIFY(set->isLoading());
    QTRY_VERIFY(set->currentPage());
    QStringList titles;
    for (int i = 0; i < set->tabBar()->count(); ++i)
        titles.append(set->tabBar()->tabText(i));
    // The titles are read only after the first page has come up, and compared as one list, so a
    // missing, extra or moved tab fails here.
    QCOMPARE(titles, tabs);
    QCOMPARE(set->tabBar()->tabText(set->tabBar()->currentIndex()), shown);
    if (checkout)
        QVERIFY(qobject_cast<checkout::BookingCheckOutPage *>(set->currentPage()));
    else
        QVERIFY(qobject_cast<bookingroomupdate::BookingInfoPage *>(set->currentPage()));
    // Each tab page lives while it is shown.
    QPointer<QWidget> first = set->currentPage();
    // Index 2 is "Payments" in both sets, so the same step leaves the opening tab of either.
    set->tabBar()->setCurrentIndex(2);
    // The QPointer turns null when the page is destroyed. No event loop runs between the switch
    // and this check, so the old page must be gone by the time setCurrentIndex returns; a deletion
    // put off with deleteLater would fail here.
    QVERIFY(!first);
    QVERIFY(set->currentPage());
}

void TestBookingTabs::aLaterBookingNeverShowsTheEarlier()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    {
        // The inner block destroys this set before booking 10 is opened, but the provider outlives
        // it and may still hold booking 9's record. That leftover is what the second set must not
        // show.
        UpdateBookingRoomPage a(9);
        QTRY_VERIFY(a.currentPage());
        QCOMPARE(text(a.currentPage(), "Name")->text(), QStringLiteral("Guest 9"));
    }
    serveBooking(*kit.service, 10);
    // Overrides the booking answer serveBooking just scripted and holds it back, which keeps
    // booking 10 in its loading state for as long as the checks below need. The name is set so
    // that the two bookings can be told apart.
    kit.service->reply("GET", bookingPath(10), 200, bytes([] {
        Json b = wholeBooking(10);
        b["booking"]["name"] = "Guest 10";
        return b;
    }()),
        ReplyOptions {.held = true});
    UpdateBookingRoomPage b(10);
    // The request must have reached the service before the checks, otherwise they would look at a
    // set that has not asked for its booking yet.
    QVERIFY(kit.service->waitForRequests("GET", bookingPath(10), 1));
    settle(*kit.service);
    // Booking 9's record went when booking 10's was asked for; nothing of it shows.
    QVERIFY(!Registry::instance().get<BookinginfoUpdateProvider>()->recordFor(9));
    QVERIFY(b.isLoading());
    QVERIFY(!b.currentPage());
    // The tab bar stays in the header above the spinner.
    QVERIFY(b.tabBar()->isVisibleTo(&b));
    // The position checks need a real layout and isVisible() needs a shown window, so the set is
    // given a size, shown and waited for until it is exposed.
    b.resize(800, 600);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    const auto *spinner = b.findChild<Spinner *>();
    QVERIFY(spinner && spinner->isVisible() && b.tabBar()->isVisible());
    // Both points are mapped to the set's coordinates: the lower edge of the tab bar may touch the
    // upper edge of the spinner but not reach below it.
    QVERIFY(b.tabBar()->mapTo(&b, QPoint(0, b.tabBar()->height())).y()
        <= spinner->mapTo(&b, QPoint()).y());
    // Only now does booking 10's answer go out. The same set then builds its page from that
    // answer.
    kit.service->release();
    QTRY_VERIFY(b.currentPage());
    QCOMPARE(text(b.currentPage(), "Name")->text(), QStringLiteral("Guest 10"));
}

void TestBookingTabs::aLateReplyForALeftBookingChangesNothing_data()
{
    QTest::addColumn<bool>("afterUpdate");

    // The first row leaves the booking during its first load, the second during the reload that
    // follows a successful update.
    QTest::newRow("its load") << false;
    QTest::newRow("its reload after an update") << true;
}

void TestBookingTabs::aLateReplyForALeftBookingChangesNothing()
{
    QFETCH(bool, afterUpdate);
    DeskKit kit;
    serveBooking(*kit.service, 9);
    serveBooking(*kit.service, 10);
    kit.service->reply("POST", bookingPath(9), 200, R"({"message":"Booking Updated"})");
    // Called at a different moment in each row. Before the set opens it holds the first load;
    // after the page is up it holds only the reload, because the first load was already answered.
    const auto holdBooking9 = [&kit] {
        kit.service->reply("GET", bookingPath(9), 200, bytes(wholeBooking(9)),
            ReplyOptions {.held = true});
    };
    {
        // A is left while its reply is held back.
        if (!afterUpdate)
            holdBooking9();
        UpdateBookingRoomPage a(9);
        if (afterUpdate) {
            // The update can only be sent from a loaded page, so the first load has to finish
            // before the hold is scripted.
            QTRY_VERIFY(a.currentPage());
            holdBooking9();
            // Sends the update without going through the button. The POST is answered at once, and
            // its success triggers the reload that is now held.
            qobject_cast<BookingInfoForm *>(a.currentPage())->validationchack();
        }
        // With an update the first load is request 1 and the held reload is request 2; without one
        // the held load is request 1. Leaving the block then destroys the set while that request
        // is still open.
        QVERIFY(kit.service->waitForRequests("GET", bookingPath(9), afterUpdate ? 2 : 1));
    }
    // B is answered and typed into.
    UpdateBookingRoomPage b(10);
    QTRY_VERIFY(b.currentPage());
    // The QPointer shows later whether this very page survived, which a comparison of the page's
    // contents alone could not prove.
    QPointer<QWidget> shown = b.currentPage();
    // The typed text exists only in the widget. If the late answer rebuilt or refilled the page,
    // it would be lost.
    type(text(shown, "Name"), "Typed for 10");

    // A is released: B still shows, with what was typed.
    auto *holder = Registry::instance().get<BookinginfoUpdateProvider>();
    // The spy is set up before the release so that the signal the late answer causes cannot be
    // missed.
    QSignalSpy handled(holder, &ChangeNotifier::changed);
    // The returned count makes sure that exactly one answer was being held, so the test cannot
    // pass because nothing was released.
    QCOMPARE(kit.service->release("GET", bookingPath(9)), 1);
    // The provider's signal marks the point where the answer has been dealt with. Without this
    // wait the checks below could pass simply because they ran too early.
    QTRY_VERIFY(!handled.isEmpty());
    // Gives work that was queued by the signal a chance to run before the page is examined.
    QCoreApplication::processEvents();
    QVERIFY(shown);
    QCOMPARE(b.currentPage(), shown.data());
    QVERIFY(!b.loadFailure()->label()->isVisibleTo(&b));
    QCOMPARE(text(shown, "Name")->text(), QStringLiteral("Typed for 10"));
    // The provider must still hold booking 10's record: the late one neither replaced nor cleared
    // it.
    QVERIFY(holder->recordFor(10));
}

void TestBookingTabs::aFailedLoadSaysSo()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    {
        // Booking 9 is loaded in full first, so a record exists that a failed load of booking 10
        // could wrongly fall back to.
        CheckoutPage a(9);
        QTRY_VERIFY(a.currentPage());
    }
    serveBooking(*kit.service, 10);
    // Only the booking itself fails; what serveBooking scripted besides it for booking 10 stays
    // available.
    kit.service->reply("GET", bookingPath(10), 404, R"({"message":"Not Found"})");
    CheckoutPage b(10);
    // The end of loading is awaited first, since the page is also missing while the spinner shows
    // and the next check alone would prove nothing.
    QTRY_VERIFY(!b.isLoading());
    QVERIFY(!b.currentPage());
    QVERIFY(b.loadFailure()->label()->isVisibleTo(&b));
    QCOMPARE(b.loadFailure()->label()->text(), QStringLiteral("Booking could not be loaded"));
    QVERIFY(b.tabBar()->isVisibleTo(&b));
    // No tab of it can be opened either.
    b.tabBar()->setCurrentIndex(0);
    // Index 0 is "Booking Info", not the tab a check-out set opens on. Switching tabs must not
    // build a page without a record.
    QVERIFY(!b.currentPage());
}

void TestBookingTabs::backArrowReturnsToTheBoard()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    auto *pageSlots = Registry::instance().get<PagecontrollerProvider>();
    // The board is entered before the check-out page so that there is a place to go back to. The
    // second entry carries the booking's id as text.
    pageSlots->secoundscreenchange({QStringLiteral("SingleRoomBooking"), {}});
    pageSlots->secoundscreenchange({QStringLiteral("CheckoutPage"), QStringLiteral("9")});
    CheckoutPage set(9);
    // The click comes straight after construction, before the booking has been answered, so the
    // back arrow has to work without a loaded booking.
    set.titleBar()->backButton()->click();
    QCOMPARE(innerPage().name, QStringLiteral("SingleRoomBooking"));
}

void TestBookingTabs::infoTabShowsTheHeader()
{
    DeskKit kit;
    Json booking = wholeBooking(9);
    // The three changes cover values that are not the expected text: a null room and a null
    // check-out time must show as empty fields, and the number 12 as the text "12".
    booking["booking"]["room"] = nullptr;
    booking["booking"]["address"] = 12;
    booking["booking"]["checkout_time"] = nullptr;
    serveBooking(*kit.service, 9, booking);
    CheckoutPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *info = openTab<checkout::BookingInfoPage>(set, "Booking Info");
    QVERIFY(info);

    // Dates show as day-month-year without leading zeros, so 5-3-2024 is the fifth of March. The
    // sub total equals rent plus VAT, 1500 + 225 = 1725, and is expected with a decimal, "1725.0",
    // while the other amounts here have none.
    const QList<std::pair<const char *, const char *>> shown {{"Name", "Asha Rahman"},
        {"Address", "12"}, {"NId Number", "1990123456"}, {"Check In", "5-3-2024"},
        {"Check In Time", "12:00 PM"}, {"Check out", "8-3-2024"}, {"Check Out Time", ""},
        {"Total Room", ""}, {"Adult", "2"}, {"Rent", "1500"}, {"VAt Amount", "225"},
        {"Sub Total", "1725.0"}, {"Total", "1700"}};
    for (const auto &[label, value] : shown)
        QCOMPARE(text(info, label)->text(), QString::fromLatin1(value));
    // The check-out copy sends nothing.
    QVERIFY(!info->saveButton());
    // The dates come from the picker only.
    QVERIFY(text(info, "Check In")->lineEdit()->isReadOnly());
}

void TestBookingTabs::infoUpdateSendsOnceAndReloads()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    // The held answer keeps the update under way, which is what lets the second attempt below meet
    // a form that is still busy.
    kit.service->reply("POST", bookingPath(9), 200, R"({"message":"Booking Updated"})",
        ReplyOptions {.held = true});
    QTemporaryDir dir;
    // The answer to the file dialog is set before the button is clicked, because the click is what
    // asks for a file.
    FileDialogSeam::setNextFiles({writeFile(dir, "nid.png", "png")});
    UpdateBookingRoomPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *info = qobject_cast<bookingroomupdate::BookingInfoPage *>(set.currentPage());
    QVERIFY(info);
    info->photoBlock()->chooseButton()->click();
    QTRY_COMPARE(info->photoBlock()->text(), QStringLiteral("nid.png"));

    // The date picker's answer has to be in place before the tap on the field that opens it.
    DatePicker::setNextAnswer(QDate(2025, 1, 1));
    tap(text(info, "Check out"));
    QTRY_COMPARE(text(info, "Check out")->text(), QStringLiteral("1-1-2025"));
    info->saveButton()->button()->click();
    // The second attempt only tests the guard against double sending if the first one is already
    // under way.
    QTRY_VERIFY(info->saveButton()->isBusy());
    // Calls the send directly, so the form itself has to refuse a second update; a disabled button
    // would not be enough.
    info->validationchack();
    QVERIFY(kit.service->waitForRequests("POST", bookingPath(9), 1));
    settle(*kit.service);
    // The count is taken after settle, so a second request that was slower to arrive would still
    // be noticed.
    QCOMPARE(kit.service->requests("POST", bookingPath(9)).size(), 1);

    const RecordedRequest r = kit.service->requests("POST", bookingPath(9)).first();
    // The dates go out as the fields show them, the untouched check-in as well as the picked
    // check-out. Only the first three fields are compared; the others do not matter here.
    QCOMPARE(sentFields(r).mid(0, 3),
        (QStringList {"check_in=5-3-2024", "check_out=1-1-2025", "name=Guest 9"}));
    // The picked photo travels as the last part of the request, named nid, with its file name.
    QCOMPARE(partLayout(r).last(), QStringLiteral("nid=nid.png"));
    // The check-in time is not among the fields sent at all, not even as an empty one.
    QVERIFY(!fieldNames(r).contains("checkin_time"));

    // The service stores the new check-out, and the reload brings it.
    Json stored = wholeBooking(9);
    // wholeBooking(9) has a different guest name from the one served at the start, so name and
    // invoice are set to the values this booking already had.
    stored["booking"]["name"] = "Guest 9";
    stored["booking"]["invoice"] = "INV-9";
    stored["booking"]["check_out"] = "2025-01-01T11:00:00.000000Z";
    // Scripted before the held update is released, because its success asks for the booking again
    // at once and must get the new record.
    kit.service->reply("GET", bookingPath(9), 200, bytes(stored));
    kit.service->release();
    // Reloaded, the photo dropped, the button back.
    QVERIFY(kit.service->waitForRequests("GET", bookingPath(9), 2));
    // The photo belongs to the update that was sent. If it stayed, the next update would upload it
    // again.
    QTRY_COMPARE(info->photoBlock()->text(), QString());
    QTRY_VERIFY(!info->saveButton()->isBusy());
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Booking Updated"});
    // The new date now comes from the reloaded timestamp, 2025-01-01T11:00 in UTC, and has the
    // same short form as the picked one.
    QCOMPARE(text(info, "Check out")->text(), QStringLiteral("1-1-2025"));
}

void TestBookingTabs::infoUpdateStopsOnEmptyFields()
{
    DeskKit kit;
    Json booking = wholeBooking(9);
    booking["booking"]["room"] = nullptr; // starts empty: never sent back as "null"
    serveBooking(*kit.service, 9, booking);
    UpdateBookingRoomPage set(9);
    QTRY_VERIFY(set.currentPage());
    QWidget *info = set.currentPage();
    // Three fields are empty by now, two cleared here and the room empty from the start, and each
    // is treated differently by the check below.
    type(text(info, "Children"), "");
    type(text(info, "Check Out Time"), "");
    qobject_cast<BookingInfoForm *>(info)->validationchack();
    // "Children" is expected with an empty message and "Total Room" with a text, while the
    // check-out time must carry no message at all: it may be left empty.
    QCOMPARE(text(info, "Children")->errorText(), QString());
    QCOMPARE(text(info, "Total Room")->errorText(), QStringLiteral("Enter Your total room"));
    QVERIFY(!text(info, "Check Out Time")->errorText());
    settle(*kit.service);
    // One field that fails the check is enough to keep the whole update from being sent.
    QCOMPARE(kit.service->requests("POST", bookingPath(9)).size(), 0);
}

void TestBookingTabs::infoPhotoSheetOfTheCheckOutCopy()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    QTemporaryDir dir;
    CheckoutPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *info = openTab<checkout::BookingInfoPage>(set, "Booking Info");
    // In the check-out copy the button first opens a sheet with a choice of camera or gallery,
    // whereas the update copy goes straight to the file dialog.
    info->photoBlock()->chooseButton()->click();
    QVERIFY(info->sheet());
    // The camera choice must not ask for a file, which the empty list of dialog requests shows.
    info->cameraButton()->click();
    QVERIFY(FileDialogSeam::requests().isEmpty());
    // Set only now, after the camera check, so the prepared file is taken by the gallery button.
    FileDialogSeam::setNextFiles({writeFile(dir, "guest.jpg", "jpg")});
    info->galleryButton()->click();
    QTRY_COMPARE(info->photoBlock()->text(), QStringLiteral("guest.jpg"));
    // The sheet stays open after a pick, so the user can choose again.
    QVERIFY(info->sheet());

    // The pick shows in the update copy too, until a tab set opens again.
    auto *holder = Registry::instance().get<BookinginfoUpdateProvider>();
    // The photo is held by the shared provider and not by the page, which is how both copies of
    // the tab come to show it.
    QVERIFY(holder->photo());
    UpdateBookingRoomPage again(9);
    // Checked with no event loop in between: constructing a tab set clears the photo left by an
    // earlier one, so one booking's picture is not carried into another's update.
    QVERIFY(!holder->photo());
}

void TestBookingTabs::roomLinesUpdate()
{
    DeskKit kit;
    Json booking = wholeBooking(9);
    // The second line starts without a number of persons. It must show as empty and hold back the
    // update until it is filled in.
    booking["bookingDetails"][1]["person"] = nullptr;
    serveBooking(*kit.service, 9, booking);
    kit.service->reply("POST", "/api/booking-detail/update/9", 200, R"({"message":"Updated"})");
    UpdateBookingRoomPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *lines = openTab<BookingDetailsForm>(set, "Booking Detail Info");
    QVERIFY(lines);
    QCOMPARE(texts(lines, "Room").size(), 2);
    // The room lines write dates as year-month-day without leading zeros, unlike the header tab,
    // which puts the day first.
    QCOMPARE(texts(lines, "Check in").at(0)->text(), QStringLiteral("2024-3-5"));
    QCOMPARE(texts(lines, "Person").at(1)->text(), QString());

    // An empty field stops the update with its message.
    lines->saveButton()->button()->click();
    // The message appears on the line that lacks the value, here the second, and is there as soon
    // as the click returns.
    QCOMPARE(texts(lines, "Person").at(1)->errorText(), QStringLiteral("Enter Your person"));
    // Fills the first gap and opens another, so the second attempt is stopped by a different field
    // on a different line.
    type(texts(lines, "Person").at(1), "3");
    type(texts(lines, "Names").at(0), "");
    lines->saveButton()->button()->click();
    QCOMPARE(texts(lines, "Names").at(0)->errorText(), QStringLiteral("Enter Your names"));
    settle(*kit.service);
    // Neither of the two stopped attempts may have reached the service.
    QCOMPARE(kit.service->requests("POST", "/api/booking-detail/update/9").size(), 0);

    type(texts(lines, "Names").at(0), "Asha");
    // The service stores the lines as sent, and each reload brings them.
    Json stored = booking;
    // The person is stored as a number although the form sends it as text; the second send below
    // shows that the reloaded number goes out as "3" again.
    stored["bookingDetails"][1]["person"] = 3;
    stored["bookingDetails"][0]["name"] = "Asha";
    // Scripted before the first press, since every accepted update asks for the booking again.
    kit.service->reply("GET", bookingPath(9), 200, bytes(stored));
    // The counter doubles as the total number of requests expected so far: one after the first
    // press, two after the second.
    for (int press = 1; press <= 2; ++press) {
        lines->saveButton()->button()->click();
        QVERIFY(kit.service->waitForRequests("POST", "/api/booking-detail/update/9", press));
        // Waits until the save is over before the next press, because a form that is still saving
        // does not send again.
        QTRY_VERIFY(!lines->isSaving());
    }
    // Each success reloads the booking; the second press sends the lines as reloaded.
    QCOMPARE(sentFields(kit.service->requests("POST", "/api/booking-detail/update/9").last()),
        (QStringList {"_method=put", "room_id[0]=7", "room_id[1]=8", "person[0]=2", "person[1]=3",
            "name[0]=Asha", "name[1]=Karim Rahman", "check_in[0]=2024-3-5", "check_in[1]=2024-3-6",
            "check_out[0]=2024-3-8", "check_out[1]=2024-3-7"}));

    // The check-out copy shows the same lines and sends nothing.
    CheckoutPage checkoutSet(9);
    // The check-out set opens on its own tab, so the lines tab can be selected only once the
    // booking has loaded and a page is up.
    QTRY_VERIFY(checkoutSet.currentPage());
    auto *shown = openTab<BookingDetailsForm>(checkoutSet, "Booking Detail Info");
    QCOMPARE(texts(shown, "Room").size(), 2);
    QVERIFY(!shown->saveButton());
}

void TestBookingTabs::paymentsTable()
{
    DeskKit kit;
    Json booking = wholeBooking(9);
    // The three changes test the "Number" and "Amount" columns: a missing number shows as empty, a
    // number on a bank payment is shown too, and a missing amount is empty and not 0.
    booking["mobilePayments"][0]["mobile_number"] = nullptr;
    booking["bankPayments"][0]["mobile_number"] = "0199";
    booking["cashPayments"][0]["paid"] = nullptr;
    serveBooking(*kit.service, 9, booking);
    // Both tab sets use the same table class, so the same expectations are run for each; only the
    // striping differs.
    for (bool update : {true, false}) {
        std::unique_ptr<BookingTabSet> set(update ? static_cast<BookingTabSet *>(new UpdateBookingRoomPage(9))
                                                  : new CheckoutPage(9));
        QTRY_VERIFY(set->currentPage());
        auto *payments = openTab<BookingPaymentsTable>(*set, "Payments");
        QVERIFY(payments);
        DataTable *table = payments->table();
        QCOMPARE(headerTexts(table), (QStringList {"Date", "Method", "Bank", "Number", "Amount"}));
        // The dates are shown as the service sends them, so the bank payment keeps its time of day
        // while the others have a date only.
        QCOMPARE(columnTexts(table, 0),
            (QStringList {"2024-03-05 10:00:00", "2024-03-06", "2024-03-07"}));
        QCOMPARE(columnTexts(table, 1), (QStringList {"Bank", "Cash", "MFS"}));
        QCOMPARE(columnTexts(table, 2), (QStringList {"City Bank", "", ""}));
        QCOMPARE(columnTexts(table, 3), (QStringList {"0199", "", ""}));
        QCOMPARE(columnTexts(table, 4), (QStringList {"3000", "", "1500"}));
        // Rows are striped in the update set and plain in the check-out set.
        QCOMPARE(table->tableModel()->isStriped(), update);
    }
}

void TestBookingTabs::newPaymentOnTheWire()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    kit.service->reply("POST", paymentPath, 200, R"({"message":"Payment Successfully"})");
    UpdateBookingRoomPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *form = openTab<bookingroomupdate::BookingNewPaymentPage>(set, "New Payment");
    QVERIFY(form);
    // The form loads the bank lists before it can be used, so its fields and button are left alone
    // until that has finished.
    QTRY_VERIFY(!form->isLoading());

    // Untouched: nothing preselected, the empty "Paid" as "".
    form->saveButton()->button()->click();
    QVERIFY(kit.service->waitForRequests("POST", paymentPath, 1));
    Json sent = sentJson(*kit.service, paymentPath);
    // Unlike the check-out tab, this form sends even when nothing was filled in. A choice never
    // made goes as null, while the empty text field goes as an empty string.
    QVERIFY(sent["payment_method"] == Json(nullptr));
    QVERIFY(sent["paid"] == Json(""));
    QVERIFY(sent["bank"] == Json(nullptr));
    QVERIFY(sent["invoice"] == Json("INV-9"));
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Payment Successfully"});
    // The second payment can be sent only after the first has finished saving, so the notification
    // alone is not enough to wait for.
    QTRY_VERIFY(!form->isSaving());

    // A bank picked under "Bank" still travels after "Cash".
    QVERIFY(pick(choice(form, "Payment Method"), "Bank"));
    QVERIFY(pick(choice(form, "Bank List"), "Lake Bank"));
    QVERIFY(pick(choice(form, "Payment Method"), "Cash"));
    type(text(form, "Paid"), "700");
    form->saveButton()->button()->click();
    QVERIFY(kit.service->waitForRequests("POST", paymentPath, 2));
    sent = sentJson(*kit.service, paymentPath);
    QVERIFY(sent["payment_method"] == Json("Cash"));
    // The account travels as its id in text form, "4", and not as the name shown in the menu.
    QVERIFY(sent["bank"] == Json("4"));
    QVERIFY(sent["paid"] == Json("700"));
}

void TestBookingTabs::newPaymentWaitsForTheBankLists()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    // One of the two lists is held back and will fail, while the other is answered normally.
    kit.service->reply("GET", "/api/mobile-banks", 500, R"({"message":"Server Error"})",
        ReplyOptions {.held = true});
    UpdateBookingRoomPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *form = openTab<bookingroomupdate::BookingNewPaymentPage>(set, "New Payment");
    QVERIFY(kit.service->waitForRequests("GET", "/api/mobile-banks", 1));
    // The list still outstanding keeps the whole form loading.
    QVERIFY(form->isLoading());
    kit.service->release();
    // A failed mobile-money list still ends the spinner.
    QTRY_VERIFY(!form->isLoading());
    QVERIFY(pick(choice(form, "Payment Method"), "Bank"));
    // The banks that did arrive can be picked although the other list failed.
    QCOMPARE(menuItems(choice(form, "Bank List")), (QStringList {"City Bank", "Lake Bank"}));
}

// A guest paying cash is recorded while the bank lists cannot be loaded; Bank and MFS say so,
// with "Reload", which brings the lists once the service has them again.
void TestBookingTabs::newPaymentByCashWhileTheBankListsFail()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    // Here the bank list fails and the payment itself is accepted, so whatever stops a payment
    // comes from the form.
    kit.service->reply("GET", "/api/banks", 500, R"({"message":"Server Error"})");
    kit.service->reply("POST", paymentPath, 200, R"({"message":"Payment Successfully"})");
    UpdateBookingRoomPage set(9);
    QTRY_VERIFY(set.currentPage());
    // The set has to be shown because the helper below uses isVisible(), which is true only when
    // every parent is on screen as well.
    set.show();
    auto *form = openTab<bookingroomupdate::BookingNewPaymentPage>(set, "New Payment");
    QVERIFY(form);
    QTRY_VERIFY(!form->isLoading());
    // A failed list must not replace the form with an error page, since a cash payment does not
    // need the list.
    QVERIFY(form->showsForm());

    // Looks the line up anew on every call and returns null when none is visible, so the tests can
    // ask both whether it is there and whether it has gone. It never keeps a pointer to a line
    // that may have been hidden or replaced since.
    const auto accountsLine = [form]() -> LoadFailure * {
        for (LoadFailure *line : form->form()->findChildren<LoadFailure *>()) {
            if (line->isVisible())
                return line;
        }
        return nullptr;
    };
    // The loop ends with "MFS" chosen, and that is the method in force when the blocked payment is
    // tried below.
    for (const char *method : {"Bank", "MFS"}) {
        QVERIFY(pick(choice(form, "Payment Method"), method));
        QTRY_VERIFY(accountsLine());
        QCOMPARE(accountsLine()->text(),
            QStringLiteral("The banks and mobile-money accounts could not be loaded."));
        QCOMPARE(accountsLine()->reloadButton()->text(), QStringLiteral("Reload"));
    }
    // Nothing goes out by an account nobody could pick.
    type(text(form, "Paid"), "700");
    form->saveButton()->button()->click();
    settle(*kit.service);
    // An amount was typed, so the missing account is what held the payment back.
    QCOMPARE(kit.service->requests("POST", paymentPath).size(), 0);

    QVERIFY(pick(choice(form, "Payment Method"), "Cash"));
    // Not waited for: the line must go as soon as the method no longer needs an account.
    QVERIFY(!accountsLine());
    form->saveButton()->button()->click();
    // This is the first payment to arrive, which confirms once more that the attempt under "MFS"
    // sent nothing. The amount typed before that attempt is still in the field and goes out with
    // it.
    QVERIFY(kit.service->waitForRequests("POST", paymentPath, 1));
    const Json sent = sentJson(*kit.service, paymentPath);
    QVERIFY(sent["payment_method"] == Json("Cash"));
    QVERIFY(sent["paid"] == Json("700"));
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: Payment Successfully"});

    // "Reload" brings the lists once the service has them.
    QTRY_VERIFY(!form->isSaving() && !form->isLoading());
    // The service recovers before the user returns to "Bank", but the form keeps saying that the
    // lists are missing until "Reload" is pressed.
    kit.service->reply("GET", "/api/banks", 200, R"([{"id":3,"name":"City Bank"}])");
    QVERIFY(pick(choice(form, "Payment Method"), "Bank"));
    QTRY_VERIFY(accountsLine());
    QTest::mouseClick(accountsLine()->reloadButton(), Qt::LeftButton);
    // Both conditions are needed: the line may also be gone while the reload is still running.
    QTRY_VERIFY(!form->isLoading() && !accountsLine());
    QTRY_COMPARE(menuItems(choice(form, "Bank List")), QStringList {"City Bank"});
}

void TestBookingTabs::checkOutNeedsPaid()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    CheckoutPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *form = qobject_cast<checkout::BookingCheckOutPage *>(set.currentPage());
    QTRY_VERIFY(!form->isLoading());
    // Pressed with "Paid" left empty; the message must be there when the click returns.
    form->saveButton()->button()->click();
    QCOMPARE(text(form, "Paid")->errorText(), QStringLiteral("Enter Your Paid"));
    settle(*kit.service);
    // The missing amount is caught on the page, so the service never sees a check-out without it.
    QCOMPARE(kit.service->requests("POST", paymentPath).size(), 0);
}

void TestBookingTabs::checkOutOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    // The total number of requests for booking 9's figures, with the one made when the tab opened
    // counted in: 1 means no further load, 2 means one more after the outcome.
    QTest::addColumn<int>("dueLoads");

    // After a success the figures are loaded again, 1 + 1 = 2. After a refusal nothing has
    // changed, so the first load remains the only one.
    QTest::newRow("accepted") << 200 << "plain: CheckOut Success" << 2;
    QTest::newRow("refused") << 422 << "plain: Checkout Not Success" << 1;
    QTest::newRow("refused, not JSON") << 500 << "plain: Checkout Not Success" << 1;
    // The guest may well be checked out: the notice says the outcome is not known, nothing says
    // the check-out failed, and the figures are asked for again, as after a success.
    QTest::newRow("no reply") << 0 << "plain: " + crud::noReplyText() << 2;
}

void TestBookingTabs::checkOutOutcomes()
{
    QFETCH(int, status);
    QFETCH(QString, shown);
    QFETCH(int, dueLoads);
    DeskKit kit;
    serveBooking(*kit.service, 9);
    // Status 0 stands for a connection dropped without an answer. The "whatever" in the other
    // replies must not turn up in a notification, since the check-out shows its own fixed texts.
    if (status == 0)
        kit.service->drop("POST", paymentPath);
    else if (status == 500)
        kit.service->replyNotJson("POST", paymentPath, status);
    else
        kit.service->reply("POST", paymentPath, status, R"({"message":"whatever"})");
    CheckoutPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *form = qobject_cast<checkout::BookingCheckOutPage *>(set.currentPage());
    // The figures come with a load of their own, so they are waited for before the typing below
    // overwrites one of them.
    QTRY_COMPARE(text(form, "Total Bill")->text(), QStringLiteral("9000"));
    QTRY_COMPARE(text(form, "Due")->text(), QStringLiteral("8500"));
    // What is typed over a figure is neither kept nor sent.
    type(text(form, "Due"), "1");
    type(text(form, "Paid"), "8500");
    form->saveButton()->button()->click();
    // Checked at once, without waiting: the button has to be busy from the click on, before any
    // answer.
    QVERIFY(form->saveButton()->isBusy());
    QVERIFY(kit.service->waitForRequests("POST", paymentPath, 1));
    QTRY_COMPARE(notificationTexts(), QStringList {shown});
    // The reload after an outcome is asynchronous and therefore waited for; a refused check-out
    // meets the expected 1 from the start.
    QTRY_COMPARE(kit.service->requests("GET", "/api/total-due/9").size(), dueLoads);
    // The figure typed over as 1 is back to 8500 in every row, including those without a new load.
    QTRY_COMPARE(text(form, "Due")->text(), QStringLiteral("8500"));
    QTRY_VERIFY(!form->saveButton()->isBusy());
    // One outcome only, the notice never followed by a failure.
    QCOMPARE(notificationTexts(), QStringList {shown});

    const Json sent = sentJson(*kit.service, paymentPath);
    QVERIFY(sent["payment_method"] == Json("Cash"));
    QVERIFY(sent["paid"] == Json("8500"));
    QVERIFY(sent["checkout"] == Json("yes"));
    // A cash check-out still carries the account fields, with null in them.
    QVERIFY(sent["mobile_number"] == Json(nullptr));
    // The exact number of fields is checked, so a field added to or dropped from the request fails
    // here even if no other line names it.
    QCOMPARE(sent.size(), size_t(15));
}

void TestBookingTabs::checkOutFiguresAreThisBookings()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    {
        // Booking 9's figures are loaded first, so that there is something the failed load of
        // booking 10 could wrongly leave on the page.
        CheckoutPage a(9);
        QTRY_VERIFY(a.currentPage());
        QTRY_COMPARE(text(a.currentPage(), "Total Bill")->text(), QStringLiteral("9000"));
    }
    serveBooking(*kit.service, 10);
    // Only the figures of booking 10 fail. The booking itself loads, so its check-out page does
    // come up.
    kit.service->reply("GET", "/api/total-due/10", 500, R"({"message":"Server Error"})");
    CheckoutPage b(10);
    QTRY_VERIFY(b.currentPage());
    auto *form = qobject_cast<checkout::BookingCheckOutPage *>(b.currentPage());
    QTRY_VERIFY(!form->isLoading());
    // The three fields must be empty and not show booking 9's 9000 or any other earlier figure.
    for (const char *figure : {"Total Bill", "Total Paid", "Due"})
        QCOMPARE(text(form, figure)->text(), QString());
}

void TestBookingTabs::checkOutWithAnotherBookingOpen_data()
{
    QTest::addColumn<bool>("otherOpen");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("dueLoads"); // of booking 9

    // With the same booking open a success loads its figures again, giving 2, and the notification
    // needs no booking name. With another booking open the text names the invoice and the figures
    // of booking 9 are not loaded again, so the count stays at 1.
    QTest::newRow("same booking, accepted") << false << 200 << "plain: CheckOut Success" << 2;
    QTest::newRow("same booking, refused") << false << 422 << "plain: Checkout Not Success" << 1;
    QTest::newRow("other booking open, accepted")
        << true << 200 << "plain: Booking INV-9: CheckOut Success" << 1;
    QTest::newRow("other booking open, refused")
        << true << 422 << "plain: Booking INV-9: Checkout Not Success" << 1;
}

void TestBookingTabs::checkOutWithAnotherBookingOpen()
{
    QFETCH(bool, otherOpen);
    QFETCH(int, status);
    QFETCH(QString, shown);
    QFETCH(int, dueLoads);
    DeskKit kit;
    serveBooking(*kit.service, 9);
    serveBooking(*kit.service, 10);
    // The answer is held so that the user can leave the booking between the send and its outcome.
    kit.service->reply("POST", paymentPath, status, R"({"message":"whatever"})", heldReply());
    // Kept in a pointer so that the set can be destroyed in the middle of the test, as happens
    // when the user goes back to the board.
    auto a = std::make_unique<CheckoutPage>(9);
    QTRY_VERIFY(a->currentPage());
    auto *formA = qobject_cast<checkout::BookingCheckOutPage *>(a->currentPage());
    QTRY_COMPARE(text(formA, "Total Bill")->text(), QStringLiteral("9000"));
    type(text(formA, "Paid"), "8500");
    press(formA);
    QVERIFY(kit.service->waitForRequests("POST", paymentPath, 1));

    // The user goes back to the board and opens booking 10 before the reply.
    std::unique_ptr<CheckoutPage> b;
    checkout::BookingCheckOutPage *formB = nullptr;
    if (otherOpen) {
        // Destroys the page that sent the check-out while its request is still open, so the
        // outcome must reach the user without that page. After this formA no longer points to
        // anything and is used only where booking 9 stayed open.
        a.reset();
        b = std::make_unique<CheckoutPage>(10);
        QTRY_VERIFY(b->currentPage());
        formB = qobject_cast<checkout::BookingCheckOutPage *>(b->currentPage());
        QTRY_COMPARE(text(formB, "Total Bill")->text(), QStringLiteral("10000"));
        // Booking 9's check-out is not booking 10's.
        QVERIFY(!formB->saveButton()->isBusy());
    } else {
        // With the booking still open the button remains busy until the held answer is released.
        QVERIFY(formA->saveButton()->isBusy());
    }

    kit.service->release();
    QTRY_COMPARE(notificationTexts(), QStringList {shown});
    QTRY_COMPARE(kit.service->requests("GET", "/api/total-due/9").size(), dueLoads);
    settle(*kit.service);
    // The count is read a second time after settle, so a reload that comes late is caught as well
    // as one that comes at once.
    QCOMPARE(kit.service->requests("GET", "/api/total-due/9").size(), dueLoads);
    QCoreApplication::processEvents();
    if (otherOpen) {
        // Booking 10's figures were loaded once, when it was opened; the outcome of booking 9 must
        // not cause another load.
        QCOMPARE(kit.service->requests("GET", "/api/total-due/10").size(), 1);
        const QList<std::pair<const char *, const char *>> figures {
            {"Total Bill", "10000"}, {"Total Paid", "500"}, {"Due", "9500"}};
        for (const auto &[label, value] : figures)
            QCOMPARE(text(formB, label)->text(), QString::fromLatin1(value));
        QVERIFY(!formB->saveButton()->isBusy());
    } else {
        // The button has to come back after a refusal as well as after a success, so the user can
        // try again.
        QTRY_VERIFY(!formA->saveButton()->isBusy());
        QCOMPARE(text(formA, "Total Bill")->text(), QStringLiteral("9000"));
    }
}

void TestBookingTabs::outcomesAfterATabSwitch_data()
{
    QTest::addColumn<QString>("send");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("words"); // the reply's "message" or "errors"
    QTest::addColumn<QString>("shown");
    // Requests for the figures in total. The update set never asks for them, hence 0 in its rows,
    // while the check-out set asks once when it opens.
    QTest::addColumn<int>("dueLoads");

    QTest::newRow("header update accepted")
        << "header update" << 200 << "Booking Updated" << "floating: Booking Updated" << 0;
    QTest::newRow("header update refused")
        << "header update" << 422 << "The name is taken" << "floating: The name is taken" << 0;
    QTest::newRow("room lines accepted") << "room lines" << 200 << "Booking Detail Updated"
                                         << "floating: Booking Detail Updated" << 0;
    QTest::newRow("room lines refused")
        << "room lines" << 422 << "Room not free" << "floating: Room not free" << 0;
    QTest::newRow("new payment accepted")
        << "new payment" << 200 << "Payment Added" << "floating: Payment Added" << 0;
    QTest::newRow("new payment refused") << "new payment" << 422 << "The paid field is required"
                                         << "floating: The paid field is required" << 0;
    // The check-out rows expect a text that does not contain the reply's words, whereas the other
    // sends show the service's own words.
    QTest::newRow("check-out accepted")
        << "check-out" << 200 << "whatever" << "plain: CheckOut Success" << 2;
    QTest::newRow("check-out refused")
        << "check-out" << 422 << "whatever" << "plain: Checkout Not Success" << 1;
}

void TestBookingTabs::outcomesAfterATabSwitch()
{
    QFETCH(QString, send);
    QFETCH(int, status);
    QFETCH(QString, words);
    QFETCH(QString, shown);
    QFETCH(int, dueLoads);
    const TabSend where = tabSendOf(send);
    DeskKit kit;
    serveBooking(*kit.service, 9);
    // The held answer leaves time to switch tabs, which destroys the page that sent.
    kit.service->reply("POST", where.path, status, sendReply(status, words), heldReply());
    std::unique_ptr<BookingTabSet> set = openTabSet(where.checkout, 9);
    QTRY_VERIFY(set->currentPage());
    QVERIFY(startSend(*set, send));
    QVERIFY(kit.service->waitForRequests("POST", where.path, 1));

    // The user moves to "Payments" before the answer.
    auto *payments = openTab<BookingPaymentsTable>(*set, "Payments");
    // The page that sent is gone by now, so the notification and the reload have to be brought
    // about by something that outlives it.
    QVERIFY(payments);
    // Scripted before the release, because a successful send asks for the booking right away and
    // must find the record as stored.
    kit.service->reply("GET", bookingPath(9), 200, bytes(storedAfter(send)));
    kit.service->release();
    QTRY_COMPARE(notificationTexts(), QStringList {shown});
    QTRY_COMPARE(kit.service->requests("GET", "/api/total-due/9").size(), dueLoads);
    // What the service stored is loaded again, while this booking is still the one open.
    const bool reloads = status == 200 && !where.checkout;
    // Two requests are the first load and the reload after an accepted send. A refused send
    // changes nothing, and a check-out loads only its figures again, so both stay at one.
    QTRY_COMPARE(kit.service->requests("GET", bookingPath(9)).size(), reloads ? 2 : 1);
    settle(*kit.service);
    QCOMPARE(kit.service->requests("GET", bookingPath(9)).size(), reloads ? 2 : 1);
    // Without a reload there is no new record to follow up, so the rest is for accepted sends of
    // the update set only.
    if (!reloads)
        return;

    if (send == QLatin1String("new payment")) {
        // The open table takes in the reloaded record without being reopened. The rows stay
        // grouped by method, not sorted by date: the new cash payment of 700, dated 9 March,
        // stands after the cash payment of 500 and before the MFS payment of 7 March.
        QTRY_COMPARE(columnTexts(payments->table(), 4), (QStringList {"3000", "500", "700", "1500"}));
        return;
    }
    // The tab shown again starts from what was stored, so an untouched "Update" sends it back
    // rather than undoing it.
    kit.service->reply("POST", where.path, 200, sendReply(200, words));
    // Returning to the tab builds a new page, since the one that sent was destroyed by the switch.
    // Its fields come from the provider's record.
    auto *form = openTab<FormPage>(*set, where.tab);
    QVERIFY(form);
    press(form);
    // Pressed with nothing typed, so this second request shows exactly what the page was built
    // from.
    QVERIFY(kit.service->waitForRequests("POST", where.path, 2));
    const QStringList sent = sentFields(kit.service->lastRequest("POST", where.path));
    if (send == QLatin1String("header update")) {
        QCOMPARE(text(form, "Name")->text(), QStringLiteral("Asha Begum"));
        QVERIFY(sent.contains("name=Asha Begum"));
    } else {
        QCOMPARE(texts(form, "Person").at(0)->text(), QStringLiteral("3"));
        QVERIFY(sent.contains("person[0]=3"));
    }
}

void TestBookingTabs::outcomesAfterLeavingTheBooking_data()
{
    QTest::addColumn<QString>("send");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("words");

    // The check-out is left out because it is covered by checkOutWithAnotherBookingOpen.
    for (const char *send : {"header update", "room lines", "new payment"}) {
        QTest::addRow("%s accepted", send) << send << 200 << "Saved";
        QTest::addRow("%s refused", send) << send << 422 << "Not saved";
        // Whether it was saved is not known: booking 9 would be checked, but it is not the
        // booking open now.
        QTest::addRow("%s answered unreadably", send) << send << 200 << QString();
    }
}

void TestBookingTabs::outcomesAfterLeavingTheBooking()
{
    QFETCH(QString, send);
    QFETCH(int, status);
    QFETCH(QString, words);
    const TabSend where = tabSendOf(send);
    DeskKit kit;
    serveBooking(*kit.service, 9);
    serveBooking(*kit.service, 10);
    // Empty words mark the row whose answer is a 200 with an HTML body. The body has to be made
    // before the words are replaced below, because after that they are no longer empty and the row
    // would get a normal reply.
    const QByteArray body
        = words.isEmpty() ? QByteArray("<html>stored</html>") : sendReply(status, words);
    // For the unreadable answer the user gets the application's own text, and this is then what
    // the notification is expected to contain.
    if (words.isEmpty())
        words = crud::unreadableReplyText();
    kit.service->reply("POST", where.path, status, body, heldReply());
    std::unique_ptr<BookingTabSet> a = openTabSet(false, 9);
    QTRY_VERIFY(a->currentPage());
    QVERIFY(startSend(*a, send));
    QVERIFY(kit.service->waitForRequests("POST", where.path, 1));

    // The user leaves booking 9 for booking 10 before the reply.
    a.reset();
    // The first set was destroyed just before, with its request still open, so booking 10 is the
    // only one shown when the answer comes.
    UpdateBookingRoomPage b(10);
    QTRY_VERIFY(b.currentPage());
    QPointer<QWidget> shown = b.currentPage();
    auto *form = qobject_cast<FormPage *>(shown.data());
    // The send under way belongs to booking 9 and must not make booking 10's button look busy.
    QVERIFY(!form->saveButton()->isBusy());

    kit.service->release();
    // The outcome names the booking it belongs to.
    QTRY_COMPARE(notificationTexts(), QStringList {"plain: Booking INV-9: " + words});
    // The notification can come before a wrongly started reload would, so the requests are left to
    // settle before they are counted.
    settle(*kit.service);
    QCoreApplication::processEvents();
    // Nothing of booking 9 is loaded over booking 10.
    QCOMPARE(kit.service->requests("GET", bookingPath(9)).size(), 1);
    // The same page as before the answer must still be shown, neither rebuilt nor replaced by a
    // spinner.
    QCOMPARE(b.currentPage(), shown.data());
    QCOMPARE(text(form, "Name")->text(), QStringLiteral("Guest 10"));
    QVERIFY(!form->saveButton()->isBusy());
}

void TestBookingTabs::aReloadShowsInUntouchedFields()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    const QString linesPath = QStringLiteral("/api/booking-detail/update/9");
    // The held answer gives the user time to leave the tab and come back before the save is known
    // to have worked.
    kit.service->reply("POST", linesPath, 200, R"({"message":"Updated"})", heldReply());
    UpdateBookingRoomPage set(9);
    QTRY_VERIFY(set.currentPage());
    QVERIFY(startSend(set, "room lines"));
    QVERIFY(kit.service->waitForRequests("POST", linesPath, 1));

    // Back to the lines before the reply: the tab is built from the record before the change,
    // and the user types into another line meanwhile.
    openTab<BookingPaymentsTable>(set, "Payments");
    auto *lines = openTab<BookingDetailsForm>(set, "Booking Detail Info");
    // The 3 typed before went away with the old page, and the record does not have it yet, so the
    // new page starts from 2.
    QCOMPARE(texts(lines, "Person").at(0)->text(), QStringLiteral("2"));
    type(texts(lines, "Names").at(1), "Karim Uddin");
    // The reloaded record has the saved person but not the name just typed, so the two sources can
    // be told apart below.
    kit.service->reply("GET", bookingPath(9), 200, bytes(storedAfter("room lines")));
    kit.service->release();
    QTRY_COMPARE(kit.service->requests("GET", bookingPath(9)).size(), 2);

    // The reload shows where the user did not type; what was typed stays.
    QTRY_COMPARE(texts(lines, "Person").at(0)->text(), QStringLiteral("3"));
    // The typed name survives the reload although the record has another value for that field.
    QCOMPARE(texts(lines, "Names").at(1)->text(), QStringLiteral("Karim Uddin"));
    // The new page also counts as saving while the send of the old one is open, and it can send
    // only when that has ended.
    QTRY_VERIFY(!lines->isSaving());
    kit.service->reply("POST", linesPath, 200, R"({"message":"Updated"})");
    press(lines);
    QVERIFY(kit.service->waitForRequests("POST", linesPath, 2));
    const QStringList sent = sentFields(kit.service->lastRequest("POST", linesPath));
    // The second send combines both: the 3 that came with the reload and the name that was only
    // typed. Without the refresh of the untouched field it would have sent 2 and undone the first
    // save.
    QVERIFY(sent.contains("person[0]=3"));
    QVERIFY(sent.contains("name[1]=Karim Uddin"));
}

void TestBookingTabs::aSaveIsNotUndoneWhileItsReloadRuns_data()
{
    QTest::addColumn<QString>("send");
    // How the reload after the save ends once released: "answered" (with reloadedAfter),
    // "refused" (a 500) or "cut off" (the answer ten bytes short).
    QTest::addColumn<QString>("reloadEnd");
    // While the reload runs the user shows another tab and then the saved one again.
    QTest::addColumn<bool>("showsAgain");
    // While the reload runs the user leaves booking 9 and opens booking 10.
    QTest::addColumn<bool>("otherOpen");

    // Each send runs through six rows. Showing the tab again and opening booking 10 are never
    // combined, because leaving the booking destroys the tab set that would show it.
    for (const char *send : {"header update", "room lines"}) {
        QTest::addRow("%s, reload held, then answered", send)
            << send << "answered" << false << false;
        QTest::addRow("%s, reload held, tab shown again, then answered", send)
            << send << "answered" << true << false;
        QTest::addRow("%s, reload held, tab shown again, then refused", send)
            << send << "refused" << true << false;
        QTest::addRow("%s, reload held, then cut off", send) << send << "cut off" << false << false;
        QTest::addRow("%s, booking 10 open, then 9's reload answered", send)
            << send << "answered" << false << true;
        QTest::addRow("%s, booking 10 open, then 9's reload refused", send)
            << send << "refused" << false << true;
    }
}

void TestBookingTabs::aSaveIsNotUndoneWhileItsReloadRuns()
{
    QFETCH(QString, send);
    QFETCH(QString, reloadEnd);
    QFETCH(bool, showsAgain);
    QFETCH(bool, otherOpen);
    const TabSend where = tabSendOf(send);
    const QString words = send == QLatin1String("header update")
        ? QStringLiteral("Booking Updated")
        : QStringLiteral("Details Updated");
    DeskKit kit;
    serveBooking(*kit.service, 9);
    serveBooking(*kit.service, 10);
    // The save is answered at once; only the reload after it is held, so the test stops between
    // the two.
    kit.service->reply("POST", where.path, 200, sendReply(200, words));
    auto set = std::make_unique<UpdateBookingRoomPage>(9);
    QTRY_VERIFY(set->currentPage());

    // The save goes through; the reload that follows it is held.
    const QByteArray reloaded = bytes(reloadedAfter(send));
    // Scripted after the first load has finished, so it applies to the reload alone. The cut-off
    // answer has status 200 and fails only because its body does not parse.
    if (reloadEnd == QLatin1String("answered"))
        kit.service->reply("GET", bookingPath(9), 200, reloaded, heldReply());
    else if (reloadEnd == QLatin1String("refused"))
        kit.service->reply(
            "GET", bookingPath(9), 500, R"({"message":"Server Error"})", heldReply());
    else
        kit.service->reply("GET", bookingPath(9), 200, reloaded.chopped(10), heldReply());
    // A QPointer, because the page that sent is destroyed in some of the rows and has to be
    // compared with the later page without being used.
    QPointer<FormPage> sent = startSend(*set, send);
    QVERIFY(sent);
    // The user is told of the success before the reload has ended.
    QTRY_COMPARE(notificationTexts(), QStringList {"floating: " + words});
    // The second request is the held reload. From here until the release the set is between the
    // saved state and the record it still has to fetch.
    QVERIFY(kit.service->waitForRequests("GET", bookingPath(9), 2));

    // While it runs, "Update" sends nothing: neither the page that sent (kept behind the spinner)
    // nor a tab shown again, which is not built from the record as it was before the save.
    if (showsAgain) {
        openTab<BookingPaymentsTable>(*set, "Payments");
        // While the reload runs there may be no page at all, and then openTab returns null and
        // there is nothing to press. If a page does come up, pressing it must not send.
        if (auto *again = openTab<FormPage>(*set, where.tab))
            press(again);
    } else {
        // The page is out of the user's sight but still exists, so its button can be pressed in
        // code to prove that it refuses to send.
        press(sent);
    }
    settle(*kit.service);
    const QList<RecordedRequest> posts = kit.service->requests("POST", where.path);
    // On failure the message lists the fields of the last request, which shows what old values a
    // second send would have written back.
    QVERIFY2(posts.size() == 1, qPrintable(sentFields(posts.last()).join(QStringLiteral(", "))));
    // The tab set shows it as loading.
    QVERIFY(set->isLoading());
    // currentPage() is null during the load even when the page that sent still exists behind the
    // spinner.
    QVERIFY(!set->currentPage());
    QVERIFY(!set->loadFailure()->isVisibleTo(set.get()));

    if (otherOpen) {
        // Booking 10 opened meanwhile offers its own record, before and after 9's reload ends.
        set.reset();
        // Booking 10 gets an answer for its own update, which the test sends further down.
        kit.service->reply("POST", bookingPath(10), 200, sendReply(200, "Booking Updated"));
        UpdateBookingRoomPage other(10);
        QTRY_VERIFY(other.currentPage());
        QPointer<QWidget> shown = other.currentPage();
        auto *form = qobject_cast<FormPage *>(shown.data());
        QVERIFY(form && !form->saveButton()->isBusy());
        // Ends booking 9's reload, with the record or with a failure depending on the row, while
        // booking 10 is open.
        QCOMPARE(kit.service->release("GET", bookingPath(9)), 1);
        settle(*kit.service);
        QCoreApplication::processEvents();
        QCOMPARE(other.currentPage(), shown.data());
        // The end of booking 9's reload must not put booking 10 into a loading state or take its
        // page away.
        QVERIFY(!other.isLoading());
        QCOMPARE(text(form, "Name")->text(), QStringLiteral("Guest 10"));
        press(form);
        // The untouched update of booking 10 goes to its own path and carries its own guest name,
        // so nothing of booking 9 has entered the form.
        QVERIFY(kit.service->waitForRequests("POST", bookingPath(10), 1));
        QVERIFY(sentFields(kit.service->lastRequest("POST", bookingPath(10)))
                    .contains("name=Guest 10"));
        QTRY_VERIFY(!form->saveButton()->isBusy());
        QVERIFY(!other.isLoading());
        return;
    }

    // The count confirms that one reload was held and has now been let go.
    QCOMPARE(kit.service->release("GET", bookingPath(9)), 1);
    if (reloadEnd != QLatin1String("answered")) {
        // A failed reload says so, with "Reload", and no spinner stays.
        QTRY_VERIFY(set->loadFailure()->isVisibleTo(set.get()));
        QCOMPARE(set->loadFailure()->text(), QStringLiteral("Booking could not be loaded"));
        QVERIFY(!set->isLoading());
        QVERIFY(!set->currentPage());
        // The service is made to answer before "Reload" is clicked, so from here on the failed
        // rows follow the same path as the answered ones.
        kit.service->reply("GET", bookingPath(9), 200, reloaded);
        set->loadFailure()->reloadButton()->click();
    }

    // After the reload the fields show the reloaded record, and an untouched "Update" sends it.
    QTRY_VERIFY(!set->isLoading());
    auto *form = qobject_cast<FormPage *>(set->currentPage());
    QVERIFY(form);
    // The page that sent is kept only if the user stayed on it and the reload succeeded. After a
    // tab switch or a failed reload a new page is built; if the old one is gone the QPointer is
    // null and the comparison is false, as expected.
    QCOMPARE(form == sent.data(), !showsAgain && reloadEnd == QLatin1String("answered"));
    QStringList reloadedTexts;
    for (const ReloadedField &f : reloadedFields(send))
        reloadedTexts.append(QString::fromUtf8(f.reloaded));
    // The first text was saved by the user, the second changed on the service meanwhile. Both must
    // show, also on the page that was kept.
    QTRY_COMPARE(reloadedFieldsShown(form, send), reloadedTexts);
    QTRY_VERIFY(!form->saveButton()->isBusy());
    // Replaces the held answer, since the next save is followed by a reload too, and that one
    // should end by itself.
    kit.service->reply("GET", bookingPath(9), 200, reloaded);
    press(form);
    QVERIFY(kit.service->waitForRequests("POST", where.path, 2));
    const QStringList sentNow = sentFields(kit.service->lastRequest("POST", where.path));
    for (const ReloadedField &f : reloadedFields(send)) {
        // Builds the field as it is sent, for instance person[0]=3 or name[1]= followed by the
        // reloaded name.
        const QString field = QStringLiteral("%1=%2").arg(f.wire, f.reloaded);
        QVERIFY2(sentNow.contains(field), qPrintable(field));
    }
    // Lets the last save and its reload finish before the test's objects are destroyed.
    QTRY_VERIFY(!set->isLoading());
    QTRY_VERIFY(!form->saveButton()->isBusy());
}

void TestBookingTabs::aChangedFieldShowsWhatTheReloadBrought_data()
{
    QTest::addColumn<QString>("send");
    // How the save's outcome and its reload come: "at once"; "reload held" (released later);
    // "booking 10 open" (the save's reply held until booking 10 has been opened instead).
    QTest::addColumn<QString>("timing");
    // Two sends with three timings each give six rows.
    for (const char *send : {"header update", "room lines"}) {
        for (const char *timing : {"at once", "reload held", "booking 10 open"})
            QTest::addRow("%s, %s", send, timing) << send << timing;
    }
}

// The user changes a field and saves; the service stores something else (a Person saved as 3
// that it holds as 5). After the reload the changed field shows what the service holds, as the
// untouched ones do, and an untouched "Update" sends that.
void TestBookingTabs::aChangedFieldShowsWhatTheReloadBrought()
{
    QFETCH(QString, send);
    QFETCH(QString, timing);
    const TabSend where = tabSendOf(send);
    // Everything that depends on the send is decided here once, so the rest of the test reads the
    // same for both tabs.
    const bool header = send == QLatin1String("header update");
    const char *label = header ? "Name" : "Person";
    const QString typed = header ? QStringLiteral("Asha Begum") : QStringLiteral("3");
    // The stored value differs from both the loaded and the typed one. For the person these are 2
    // loaded, 3 typed and 5 stored, so the text on the page tells which source it came from.
    const QString stored = header ? QStringLiteral("Asha Begum Chowdhury") : QStringLiteral("5");
    const QString wire = QStringLiteral("%1=%2").arg(header ? "name" : "person[0]", stored);
    Json reloaded = wholeBooking(9);
    if (header)
        reloaded["booking"]["name"] = stored.toStdString();
    else
        reloaded["bookingDetails"][0]["person"] = 5;

    DeskKit kit;
    serveBooking(*kit.service, 9);
    serveBooking(*kit.service, 10);
    const bool otherOpen = timing == QLatin1String("booking 10 open");
    // Only when booking 10 is opened in between is the save's answer held; in the other timings it
    // comes at once.
    kit.service->reply("POST", where.path, 200, sendReply(200, "Updated"),
        otherOpen ? heldReply() : ReplyOptions {});
    auto set = std::make_unique<UpdateBookingRoomPage>(9);
    QTRY_VERIFY(set->currentPage());
    QPointer<FormPage> form = openTab<FormPage>(*set, where.tab);
    QVERIFY(form);
    type(texts(form, label).at(0), typed);
    // Scripted after the first load and before the press, so the first page still shows the old
    // value and only the reload brings the different one.
    kit.service->reply("GET", bookingPath(9), 200, bytes(reloaded),
        timing == QLatin1String("reload held") ? heldReply() : ReplyOptions {});
    press(form);
    QVERIFY(kit.service->waitForRequests("POST", where.path, 1));
    // The save itself has to carry the typed value; the difference arises only on the service.
    QVERIFY(sentFields(kit.service->lastRequest("POST", where.path))
                .contains(QStringLiteral("%1=%2").arg(header ? "name" : "person[0]", typed)));

    if (otherOpen) {
        // Booking 10 is opened before 9's save is answered: it shows and sends its own values.
        set.reset();
        UpdateBookingRoomPage other(10);
        QTRY_VERIFY(other.currentPage());
        auto *otherForm = openTab<FormPage>(other, where.tab);
        QVERIFY(otherForm);
        // Booking 10's value is noted before booking 9's answer is released, so that any change
        // caused by that answer is seen.
        const QString own = texts(otherForm, label).at(0)->text();
        QCOMPARE(kit.service->release("POST", where.path), 1);
        settle(*kit.service);
        QCoreApplication::processEvents();
        QCOMPARE(texts(otherForm, label).at(0)->text(), own);
        // The path is copied because the original is const and needed again below. Replacing /9 by
        // /10 turns /api/booking-detail/update/9 into /api/booking-detail/update/10.
        const QString otherPath = QString(where.path).replace(QStringLiteral("/9"), QStringLiteral("/10"));
        kit.service->reply("POST", otherPath, 200, sendReply(200, "Updated"));
        press(otherForm);
        QVERIFY(kit.service->waitForRequests("POST", otherPath, 1));
        QVERIFY(sentFields(kit.service->lastRequest("POST", otherPath))
                    .contains(QStringLiteral("%1=%2").arg(header ? "name" : "person[0]", own)));
        // Booking 9 opened again shows what the service holds.
        set = std::make_unique<UpdateBookingRoomPage>(9);
        // The set was created anew, so booking 9's record comes from a fresh load that already has
        // the stored value.
        QTRY_VERIFY(set->currentPage());
        form = openTab<FormPage>(*set, where.tab);
        QVERIFY(form);
    } else if (timing == QLatin1String("reload held")) {
        QVERIFY(kit.service->waitForRequests("GET", bookingPath(9), 2));
        // While the reload is held the set shows as loading, although the save has been answered.
        QTRY_VERIFY(set->isLoading());
        QCOMPARE(kit.service->release("GET", bookingPath(9)), 1);
    }

    // The three timings meet here: whatever happened before, booking 9 is open and its stored
    // record has been asked for.
    QTRY_VERIFY(!set->isLoading());
    // The page must be the one already held in form: the sending page is kept through the reload,
    // and after booking 10 it is the page just opened.
    QCOMPARE(set->currentPage(), form.data());
    // A field the user changed normally keeps its text through a reload, but this one was saved,
    // so it has to take the service's value like the untouched fields.
    QTRY_COMPARE(texts(form, label).at(0)->text(), stored);
    QTRY_VERIFY(!form->saveButton()->isBusy());
    // Makes sure the reload after the next save is answered at once, also in the row where the
    // earlier one was held.
    kit.service->reply("GET", bookingPath(9), 200, bytes(reloaded));
    press(form);
    // Booking 10's update went to another path, so this is the second request for booking 9 in
    // every row.
    QVERIFY(kit.service->waitForRequests("POST", where.path, 2));
    const QStringList sentAgain = sentFields(kit.service->lastRequest("POST", where.path));
    // Whole entries are compared, so the shorter name the user typed does not pass for the longer
    // stored one that begins with it.
    QVERIFY2(sentAgain.contains(wire),
        qPrintable(wire + QStringLiteral(" not in ") + sentAgain.join(u' ')));
    QTRY_VERIFY(!set->isLoading());
}

void TestBookingTabs::servicesTab()
{
    DeskKit kit;
    serveBooking(*kit.service, 9);
    CheckoutPage set(9);
    QTRY_VERIFY(set.currentPage());
    auto *services = openTab<checkout::CheckoutServicePage>(set, "Service");
    QVERIFY(services);
    // The tab loads its services when it is opened, separately from the booking, so the set being
    // ready does not mean the table is.
    QTRY_VERIFY(!services->isLoading());
    QCOMPARE(headerTexts(services->table()), (QStringList {"Date", "Service", "Charge", "Paid"}));
    QCOMPARE(columnTexts(services->table(), 0), QStringList {"2024-3-5"});
    QCOMPARE(columnTexts(services->table(), 1), QStringList {"Laundry"});
    // The services' "Paid" column is expected empty for this row.
    QCOMPARE(columnTexts(services->table(), 3), QStringList {""});

    QVERIFY(!services->isFailed());

    // A readable empty answer: the header row only.
    kit.service->reply("GET", "/api/booking-services/9", 200, "[]");
    // Leaving the tab destroys its page, so opening it again asks for the services anew and gets
    // the empty list.
    set.tabBar()->setCurrentIndex(0);
    // The old pointer is no longer valid after the switch and is replaced by the new page.
    services = openTab<checkout::CheckoutServicePage>(set, "Service");
    QVERIFY(services->isLoading());
    QTRY_VERIFY(!services->isLoading());
    QVERIFY(!services->isFailed());
    // No services is a valid answer: the table is there without rows, and the failure line belongs
    // only to an answer that did not come or could not be read.
    QCOMPARE(services->table()->model()->rowCount(), 0);
}

void TestBookingTabs::aFailedCheckOutLoadSaysSo_data()
{
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("failure");
    // Booking 9's same load is held, its tab set left for booking 10's before the answer, which
    // comes after booking 10's load has failed.
    QTest::addColumn<bool>("earlierAnswersLate");

    // Two loads, three failures and the late answer on or off give twelve rows.
    for (const char *load : {"services", "due"}) {
        for (const char *failure : {"500 page", "no reply", "cut-off JSON"}) {
            QTest::addRow("%s, %s", load, failure) << load << failure << false;
            QTest::addRow("%s, %s, booking 9 answered late", load, failure)
                << load << failure << true;
        }
    }
}

void TestBookingTabs::aFailedCheckOutLoadSaysSo()
{
    QFETCH(QString, load);
    QFETCH(QString, failure);
    QFETCH(bool, earlierAnswersLate);
    const bool services = load == QLatin1String("services");
    const QString lineText = services ? checkout::CheckoutServicePage::failureText
                                      : checkout::BookingCheckOutPage::dueFailureText;
    // What booking 10 must show once its load works: the single charge of 1000, or total bill,
    // total paid and due, where 10000 - 500 = 9500.
    const QStringList tensData
        = services ? QStringList {"1000"} : QStringList {"10000", "500", "9500"};
    // The check-out tab is the one the set opens on, so it only needs the cast, while the services
    // tab has to be selected first. Either way opening it starts the load under test.
    const auto openLoadTab = [services](BookingTabSet &set) -> QWidget * {
        if (services)
            return openTab<checkout::CheckoutServicePage>(set, "Service");
        return qobject_cast<checkout::BookingCheckOutPage *>(set.currentPage());
    };
    DeskKit kit;
    serveBooking(*kit.service, 9);
    serveBooking(*kit.service, 10);
    if (earlierAnswersLate) {
        // Booking 9's answer is a good one and is only held back, so if it were taken for booking
        // 10's it would visibly fill the page.
        kit.service->reply(
            "GET", checkOutLoadPath(load, 9), 200, checkOutLoadBody(load, 9), heldReply());
        CheckoutPage earlier(9);
        QTRY_VERIFY(earlier.currentPage());
        QVERIFY(openLoadTab(earlier));
        // The request has to be out before the block ends and destroys this set, otherwise there
        // would be no late answer to release.
        QVERIFY(kit.service->waitForRequests("GET", checkOutLoadPath(load, 9), 1));
    }
    // Only this one load of booking 10 fails; the booking itself is served, so the tab opens and
    // shows the failure in its own place.
    failCheckOutLoad(*kit.service, load, 10, failure);
    CheckoutPage set(10);
    QTRY_VERIFY(set.currentPage());
    QWidget *page = openLoadTab(set);
    QVERIFY(page);
    LoadFailure *line = checkOutLoadFailure(page);

    // The failure says so in place of the data, never as an empty table or empty figures.
    QTRY_VERIFY(line->isVisibleTo(page));
    // Each of the two tabs has its own failure text, taken from the page class so that the test
    // follows a change of wording.
    QCOMPARE(line->text(), lineText);
    QVERIFY(line->reloadButton()->isVisibleTo(page));
    QCOMPARE(line->reloadButton()->text(), LoadFailure::reloadText());
    QCOMPARE(shownCheckOutData(page), QStringList {"(not shown)"});
    if (auto *form = qobject_cast<FormPage *>(page)) {
        // The check-out sends the payment, not the figures: it stays offered.
        QVERIFY(!form->isLoading());
        // The failed figures hide only themselves; the button must be visible, not busy and
        // enabled.
        QVERIFY(form->saveButton()->isVisibleTo(page));
        QVERIFY(!form->saveButton()->isBusy() && form->saveButton()->button()->isEnabled());
    }

    if (earlierAnswersLate) {
        // Booking 9's answer lands on nothing of booking 10's.
        auto *holder = Registry::instance().get<BookinginfoUpdateProvider>();
        // The spy comes before the release, so the signal that booking 9's answer causes is
        // certain to be counted.
        QSignalSpy handled(holder, &ChangeNotifier::changed);
        QCOMPARE(kit.service->release("GET", checkOutLoadPath(load, 9)), 1);
        // Waiting for the signal makes sure the late answer was really handled before the page is
        // found unchanged.
        QTRY_VERIFY(!handled.isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(line->isVisibleTo(page));
        QCOMPARE(shownCheckOutData(page), QStringList {"(not shown)"});
    }

    // The service answers again: "Reload" brings booking 10's data back and the line goes.
    kit.service->reply("GET", checkOutLoadPath(load, 10), 200, checkOutLoadBody(load, 10));
    // The service was made to answer just before, since the click asks for the same load again at
    // once.
    line->reloadButton()->click();
    QTRY_COMPARE(shownCheckOutData(page), tensData);
    // Checked only after the data has appeared, because the line may already be gone while the new
    // load is still running.
    QVERIFY(!line->isVisibleTo(page));
}

QTEST_MAIN(TestBookingTabs)
#include "tst_bookingtabs.moc"
