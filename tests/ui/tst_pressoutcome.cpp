// What the user sees after a press, whatever the service does: the notification of a save stands
// above the dialog that is open over the window, a save that gets no reply or a wordless refusal
// says so, its button comes back and its form keeps its values, and a double-click sends once.
#include "accounts/bankpage.h"
#include "booking/newbookingvatpage.h"
#include "core/changenotifier.h"
#include "hall/hallcategorypage.h"
#include "hall/hallmanagement.h"
#include "hotel/hotel.h"
#include "hotel/hotelrulespage.h"
#include "hotel/roomreviewshowpage.h"
#include "restaurant/restaurant.h"
#include "restaurant/tablebooking/newtablebookingpage.h"
#include "support/pagekit.h"
#include "tour/tourmanagement.h"
#include "tour/tourpackage.h"
#include "ui/crud.h"
#include "ui/customdatetimebox.h"
#include "ui/datatable.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formdialog.h"
#include "ui/notifications.h"
#include "ui/pressgate.h"
#include "ui/seams.h"
#include "ui/siderequests.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace pressoutcome {

const QString token = QStringLiteral("tok-press-71d0");

// The widget drawn at `global` on the screen: the topmost window there, then down its children
// in stacking order (the last child is drawn on top), mouse-transparent ones too.
QWidget *drawnAt(const QPoint &global)
{
    QWidget *widget = QApplication::topLevelAt(global);
    while (widget) {
        QWidget *next = nullptr;
        const QObjectList &children = widget->children();
        for (auto it = children.crbegin(); it != children.crend() && !next; ++it) {
            auto *child = qobject_cast<QWidget *>(*it);
            if (child && !child->isWindow() && child->isVisible()
                && child->geometry().contains(widget->mapFromGlobal(global)))
                next = child;
        }
        if (!next)
            return widget;
        widget = next;
    }
    return nullptr;
}

QList<QWidget *> notificationsOnScreen()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::allWidgets()) {
        if ((w->objectName() == QLatin1String("floatingNotification")
                || w->objectName() == QLatin1String("plainNotification"))
            && w->isVisible())
            shown.append(w);
    }
    return shown;
}

// A main window holding `page`, shown, that the notifications stand over.
std::unique_ptr<QWidget> windowWith(QWidget *page)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(page);
    window->setGeometry(40, 40, 1083, 600);
    window->show();
    Notifications::setHost(window.get());
    [&] { QVERIFY(QTest::qWaitForWindowExposed(window.get())); }();
    return window;
}

void typeInto(FormDialog *dialog, const QString &text)
{
    for (TextFromPage *field : dialog->findChildren<TextFromPage *>())
        pagekit::type(field, text);
}

} // namespace pressoutcome

using namespace pressoutcome;

class TestPressOutcome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initHall();
        initHotel();
        initRestaurant();
        initTour();
    }
    void init()
    {
        kit_ = std::make_unique<pagekit::Kit>(token);
        Clock::setNow(QDateTime(QDate(2024, 2, 1), QTime(10, 0)));
    }
    void cleanup()
    {
        Clock::setNow({});
        Notifications::setHost(nullptr);
        kit_.reset();
    }

    void notificationStandsAboveTheDialog_data();
    void notificationStandsAboveTheDialog();
    void notificationOutlivesItsDialog();
    void failedSaveSaysSo_data();
    void failedSaveSaysSo();
    void doubleClickSendsOnce_data();
    void doubleClickSendsOnce();

private:
    std::unique_ptr<pagekit::Kit> kit_;
};

void TestPressOutcome::notificationStandsAboveTheDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("status");
    for (const char *dialog : {"hall category", "tour package", "date box"}) {
        for (const int status : {200, 422})
            QTest::addRow("%s, %d", dialog, status) << QString::fromLatin1(dialog) << status;
    }
}

