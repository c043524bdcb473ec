// Enter presses the main button, as in any desktop program: typed into a single-line field of the
// sign-in page, a form page or a form dialog, Return or the keypad's Enter sends what a click on
// login, Save or Submit sends, once however fast the reply; nothing from a multi-line field,
// while a drop-down's list is open, while the page is busy or with a field left empty (that is
// marked as a click marks it). And Tab walks the sign-in page in reading order.
//
// Enter never sends the same money twice: once a press succeeded, a second Enter in a form that
// would send the same values sends nothing, on the check-out, New Payment, the table bookings,
// New Item, form pages and a form dialog, whatever was opened, picked again or typed and undone in
// between, also while its reply is held; a change, a refusal or a lost reply let it press again, a
// key held down presses once (however the system tells its repeats), and a click always presses.
// The outcome of a page left before its reply stays with that page's press: it never decides what
// Enter does on the page opened after it. Enter on a focused button presses it, but the delete
// alert's "Ok" (Enter answers "Cancel" there). A box that Return opened and Escape closed leaves
// no key held: the next Return presses.

#include "app/areas.h"
#include "booking/bookingtabfixtures.h"
#include "booking/bookingtabset.h"
#include "booking/checkout/bookingcheckoutpage.h"
#include "booking/checkoutpage.h"
#include "booking/updatebookingroompage.h"
#include "restaurant/iteamformpage.h"
#include "restaurant/tablebooking/alltablebooking.h"
#include "restaurant/tablebooking/tablebookingformpage.h"
#include "rooms/newroompage.h"
#include "shell/dashbordmain.h"
#include "shell/hotelloginpage.h"
#include "support/pagekit.h"
#include "tour/tourpackage.h"
#include "ui/alert.h"
#include "ui/crud.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formdialog.h"
#include "ui/formfield.h"
#include "ui/formpage.h"
#include "ui/pagetable.h"
#include "ui/pagetitlebar.h"
#include "ui/setuplistpage.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace enterkeys {

const QString token = QStringLiteral("tok-enter-keys");

// What reached the service besides the loads: "METHOD path", in order.
QStringList changesSent(const TestService &service)
{
    QStringList sent;
    for (const RecordedRequest &r : service.requests()) {
        if (r.method != "GET")
            sent.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
    }
    return sent;
}

// A page of the program shown in a window of its own, active, as the user sees it.
std::unique_ptr<QWidget> show(const QString &name)
{
    std::unique_ptr<QWidget> page(PageTable::instance().build(PageDescriptor {name, {}}));
    page->resize(1200, 800);
    page->show();
    page->activateWindow();
    return page;
}

// The user's keys go to the focused widget.
QWidget *focused()
{
    return QApplication::focusWidget();
}