// The save's outcome, success or refusal, is seen above the dialog still open over the window.
void TestPressOutcome::notificationStandsAboveTheDialog()
{
    QFETCH(QString, dialog);
    QFETCH(int, status);
    const QByteArray body = R"({"message":"Saved here","error":"Taken here"})";

    std::unique_ptr<QWidget> window;
    QPointer<QDialog> open;
    std::function<void()> press;
    if (dialog != QLatin1String("date box")) {
        const bool hall = dialog == QLatin1String("hall category");
        const QString path = hall ? QStringLiteral("/api/hall-categories") : QStringLiteral("/api/packages");
        kit_->service->reply("GET", path, 200, "[]");
        kit_->service->reply("POST", path, status, body, pagekit::delayed(100));
        FormDialog *box = nullptr;
        if (hall) {
            auto *page = new HallCategoryPage;
            window = windowWith(page);
            box = page->newhallcategorybox();
        } else {
            auto *page = new TourPackage;
            window = windowWith(page);
            box = page->newpackagesbox();
        }
        box->open();
        typeInto(box, "7");
        open = box;
        press = [box] { QTest::mouseClick(box->button("Save"), Qt::LeftButton); };
    } else {
        // A save of the page ends while its date box is open.
        kit_->service->reply("POST", "/api/probe", status, body, pagekit::delayed(100));
        auto *page = new QWidget;
        window = windowWith(page);
        auto *box = new CustomDatetimebox({}, {}, {}, page);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        open = box;
        auto *holder = new ChangeNotifier;
        holder->setParent(page);
        press = [holder, page] {
            siderequests::change(holder,
                ServiceRequest::post(QStringLiteral("/api/probe"),
                    MultipartBody {{{QStringLiteral("name"), QStringLiteral("x")}}, {}}),
                page, {});
        };
    }
    QVERIFY(QTest::qWaitForWindowExposed(open.data()));
    // The screen shows the dialog over the window.
    const QPoint middle = window->mapToGlobal(window->rect().center());
    QVERIFY(open->isAncestorOf(drawnAt(middle)) || drawnAt(middle) == open);

    press();
    QTRY_VERIFY(!pagekit::notificationTexts().isEmpty());
    QVERIFY(pagekit::notificationTexts().contains(
        status == 200 ? "floating: Saved here" : "floating: Taken here"));
    QTRY_VERIFY(!notificationsOnScreen().isEmpty());
    for (QWidget *notification : notificationsOnScreen()) {
        QTRY_VERIFY(notification->isVisible() && notification->width() > 0);
        const QPoint centre = notification->mapToGlobal(notification->rect().center());
        QWidget *drawn = drawnAt(centre);
        QVERIFY2(drawn == notification || notification->isAncestorOf(drawn),
            qPrintable(QStringLiteral("under %1 is %2")
                           .arg(notification->objectName(),
                               drawn ? QString::fromLatin1(drawn->metaObject()->className())
                                     : QStringLiteral("nothing"))));
    }
    if (open)
        open->close();
}

// A notification shown over a dialog stays its full time after the dialog closes.
void TestPressOutcome::notificationOutlivesItsDialog()
{
    auto *page = new QWidget;
    std::unique_ptr<QWidget> window = windowWith(page);
    auto *box = new FormDialog(page, {.title = QStringLiteral("Box")});
    box->open();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    showFloatingNotification(QStringLiteral("Saved"));
    QTRY_COMPARE(notificationsOnScreen().size(), 1);
    const QPointer<QWidget> notification = notificationsOnScreen().first();
    QVERIFY(box->isAncestorOf(notification));
    box->reject();
    QTRY_VERIFY(FormDialog::openDialogs().isEmpty());
    QTest::qWait(50);
    QVERIFY(notification && notification->isVisible());
    QVERIFY(window->isAncestorOf(notification));
    const QPoint centre = notification->mapToGlobal(notification->rect().center());
    QVERIFY(drawnAt(centre) == notification || notification->isAncestorOf(drawnAt(centre)));
    QTRY_VERIFY_WITH_TIMEOUT(!notification, Notifications::durationMs + 2000);
}

void TestPressOutcome::failedSaveSaysSo_data()
{
    QTest::addColumn<QString>("send");
    QTest::addColumn<bool>("replies"); // false: the connection drops before any reply
    QTest::addColumn<QStringList>("shown");

    const QString noReply = QStringLiteral("floating: ") + crud::noReplyText();
    const QString refused = QStringLiteral("floating: ") + crud::refusedText(500);
    QTest::newRow("house rules, no reply") << "house rules" << false << QStringList {noReply};
    QTest::newRow("house rules, 500 HTML") << "house rules" << true << QStringList {refused};
    QTest::newRow("hall category, no reply")
        << "hall category" << false
        << QStringList {noReply, QStringLiteral("plain: Hall Category not Created")};
    QTest::newRow("hall category, 500 HTML")
        << "hall category" << true
        << QStringList {refused, QStringLiteral("plain: Hall Category not Created")};
    QTest::newRow("tour package, no reply") << "tour package" << false << QStringList {noReply};
    QTest::newRow("tour package, 500 HTML") << "tour package" << true << QStringList {refused};
    // The table booking tells a refusal in its own fixed words.
    QTest::newRow("table booking, no reply") << "table booking" << false << QStringList {noReply};
    QTest::newRow("table booking, 500 HTML")
        << "table booking" << true
        << QStringList {QStringLiteral("plain: Table Booking Unsuccessfull")};
}