void typeHere(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

void tab()
{
    QTest::keyClick(focused(), Qt::Key_Tab);
}

// Clicks into `edit` (the user's way into a field) and waits until it has the focus.
bool clickInto(QWidget *edit)
{
    if (!edit || !QTest::qWaitForWindowActive(edit->window()))
        return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    return QTest::qWaitFor([edit] { return focused() == edit; });
}

// A form that sends money or a record, opened and filled as a user would, its field focused.
struct SendingForm {
    std::unique_ptr<QWidget> window; // the page, or the tab set that holds it
    QPointer<QLineEdit> field; // where the user typed last
    QPointer<QAbstractButton> button; // its main button
    QString path; // where its press goes
    QPointer<DropdownTextFrom> choice; // a drop-down of the form, where it has one
};

// The page of `set` under the tab `title`, once its form shows.
FormPage *tabPage(BookingTabSet &set, const QString &title)
{
    if (!QTest::qWaitFor([&set] { return set.currentPage() != nullptr; }))
        return nullptr;
    for (int i = 0; i < set.tabBar()->count(); ++i) {
        if (set.tabBar()->tabText(i) == title)
            QTest::mouseClick(set.tabBar(), Qt::LeftButton, {}, set.tabBar()->tabRect(i).center());
    }
    auto *form = qobject_cast<FormPage *>(set.currentPage());
    if (!form || !QTest::qWaitFor([form] { return form->showsForm(); }))
        return nullptr;
    return form;
}

// The dialog that `newButton` of the page `window` opens, its first field clicked into; null
// when it does not open.
FormDialog *openDialog(QWidget *window, QAbstractButton *newButton)
{
    if (!newButton || !QTest::qWaitForWindowActive(window))
        return nullptr;
    QTest::mouseClick(newButton, Qt::LeftButton);
    if (!QTest::qWaitFor([] { return FormDialog::openDialogs().size() == 1; }))
        return nullptr;
    FormDialog *dialog = FormDialog::openDialogs().constFirst();
    if (!clickInto(dialog->findChildren<TextFromPage *>().value(0)->lineEdit()))
        return nullptr;
    return dialog;
}

// A table booking's form: "update booking table" (the edit of booking `id`, as its list's row
// opens it: 102, A2, 2024-3-5, 9:05 PM, "Duration" 2, clicked into) or "new table booking" (the
// same values picked and typed).
SendingForm openTableBooking(const QString &which, TestService &service, qint64 id)
{
    SendingForm f;
    service.reply("GET", "/api/table-bookings/room-table-info", 200,
        R"({"tables":[{"id":2,"number":"A2"},{"id":4,"number":"B4"}],)"
        R"("rooms":[{"id":6,"number":"102"},{"id":8,"number":"104"}]})");
    const bool update = which == "update booking table";
    if (update) {
        const auto bookings = alltablebooking::alltablebookingFromJson(
            QStringLiteral(R"([{"id":%1,"table_id":2,"number":"102","date":"2024-03-05",)"
                           R"("start_time":"9:05 PM","duration":2,"table":"A2"}])")
                .arg(id)
                .toUtf8());
        if (!bookings || bookings->isEmpty())
            return f;
        f.window.reset(PageTable::instance().build(PageDescriptor {
            QStringLiteral("Edittablebooking"), QVariant::fromValue(bookings->constFirst())}));
        f.path = QStringLiteral("/api/table-bookings/%1").arg(id);
    } else {
        f.window.reset(PageTable::instance().build(
            PageDescriptor {QStringLiteral("NewTableBookingpage"), {}}));
        f.path = QStringLiteral("/api/table-bookings");
    }
    f.window->resize(1200, 800);
    f.window->show();
    f.window->activateWindow();
    auto *form = qobject_cast<TableBookingFormPage *>(f.window.get());
    if (!form || !QTest::qWaitFor([form] { return form->showsForm() && !form->isLoading(); }))
        return f;
    if (!update) {
        if (!pagekit::pick(form->roomField(), QStringLiteral("102"))
            || !pagekit::pick(form->tableField(), QStringLiteral("A2")))
            return f;
        DatePicker::setNextAnswer(QDate(2024, 3, 5));
        pagekit::tap(form->dateField());
        if (!QTest::qWaitFor([form] { return !form->dateField()->text().isEmpty(); }))
            return f;
        TimePicker::setNextAnswer(QTime(21, 5));
        pagekit::tap(form->timeField());
        if (!QTest::qWaitFor([form] { return !form->timeField()->text().isEmpty(); }))
            return f;
    }
    // (The window has the keys again once the lists picked from have closed, as under a window
    // manager.)
    f.window->activateWindow();
    if (!clickInto(form->durationField()->lineEdit()))
        return f;
    if (!update)
        typeHere(QStringLiteral("2"));
    f.field = form->durationField()->lineEdit();
    f.button = form->mainButton();
    f.choice = form->roomField();
    return f;
}

// "check-out" (booking 9's "Paid" 8500), "new payment" (700), "form page" (a room type),
// "form page with choices" (the house rules' deposit), "form dialog" (a tour package), "food
// type dialog" (a new food type), "new item" (Tea, 25, Lunch, Drinks), and the table bookings
// (openTableBooking, booking `id`).
SendingForm openSendingForm(const QString &which, TestService &service, qint64 id = 1)
{
    SendingForm f;
    if (which == "update booking table" || which == "new table booking") {
        f = openTableBooking(which, service, id);
    } else if (which == "new item") {
        service.reply("GET", "/api/food-categories", 200,
            R"([{"id":1,"name":"Breakfast"},{"id":2,"name":"Lunch"}])");
        service.reply("GET", "/api/food-types", 200,
            R"([{"id":10,"name":"Rice"},{"id":11,"name":"Drinks"}])");
        f.window = show(QStringLiteral("NewIteamsPage"));
        auto *form = qobject_cast<IteamFormPage *>(f.window.get());
        if (!form || !QTest::qWaitFor([form] { return form->showsForm() && !form->isLoading(); })
            || !pagekit::pick(form->categoryField(), QStringLiteral("Lunch"))
            || !pagekit::pick(form->typeField(), QStringLiteral("Drinks")))
            return f;
        f.window->activateWindow();
        if (!clickInto(form->nameField()->lineEdit()))
            return f;
        typeHere(QStringLiteral("Tea"));
        if (!clickInto(form->descriptionField()->lineEdit()))
            return f;
        typeHere(QStringLiteral("Milk tea"));
        if (!clickInto(form->priceField()->lineEdit()))
            return f;
        typeHere(QStringLiteral("25"));
        f.field = form->priceField()->lineEdit();
        f.button = form->mainButton();
        f.path = QStringLiteral("/api/items");
        f.choice = form->categoryField();
    } else if (which == "food type dialog") {
        service.reply("GET", "/api/food-types", 200, "[]");
        f.window = show(QStringLiteral("Foodtypepage"));
        auto *list = qobject_cast<SetupListPage *>(f.window.get());
        FormDialog *dialog = openDialog(f.window.get(), list ? list->newButton() : nullptr);
        if (!dialog)
            return f;
        typeHere(QStringLiteral("Dessert"));
        f.field = qobject_cast<QLineEdit *>(focused());
        f.button = dialog->button(QStringLiteral("Save"));
        f.path = QStringLiteral("/api/food-types");
    } else if (which == "check-out" || which == "new payment") {
        bookingtabtest::serveBooking(service, 9);
        const bool checkout = which == "check-out";
        f.window.reset(checkout ? static_cast<QWidget *>(new CheckoutPage(9))
                                : new UpdateBookingRoomPage(9));
        f.window->resize(1200, 800);
        f.window->show();
        f.window->activateWindow();
        FormPage *form = tabPage(*static_cast<BookingTabSet *>(f.window.get()),
            checkout ? QStringLiteral("Checkout") : QStringLiteral("New Payment"));
        if (!form)
            return f;
        auto *paid = pagekit::field<TextFromPage>(form, QStringLiteral("Paid"));
        if (!paid || !clickInto(paid->lineEdit()))
            return f;
        typeHere(checkout ? QStringLiteral("8500") : QStringLiteral("700"));
        f.field = paid->lineEdit();
        f.button = form->mainButton();
        f.path = QStringLiteral("/api/booking/payment");
        f.choice = pagekit::field<DropdownTextFrom>(form, QStringLiteral("Payment Method"));
    } else if (which == "form page with choices") {
        service.reply("GET", "/api/rules", 200,
            R"({"id":4,"hotel_id":1,"minimum_stay":"1 night","security":"None",)"
            R"("on_site_staff":"Yes","house_keeping":"Additional Fee",)"
            R"("house_keeping_frequency":"Weekly","front_desk":"24-hour staffing",)"
            R"("extra_people":"No Charge","security_deposite":2500,"cancellation":"Easy"})");
        f.window = show(QStringLiteral("HotelRulesPage"));
        auto *form = qobject_cast<FormPage *>(f.window.get());
        if (!QTest::qWaitFor([form] {
                return form->showsForm() && form->mainButton() && form->mainButton()->isVisible();
            }))
            return f;
        auto *deposit = pagekit::field<TextFromPage>(form, QStringLiteral("Security Deposit"));
        if (!deposit || !clickInto(deposit->lineEdit()))
            return f;
        typeHere(QStringLiteral("0"));
        f.field = deposit->lineEdit();
        f.button = form->mainButton();
        f.path = QStringLiteral("/api/rules/update/4");
        f.choice = pagekit::field<DropdownTextFrom>(form, QStringLiteral("Security"));
    } else if (which == "form page") {
        f.window = show(QStringLiteral("NewRoomTypePage"));
        auto *form = qobject_cast<FormPage *>(f.window.get());
        if (!clickInto(form->findChild<TextFromPage *>()->lineEdit()))
            return f;
        typeHere(QStringLiteral("Suite"));
        f.field = qobject_cast<QLineEdit *>(focused());
        f.button = form->mainButton();
        f.path = QStringLiteral("/api/types");
    } else {
        f.window = show(QStringLiteral("TourPackage"));
        FormDialog *dialog
            = openDialog(f.window.get(), qobject_cast<TourPackage *>(f.window.get())->newButton());
        if (!dialog)
            return f;
        typeHere(QStringLiteral("Lake"));
        tab();
        typeHere(QStringLiteral("4 hours"));
        f.field = qobject_cast<QLineEdit *>(focused());
        for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
            if (b->text() == QLatin1String("Save"))
                f.button = b;
        }
        f.path = QStringLiteral("/api/packages");
    }
    return f;
}

// Moves the keyboard to `choice`'s box, as Tab would, and waits until it holds the focus.
bool focusChoice(DropdownTextFrom *choice)
{
    if (!choice)
        return false;
    choice->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([choice] {
        return focused() && (focused() == choice || choice->isAncestorOf(focused()));
    });
}

// Picks the first entry of every shown drop-down of `scope` that has no choice yet (the bank a
// payment by bank asks for; New Payment's method, which starts with none), and gives the window
// the keys back as a window manager does when a list closes.
bool pickWhatIsAsked(QWidget *scope)
{
    // (A list closes on the next turn of the event loop after its pick.)
    const auto listClosed = [] {
        return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); });
    };
    for (DropdownTextFrom *d : scope->findChildren<DropdownTextFrom *>()) {
        if (!d->isVisible() || d->currentChoice())
            continue;
        if (!listClosed() || !focusChoice(d))
            return false;
        // The list opens with no row lit; Down lights the first, Enter takes it.
        pagekit::keys(d, QStringLiteral("Enter Down Enter"));
        if (!listClosed() || !d->currentChoice())
            return false;
    }
    return true;
}

// A window whose page the test changes, as the program's window changes its pages.
struct PageWindow {
    PageWindow()
        : layout(new QVBoxLayout(&window))
    {
        window.resize(1200, 800);
    }

    QWidget *open(const QString &name)
    {
        delete page;
        page = PageTable::instance().build(PageDescriptor {name, {}});
        layout->addWidget(page);
        page->show();
        window.show();
        window.activateWindow();
        return page;
    }

    QWidget window;
    QVBoxLayout *layout;
    QPointer<QWidget> page;
};

// Tabs through `window` until `target` has the focus, as a keyboard user gets there.
bool tabTo(QWidget *window, QWidget *target)
{
    if (!target || !QTest::qWaitFor([target] { return target->isVisible(); }))
        return false;
    for (int i = 0; i < 40 && focused() != target; ++i)
        pagekit::keys(window, QStringLiteral("Tab"));
    return focused() == target;
}