// Whatever became of a save, the user is told, the button is back (a press sends again) and the
// form keeps what was typed or picked.
void TestPressOutcome::failedSaveSaysSo()
{
    QFETCH(QString, send);
    QFETCH(bool, replies);
    QFETCH(QStringList, shown);

    std::unique_ptr<QWidget> page;
    QString path;
    std::function<void()> press;
    std::function<bool()> buttonBack;
    std::function<bool()> valuesKept;
    TestService &service = *kit_->service;
    const auto scriptFailure = [&] {
        if (replies)
            service.replyNotJson("POST", path, 500);
        else
            service.drop("POST", path);
    };

    if (send == QLatin1String("house rules")) {
        service.reply("GET", "/api/rules",
            200,
            R"({"id":4,"hotel_id":1,"minimum_stay":"1 night","security":"On Site",)"
            R"("on_site_staff":"Yes","house_keeping":"Additional Fee",)"
            R"("house_keeping_frequency":"Weekly","front_desk":"24-hour staffing",)"
            R"("extra_people":"No Charge","security_deposite":2500,"cancellation":"Easy"})");
        path = QStringLiteral("/api/rules/update/4");
        auto *rules = new HotelRulesPage;
        page.reset(rules);
        QTRY_VERIFY(!rules->isLoading());
        QVERIFY(pagekit::pick(rules->ruleFields().at(1), "None"));
        press = [rules] { QTest::mouseClick(rules->saveButton()->button(), Qt::LeftButton); };
        buttonBack = [rules] { return !rules->isSaving(); };
        valuesKept = [rules] {
            return rules->ruleFields().at(1)->currentChoice() == std::optional<QString>("None");
        };
    } else if (send == QLatin1String("hall category") || send == QLatin1String("tour package")) {
        const bool hall = send == QLatin1String("hall category");
        service.reply("GET", hall ? "/api/hall-categories" : "/api/packages", 200, "[]");
        path = hall ? QStringLiteral("/api/hall-categories") : QStringLiteral("/api/packages");
        FormDialog *box = nullptr;
        if (hall) {
            auto *categories = new HallCategoryPage;
            page.reset(categories);
            box = categories->newhallcategorybox();
        } else {
            auto *packages = new TourPackage;
            page.reset(packages);
            box = packages->newpackagesbox();
        }
        box->open();
        typeInto(box, "Rooftop");
        const QPointer<FormDialog> guard(box);
        press = [guard] {
            if (guard)
                QTest::mouseClick(guard->button("Save"), Qt::LeftButton);
        };
        buttonBack = [guard] { return guard && guard->isOpen() && guard->button("Save")->isEnabled(); };
        valuesKept = [guard] {
            for (TextFromPage *field : guard->findChildren<TextFromPage *>()) {
                if (field->text() != QLatin1String("Rooftop"))
                    return false;
            }
            return true;
        };
    } else {
        service.reply("GET", "/api/table-bookings/room-table-info", 200,
            R"({"tables":[{"id":1,"number":"A1"}],"rooms":[{"id":5,"number":"101"}]})");
        path = QStringLiteral("/api/table-bookings");
        auto *form = new NewTableBookingpage;
        page.reset(form);
        QTRY_VERIFY(!form->isLoading());
        QVERIFY(pagekit::pick(form->roomField(), "101"));
        QVERIFY(pagekit::pick(form->tableField(), "A1"));
        DatePicker::setNextAnswer(QDate(2024, 3, 5));
        pagekit::tap(form->dateField());
        TimePicker::setNextAnswer(QTime(20, 0));
        pagekit::tap(form->timeField());
        pagekit::type(form->durationField(), "2");
        QTRY_VERIFY(!form->dateField()->text().isEmpty() && !form->timeField()->text().isEmpty());
        press = [form] { QTest::mouseClick(form->saveButton()->button(), Qt::LeftButton); };
        buttonBack = [form] {
            return !form->isSaving() && form->saveButton()->button()->isVisibleTo(form);
        };
        valuesKept = [form] {
            return form->roomField()->currentChoice() == std::optional<QString>("101")
                && form->durationField()->text() == QLatin1String("2")
                && form->dateField()->text() == QLatin1String("2024-3-5");
        };
    }

    scriptFailure();
    press();
    QVERIFY(service.waitForRequests("POST", path, 1));
    QTRY_COMPARE(pagekit::notificationTexts(), shown);
    QTRY_VERIFY(buttonBack());
    QVERIFY(valuesKept());
    // The button works again: a second press sends again.
    service.reply("POST", path, 200, R"({"message":"Saved"})");
    press();
    QVERIFY(service.waitForRequests("POST", path, 2));
}