// Opens in `shown` the page of a box that Return opens ("the dashboard's date-range box", "New
// Vehicle Category", "a date picker", "a time picker") and Tabs to what opens it: that widget.
QWidget *openerOf(const QString &box, PageWindow &shown, TestService &service)
{
    if (box == "the dashboard's date-range box") {
        auto *dashboard = qobject_cast<Dashbordmain *>(shown.open(QStringLiteral("Dashbordmain")));
        return dashboard && tabTo(&shown.window, dashboard->tiles().value(0)) ? focused() : nullptr;
    }
    if (box == "New Vehicle Category") {
        service.reply("GET", "/api/vehicle-categories", 200, "[]");
        QWidget *page = shown.open(QStringLiteral("VehicleCategoryPage"));
        for (QPushButton *b : page->findChildren<QPushButton *>()) {
            if (b->text() == QLatin1String("New Vehicle Category"))
                return tabTo(&shown.window, b) ? b : nullptr;
        }
        return nullptr;
    }
    service.reply("GET", "/api/halls", 200, "[]");
    service.reply("GET", "/api/booked-room", 200, "[]");
    auto *form = qobject_cast<FormPage *>(shown.open(QStringLiteral("NewHallBookingPage")));
    if (!form || !QTest::qWaitFor([form] { return form->showsForm(); }))
        return nullptr;
    if (box == "a time picker") {
        // The times are asked for an hourly booking.
        if (!pagekit::pick(pagekit::field<DropdownTextFrom>(form, QStringLiteral("Booking Type")),
                QStringLiteral("Hourly")))
            return nullptr;
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // (The offscreen platform leaves no window active once a list picked from has closed.)
        shown.window.activateWindow();
    }
    auto *field = pagekit::field<TextFromPage>(
        form, box == "a date picker" ? QStringLiteral("Start Date") : QStringLiteral("Start Time"));
    return field && tabTo(&shown.window, field->lineEdit()) ? field->lineEdit() : nullptr;
}

} // namespace enterkeys

class TestEnterKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }

    void enterInASingleLineField_data();
    void enterInASingleLineField();
    void signInTabOrder();
    void aSecondEnterSendsNothingNew_data();
    void aSecondEnterSendsNothingNew();
    void anOutcomeStaysWithItsPress_data();
    void anOutcomeStaysWithItsPress();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void aBoxClosedWithEscapeLeavesNoKeyHeld_data();
    void aBoxClosedWithEscapeLeavesNoKeyHeld();

private:
    static bool clickInto(QWidget *edit) { return enterkeys::clickInto(edit); }
};

void TestEnterKeys::enterInASingleLineField_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("twice"); // a second Enter at the same moment, after the reply
    QTest::addColumn<QStringList>("sent");

    const QStringList login {"POST /api/hotel-login"};
    const QStringList roomType {"POST /api/types"};
    const QStringList package {"POST /api/packages"};
    const QStringList none;

    QTest::newRow("sign-in") << "sign-in" << false << false << login;
    QTest::newRow("sign-in, keypad Enter") << "sign-in" << true << false << login;
    QTest::newRow("sign-in, double Enter") << "sign-in" << false << true << login;
    QTest::newRow("form page") << "form page" << false << false << roomType;
    QTest::newRow("form page, keypad Enter") << "form page" << true << false << roomType;
    QTest::newRow("form page, double Enter") << "form page" << false << true << roomType;
    QTest::newRow("form dialog") << "form dialog" << false << false << package;
    QTest::newRow("form dialog, keypad Enter") << "form dialog" << true << false << package;
    QTest::newRow("form dialog, double Enter") << "form dialog" << false << true << package;
    QTest::newRow("form page, a field left empty") << "empty field" << false << false << none;
    QTest::newRow("a multi-line field") << "multi-line" << false << false << none;
    QTest::newRow("an open drop-down list") << "drop-down" << false << false << none;
    QTest::newRow("a busy page") << "busy" << false << false << roomType;
}

void TestEnterKeys::enterInASingleLineField()
{
    QFETCH(QString, where);
    QFETCH(bool, keypad);
    QFETCH(bool, twice);
    QFETCH(QStringList, sent);

    pagekit::Kit kit(enterkeys::token);
    // Replies faster than a double press: the button is back before the second Enter.
    kit.service->reply("POST", "/api/hotel-login", 200,
        R"({"message":"These credentials do not match our records."})");
    kit.service->reply("POST", "/api/types", 200, R"({"message":"Type Created"})");
    kit.service->reply("POST", "/api/packages", 200, R"({"message":"Package Created"})");
    kit.service->reply("GET", "/api/packages", 200, "[]");
    kit.service->reply("GET", "/api/room-types", 200, R"([{"type":"Single"},{"type":"Suite"}])");
    std::optional<pagekit::StillPressClock> still;
    if (twice)
        still.emplace();

    std::unique_ptr<QWidget> page;
    QWidget *field = nullptr; // where Enter is pressed
    if (where == "sign-in") {
        page = enterkeys::show(QStringLiteral("HotelLoginPage"));
        auto *login = qobject_cast<HotelLoginPage *>(page.get());
        QVERIFY(clickInto(login->usernameField()->lineEdit()));
        enterkeys::typeHere(QStringLiteral("desk@lake.test"));
        enterkeys::tab();
        QCOMPARE(enterkeys::focused(), login->passwordField()->lineEdit());
        enterkeys::typeHere(QStringLiteral("pa55-Secret!"));
    } else if (where == "form dialog") {
        page = enterkeys::show(QStringLiteral("TourPackage"));
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        QTest::mouseClick(qobject_cast<TourPackage *>(page.get())->newButton(), Qt::LeftButton);
        QTRY_COMPARE(FormDialog::openDialogs().size(), 1);
        FormDialog *dialog = FormDialog::openDialogs().constFirst();
        QVERIFY(clickInto(dialog->findChildren<TextFromPage *>().value(0)->lineEdit()));
        enterkeys::typeHere(QStringLiteral("Lake"));
        enterkeys::tab();
        enterkeys::typeHere(QStringLiteral("4 hours"));
    } else if (where == "drop-down") {
        page = enterkeys::show(QStringLiteral("NewRoomPage"));
        auto *room = qobject_cast<NewRoomPage *>(page.get());
        QTRY_VERIFY(room->showsForm() && !room->typeField()->options().items.isEmpty());
        auto *number = pagekit::field<TextFromPage>(room, QStringLiteral("Number"));
        QVERIFY(number);
        QVERIFY(clickInto(number->lineEdit()));
        enterkeys::typeHere(QStringLiteral("305"));
        room->typeField()->openMenu();
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The key typed on in the field the list opened from, and then the key the list takes
        // (it highlights or picks a row).
        QTest::keyClick(number->lineEdit(), Qt::Key_Return);
        QTest::keyClick(enterkeys::focused(), Qt::Key_Return);
        if (QApplication::activePopupWidget())
            QTest::keyClick(enterkeys::focused(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        page = enterkeys::show(QStringLiteral("NewRoomTypePage"));
        auto *form = qobject_cast<FormPage *>(page.get());
        QPlainTextEdit *notes = nullptr; // the form owns it once added
        if (where == "multi-line") {
            notes = new QPlainTextEdit;
            form->addWidget(notes);
        }
        QVERIFY(clickInto(form->findChild<TextFromPage *>()->lineEdit()));
        if (where != "empty field")
            enterkeys::typeHere(QStringLiteral("Suite"));
        if (where == "multi-line") {
            QVERIFY(clickInto(notes));
            enterkeys::typeHere(QStringLiteral("By the sea"));
        }
        if (where == "busy") {
            kit.service->reply(
                "POST", "/api/types", 200, R"({"message":"Type Created"})", pagekit::heldReply());
            QTest::mouseClick(form->saveButton()->button(), Qt::LeftButton);
            QTRY_COMPARE(kit.service->requests("POST", "/api/types").size(), 1);
            QVERIFY(form->isSaving());
        }
    }
    field = enterkeys::focused();
    QVERIFY(field);

    if (where != "drop-down") {
        QTest::keyClick(field, keypad ? Qt::Key_Enter : Qt::Key_Return,
            keypad ? Qt::KeypadModifier : Qt::NoModifier);
    }
    if (twice) {
        QTRY_COMPARE(enterkeys::changesSent(*kit.service).size(), 1);
        pagekit::settle(*kit.service);
        QTRY_VERIFY(!pagekit::notificationTexts().isEmpty()); // the reply is in
        if (field != enterkeys::focused())
            QVERIFY(clickInto(field));
        QTest::keyClick(field, Qt::Key_Return);
    }
    pagekit::settle(*kit.service);
    QCOMPARE(enterkeys::changesSent(*kit.service), sent);

    if (where == "multi-line") {
        QCOMPARE(
            qobject_cast<QPlainTextEdit *>(field)->toPlainText(), QStringLiteral("By the sea\n"));
    } else if (where == "empty field") {
        // Checked as a click checks: the field is marked.
        QVERIFY(page->findChild<TextFromPage *>()->isInvalid());
    } else if (where == "drop-down") {
        // Nor was Save pressed: it would have marked the fields left empty.
        for (FormField *f : page->findChildren<FormField *>())
            QVERIFY2(!f->isInvalid(), qPrintable(f->name()));
    } else if (where == "busy") {
        kit.service->release();
        pagekit::settle(*kit.service);
    }
}

// Tab walks the sign-in page in reading order: the e-mail, the password, "login" (the eye of the
// password field is pressed with the mouse, and leaves the order).
void TestEnterKeys::signInTabOrder()
{
    pagekit::Kit kit(enterkeys::token);
    std::unique_ptr<QWidget> page = enterkeys::show(QStringLiteral("HotelLoginPage"));
    auto *login = qobject_cast<HotelLoginPage *>(page.get());
    QVERIFY(clickInto(login->usernameField()->lineEdit()));
    enterkeys::tab();
    QCOMPARE(enterkeys::focused(), login->passwordField()->lineEdit());
    enterkeys::tab();
    QCOMPARE(enterkeys::focused(), login->loginButton());
}

void TestEnterKeys::aSecondEnterSendsNothingNew_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("first"); // how the first press, an Enter, ended
    QTest::addColumn<QString>("then"); // what the user does next
    QTest::addColumn<int>("sends"); // what that sends

    for (const char *form : {"check-out", "new payment", "form page", "form page with choices",
             "form dialog", "update booking table", "new table booking", "new item"}) {
        // What the form would send decides, not what happened to its widgets.
        QTest::addRow("%s: typed and undone after a success", form)
            << form << "success" << "type and undo, Enter" << 0;
        QTest::addRow("%s: Enter held down after a refusal", form)
            << form << "always refused" << "hold Enter" << 1;
        QTest::addRow("%s: Enter held down after a refusal, repeats as releases and presses", form)
            << form << "always refused" << "hold Enter, repeats as releases and presses" << 1;
        if (QByteArray(form) != "form page" && QByteArray(form) != "form dialog") {
            QTest::addRow("%s: a drop-down opened and closed after a success", form)
                << form << "success" << "open and close, Enter" << 0;
            QTest::addRow("%s: the same entry picked again after a success", form)
                << form << "success" << "pick the same, Enter" << 0;
            QTest::addRow("%s: another entry picked after a success", form)
                << form << "success" << "pick another, Enter" << 1;
        }
        QTest::addRow("%s: Enter after a success, nothing changed", form)
            << form << "success" << "Enter" << 0;
        // Enter again while the reply is held sends nothing either.
        QTest::addRow("%s: Enter while the reply is held, and after its success", form)
            << form << "held" << "Enter" << 0;
        QTest::addRow(
            "%s: Enter while the reply is held, and a field changed after its success", form)
            << form << "held" << "change, Enter" << 1;
        QTest::addRow("%s: Enter after a success and a field changed", form)
            << form << "success" << "change, Enter" << 1;
        QTest::addRow("%s: Enter after a refusal", form) << form << "refused" << "Enter" << 1;
        QTest::addRow("%s: Enter after no reply", form) << form << "no reply" << "Enter" << 1;
        QTest::addRow("%s: a click after a success", form) << form << "success" << "click" << 1;
        QTest::addRow("%s: Enter on the focused button after a success", form)
            << form << "success" << "Enter on the button" << 0;
    }
}

void TestEnterKeys::aSecondEnterSendsNothingNew()
{
    QFETCH(QString, form);
    QFETCH(QString, first);
    QFETCH(QString, then);
    QFETCH(int, sends);

    pagekit::Kit kit(enterkeys::token);
    kit.service->reply("GET", "/api/packages", 200, "[]");
    for (const char *path : {"/api/booking/payment", "/api/types", "/api/packages",
             "/api/rules/update/4", "/api/table-bookings/1", "/api/table-bookings", "/api/items"}) {
        kit.service->reply("POST", path, 200, R"({"message":"Saved"})");
        if (first == "held")
            kit.service->replyOnce(
                "POST", path, 200, R"({"message":"Saved"})", pagekit::heldReply());
        else if (first == "always refused")
            kit.service->reply("POST", path, 422, R"({"errors":"Refused"})");
        else if (first == "refused")
            kit.service->replyOnce("POST", path, 422, R"({"errors":"Refused"})");
        else if (first == "no reply")
            kit.service->replyOnce("POST", path, 200, QByteArray(), ReplyOptions {.drop = true});
    }
    enterkeys::SendingForm f = enterkeys::openSendingForm(form, *kit.service);
    QVERIFY(f.field && f.button);
    const auto sent = [&] { return kit.service->requests("POST", f.path).size(); };
    if (f.choice && !f.choice->currentChoice()) {
        QVERIFY(enterkeys::pickWhatIsAsked(f.window.get()));
        QVERIFY(clickInto(f.field));
    }

    QTest::keyClick(f.field, Qt::Key_Return);
    QTRY_COMPARE(sent(), 1);
    if (first == "held") {
        QTest::keyClick(f.field, Qt::Key_Return);
        pagekit::settle(*kit.service);
        QCOMPARE(sent(), 1);
        QCOMPARE(kit.service->release("POST", f.path), 1);
    }
    // The outcome is told and the button is back.
    QTRY_VERIFY(!pagekit::notificationTexts().isEmpty());
    QTRY_VERIFY(f.button && f.button->isVisible() && f.button->isEnabled());
    pagekit::settle(*kit.service);
    QVERIFY2(f.field, "the form was built again: its field is gone");
    QTRY_VERIFY(f.button->isVisible() && f.button->isEnabled());

    if (then == "click") {
        QTest::mouseClick(f.button, Qt::LeftButton);
    } else if (then.startsWith("hold Enter")) {
        // The key goes down and stays: its press is taken, then the system repeats it (some
        // systems do not flag their repeats), long after the reply has brought the button back.
        // X11 tells each repeat as a release and a press with one timestamp.
        const bool pairs = then.endsWith("as releases and presses");
        quint64 at = 7'000'000;
        if (enterkeys::focused() != f.field)
            QVERIFY(clickInto(f.field));
        if (pairs)
            pagekit::keyAt(f.field, QEvent::KeyPress, Qt::Key_Return, at);
        else
            QTest::keyPress(f.field, Qt::Key_Return);
        QTRY_COMPARE(sent(), 2);
        pagekit::settle(*kit.service);
        QTRY_VERIFY(f.button->isVisible() && f.button->isEnabled());
        for (int i = 0; i < 3; ++i) {
            if (pairs) {
                at += 33;
                pagekit::keyAt(f.field, QEvent::KeyRelease, Qt::Key_Return, at);
                pagekit::keyAt(f.field, QEvent::KeyPress, Qt::Key_Return, at);
            } else {
                QTest::keyPress(f.field, Qt::Key_Return);
            }
            pagekit::settle(*kit.service);
        }
        if (pairs)
            pagekit::keyAt(f.field, QEvent::KeyRelease, Qt::Key_Return, at + 40);
        else
            QTest::keyRelease(f.field, Qt::Key_Return);
    } else if (then == "Enter on the button") {
        f.button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(enterkeys::focused(), f.button.data());
        QTest::keyClick(f.button, Qt::Key_Return);
    } else {
        if (then.startsWith("open and close")) {
            QVERIFY(enterkeys::focusChoice(f.choice));
            pagekit::keys(f.choice, QStringLiteral("Enter"));
            QTRY_VERIFY(QApplication::activePopupWidget());
            pagekit::keys(f.choice, QStringLiteral("Escape"));
        } else if (then.startsWith("pick the same")) {
            QVERIFY(enterkeys::focusChoice(f.choice));
            // The list opens on the current choice; Enter takes it.
            pagekit::keys(f.choice, QStringLiteral("Enter Enter"));
        } else if (then.startsWith("pick another")) {
            QVERIFY(enterkeys::focusChoice(f.choice));
            const std::optional<QString> before = f.choice->currentChoice();
            pagekit::keys(f.choice, QStringLiteral("Enter Down Enter"));
            QTRY_VERIFY(f.choice->currentChoice() != before);
            QVERIFY(enterkeys::pickWhatIsAsked(f.window.get()));
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (enterkeys::focused() != f.field)
            QVERIFY(clickInto(f.field));
        if (then.startsWith("change"))
            QTest::keyClick(f.field, Qt::Key_0);
        if (then.startsWith("type and undo")) {
            QTest::keyClick(f.field, Qt::Key_5);
            QTest::keyClick(f.field, Qt::Key_Backspace);
        }
        QTest::keyClick(f.field, Qt::Key_Return);
    }
    if (sends)
        QTRY_COMPARE(sent(), 1 + sends);
    pagekit::settle(*kit.service);
    QCOMPARE(sent(), 1 + sends);
}

void TestEnterKeys::anOutcomeStaysWithItsPress_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("leftStatus"); // the reply to the page left
    QTest::addColumn<int>("nextStatus"); // the reply to the page opened after it
    QTest::addColumn<int>("sends"); // what a second Enter on the page opened after it sends

    for (const char *form : {"update booking table", "new table booking", "food type dialog"}) {
        QTest::addRow("%s: left before its success, the next one refused", form)
            << form << 200 << 422 << 1;
        // (A dialog closes on its success: nothing is left to press Enter in.)
        if (QByteArray(form) != "food type dialog") {
            QTest::addRow("%s: left before its refusal, the next one's success", form)
                << form << 422 << 200 << 0;
        }
    }
}

// A form pressed with Enter and left before its reply: its record's page closed and another's
// opened, with the same values. The reply of the page left comes while the other shows. The
// other page's Enter sends, since it has sent nothing yet, and what its next Enter does follows
// from its own reply alone.
void TestEnterKeys::anOutcomeStaysWithItsPress()
{
    QFETCH(QString, form);
    QFETCH(int, leftStatus);
    QFETCH(int, nextStatus);
    QFETCH(int, sends);

    pagekit::Kit kit(enterkeys::token);
    const auto replyOf = [](int status) {
        return status == 200 ? QByteArray(R"({"message":"Saved"})")
                             : QByteArray(R"({"errors":"Refused"})");
    };
    enterkeys::SendingForm left = enterkeys::openSendingForm(form, *kit.service, 1);
    QVERIFY(left.field && left.button);
    const QString leftPath = left.path;
    kit.service->replyOnce("POST", leftPath, leftStatus, replyOf(leftStatus), pagekit::heldReply());
    QTest::keyClick(left.field, Qt::Key_Return);
    QVERIFY(kit.service->waitForRequests("POST", leftPath, 1));
    left.window.reset();

    enterkeys::SendingForm next = enterkeys::openSendingForm(form, *kit.service, 2);
    QVERIFY(next.field && next.button);
    kit.service->reply("POST", next.path, nextStatus, replyOf(nextStatus));
    const auto sent = [&] { return kit.service->requests("POST", next.path).size(); };
    const qsizetype before = sent(); // the page left sent to the same place when it made a record
    QCOMPARE(kit.service->release("POST", leftPath), 1);
    pagekit::settle(*kit.service);
    QVERIFY(next.field && next.button);

    // Both Enters in the same field, the form as it was opened.
    const auto enter = [&] {
        if (!QTest::qWaitFor([&] {
                return next.button && next.button->isVisible() && next.button->isEnabled();
            }))
            return false;
        if (enterkeys::focused() != next.field && !enterkeys::clickInto(next.field))
            return false;
        QTest::keyClick(next.field, Qt::Key_Return);
        return true;
    };
    const qsizetype told = pagekit::notificationTexts().size();
    QVERIFY(enter());
    QTRY_COMPARE(sent(), before + 1);
    QTRY_VERIFY(pagekit::notificationTexts().size() > told);
    pagekit::settle(*kit.service);
    QVERIFY(enter());
    if (sends)
        QTRY_COMPARE(sent(), before + 1 + sends);
    pagekit::settle(*kit.service);
    QCOMPARE(sent(), before + 1 + sends);
}

void TestEnterKeys::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");

    QTest::newRow("login") << "login" << "POST /api/hotel-login";
    QTest::newRow("a form page's Save") << "form page" << "POST /api/types";
    QTest::newRow("a dialog's Save") << "dialog Save" << "POST /api/packages";
    QTest::newRow("a dialog's Cancel") << "dialog Cancel" << "closed";
    QTest::newRow("the back arrow") << "back arrow" << "back";
    QTest::newRow("the delete alert's Ok") << "alert Ok" << "cancelled";
}