void TestPressOutcome::doubleClickSendsOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("form page's Save (new booking VAT)") << "booking VAT";
    QTest::newRow("Submit beside a list (new bank)") << "bank";
    QTest::newRow("dialog's Save (new tour package)") << "tour package";
    QTest::newRow("table's button (review status)") << "review status";
}

// Against a service that answers before the second click of a double-click, the button is back
// by then; the second click still sends nothing. A press half a second later sends again.
void TestPressOutcome::doubleClickSendsOnce()
{
    QFETCH(QString, button);
    // The clicks of a double-click come at one moment of the press clock.
    const auto now = std::make_shared<qint64>(0);
    PressGate::setClock([now] { return *now; });

    TestService &service = *kit_->service;
    std::unique_ptr<QWidget> page;
    QString method = QStringLiteral("POST");
    QStringList paths;
    std::function<void()> press;
    std::function<bool()> answered; // the reply to the last press is in and handled
    if (button == QLatin1String("booking VAT")) {
        paths = {QStringLiteral("/api/booking-vats")};
        service.reply("POST", paths.first(), 200, R"({"message":"Vat Created"})");
        auto *form = new NewBookingvatPage;
        page.reset(form);
        pagekit::type(form->vatField(), "15");
        press = [form] { pagekit::press(form); };
        answered = [form] { return !form->isSaving() && !pagekit::notificationTexts().isEmpty(); };
    } else if (button == QLatin1String("bank")) {
        paths = {QStringLiteral("/api/banks")};
        service.reply("GET", paths.first(), 200, "[]");
        service.reply("POST", paths.first(), 200, R"({"message":"Bank Created"})");
        auto *banks = new BankPage;
        page.reset(banks);
        QTRY_VERIFY(!banks->isBusy());
        pagekit::type(banks->nameField(), "City Bank");
        press = [banks] { QTest::mouseClick(banks->submitButton()->button(), Qt::LeftButton); };
        answered = [] { return !pagekit::notificationTexts().isEmpty(); };
    } else if (button == QLatin1String("tour package")) {
        paths = {QStringLiteral("/api/packages")};
        service.reply("GET", paths.first(), 200, "[]");
        service.reply("POST", paths.first(), 200, R"({"message":"Package Created"})");
        auto *packages = new TourPackage;
        page.reset(packages);
        FormDialog *box = packages->newpackagesbox();
        box->open();
        typeInto(box, "7");
        const QPointer<FormDialog> guard(box);
        press = [guard] {
            if (guard)
                QTest::mouseClick(guard->button("Save"), Qt::LeftButton);
        };
        answered = [guard] {
            return guard && guard->button("Save")->isEnabled()
                && !pagekit::notificationTexts().isEmpty();
        };
    } else {
        // "Active" approves; the room list is loaded again and its button then withdraws.
        method = QStringLiteral("GET");
        paths = {QStringLiteral("/api/room-reviews/id/7/status/1"),
            QStringLiteral("/api/room-reviews/id/7/status/0")};
        const QByteArray review = R"([{"name":"Maria","photo":null,"id":7,"user_id":"14",)"
                                  R"("hotel_id":"1","room_id":"3","review":"Quiet room.",)"
                                  R"("status":"%1"}])";
        service.reply("GET", "/api/room-reviews", 200, QByteArray(review).replace("%1", "0"));
        for (const QString &path : std::as_const(paths))
            service.reply("GET", path, 200, R"({"message":"Status Changed"})");
        auto *reviews = new RoomreviewShowPage;
        page.reset(reviews);
        reviews->resize(900, 500);
        reviews->show();
        QVERIFY(QTest::qWaitForWindowExposed(reviews));
        QTRY_VERIFY(!reviews->isBusy());
        service.reply("GET", "/api/room-reviews", 200, QByteArray(review).replace("%1", "1"));
        DataTable *table = reviews->table();
        press = [table] {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                table->actionButtonRect(0, TableAction::Text).center());
        };
        answered = [table, &service] {
            return service.requests("GET", "/api/room-reviews").size() == 2
                && table->tableModel()->actionCell(0).text == QLatin1String("Deactivate")
                && table->tableModel()->actionCell(0).busy.isEmpty();
        };
    }
    const auto sent = [&] {
        qsizetype n = 0;
        for (const QString &path : std::as_const(paths))
            n += service.requests(method.toLatin1(), path).size();
        return n;
    };

    press();
    QTRY_COMPARE(sent(), 1);
    QTRY_VERIFY(answered());
    press(); // the second click of the double-click
    pagekit::settle(service);
    QCOMPARE(sent(), 1);

    *now += PressGate::intervalMs;
    press();
    QTRY_COMPARE(sent(), 2);
}

QTEST_MAIN(TestPressOutcome)
#include "tst_pressoutcome.moc"