void TestEnterKeys::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(QString, expected);

    pagekit::Kit kit(enterkeys::token);
    kit.service->reply("POST", "/api/hotel-login", 200,
        R"({"message":"These credentials do not match our records."})");
    kit.service->reply("POST", "/api/types", 200, R"({"message":"Type Created"})");
    kit.service->reply("POST", "/api/packages", 200, R"({"message":"Package Created"})");
    kit.service->reply("GET", "/api/packages", 200, "[]");

    std::unique_ptr<QWidget> page;
    QPointer<QAbstractButton> target;
    QString outcome;
    std::unique_ptr<QSignalSpy> spy;
    bool removed = false;
    QPointer<Alert> alert;
    if (button == "login") {
        page = enterkeys::show(QStringLiteral("HotelLoginPage"));
        auto *login = qobject_cast<HotelLoginPage *>(page.get());
        QVERIFY(clickInto(login->usernameField()->lineEdit()));
        enterkeys::typeHere(QStringLiteral("desk@lake.test"));
        QVERIFY(clickInto(login->passwordField()->lineEdit()));
        enterkeys::typeHere(QStringLiteral("pa55-Secret!"));
        target = login->loginButton();
    } else if (button == "form page") {
        page = enterkeys::show(QStringLiteral("NewRoomTypePage"));
        auto *form = qobject_cast<FormPage *>(page.get());
        QVERIFY(clickInto(form->findChild<TextFromPage *>()->lineEdit()));
        enterkeys::typeHere(QStringLiteral("Suite"));
        target = form->mainButton();
    } else if (button.startsWith("dialog")) {
        enterkeys::SendingForm f = enterkeys::openSendingForm(QStringLiteral("form dialog"), *kit.service);
        QVERIFY(f.button);
        page = std::move(f.window);
        FormDialog *dialog = FormDialog::openDialogs().value(0);
        QVERIFY(dialog);
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        for (QPushButton *b : buttons) {
            if (b->text() == (button == "dialog Save" ? "Save" : "Cancel"))
                target = b;
        }
    } else if (button == "back arrow") {
        auto *bar = new PageTitleBar(QStringLiteral("Update Room"), true);
        bar->setGoesBack(false);
        page.reset(bar);
        page->resize(800, 80);
        page->show();
        page->activateWindow();
        spy = std::make_unique<QSignalSpy>(bar, &PageTitleBar::backClicked);
        target = bar->backButton();
    } else {
        page = std::make_unique<QWidget>();
        page->resize(800, 600);
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        alert = crud::confirmDelete(
            page.get(), [&removed](crud::Completion) { removed = true; }, [] {});
        QVERIFY(alert && alert->dialog());
        QTRY_VERIFY(alert->dialog()->isVisible());
        target = alert->dialog()->findChild<QPushButton *>(QStringLiteral("alertOk"));
    }
    QVERIFY(target);
    QVERIFY(QTest::qWaitForWindowActive(target->window()));
    // Tabbed onto, as a keyboard user reaches it.
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(enterkeys::focused(), target.data());
    QTest::keyClick(target, Qt::Key_Return);
    pagekit::settle(*kit.service);

    if (expected.startsWith("POST")) {
        QCOMPARE(enterkeys::changesSent(*kit.service), QStringList {expected});
    } else if (expected == "closed") {
        QTRY_VERIFY(FormDialog::openDialogs().isEmpty());
        QCOMPARE(enterkeys::changesSent(*kit.service), QStringList());
    } else if (expected == "back") {
        QCOMPARE(spy->size(), 1);
    } else {
        // The alert's safe answer: closed, nothing removed.
        QTRY_VERIFY(!alert || !alert->isOpen());
        QVERIFY(!removed);
    }
}

void TestEnterKeys::aBoxClosedWithEscapeLeavesNoKeyHeld_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("then"); // where the next Return goes

    for (const char *box : {"the dashboard's date-range box", "New Vehicle Category",
             "a date picker", "a time picker"}) {
        QTest::addRow("%s, then what opened it", box) << box << "the opener";
        QTest::addRow("%s, then the sign-in page", box) << box << "the sign-in page";
    }
}

// Return opens a box, Escape closes it; the next Return in the window under it presses, on the
// same page or on the page that follows. (The release of the Return that opened the box reached
// no one: the box blocked its window.)
void TestEnterKeys::aBoxClosedWithEscapeLeavesNoKeyHeld()
{
    QFETCH(QString, box);
    QFETCH(QString, then);

    pagekit::Kit kit(enterkeys::token);
    kit.service->reply("POST", "/api/hotel-login", 200,
        R"({"message":"These credentials do not match our records."})");
    enterkeys::PageWindow shown;
    QWidget *opener = enterkeys::openerOf(box, shown, *kit.service);
    QVERIFY2(opener, "the keys never reached what opens the box");

    pagekit::keys(&shown.window, QStringLiteral("Enter"));
    QTRY_VERIFY(QApplication::activeModalWidget());
    pagekit::keys(QApplication::activeModalWidget(), QStringLiteral("Escape"));
    QTRY_VERIFY(!QApplication::activeModalWidget());

    if (then == "the opener") {
        // The keys are back where they were.
        QTRY_COMPARE(enterkeys::focused(), opener);
        pagekit::keys(&shown.window, QStringLiteral("Enter"));
        QTRY_VERIFY(QApplication::activeModalWidget());
        pagekit::keys(QApplication::activeModalWidget(), QStringLiteral("Escape"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        return;
    }
    auto *login = qobject_cast<HotelLoginPage *>(shown.open(QStringLiteral("HotelLoginPage")));
    QVERIFY(login);
    QVERIFY(clickInto(login->usernameField()->lineEdit()));
    enterkeys::typeHere(QStringLiteral("desk@lake.test"));
    QVERIFY(clickInto(login->passwordField()->lineEdit()));
    enterkeys::typeHere(QStringLiteral("pa55-Secret!"));
    pagekit::keys(&shown.window, QStringLiteral("Enter"));
    pagekit::settle(*kit.service);
    QCOMPARE(enterkeys::changesSent(*kit.service), QStringList {"POST /api/hotel-login"});
}

QTEST_MAIN(TestEnterKeys)
#include "tst_enterkeys.moc"
