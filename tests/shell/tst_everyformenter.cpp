// Every form page and form dialog the program opens: Enter in its first single-line field does
// what a click on its main button ("Save", "Update", "Submit", "login") does (or, in the line of a
// form that collects lines, a click on the line's button: New Order's "Add"): the same requests,
// the same marks on the fields, the same notices. A page that makes its own button and does not
// name it to the shared piece fails here. Every page registered in the table of pages is opened
// (but the frames), the update pages and edit dialogs through their lists' edit buttons, the
// "New ..." dialogs through their buttons, the booking's forms on each of their tabs. (The
// sign-up wizard, whose lists it does not load, has its own test: tst_signup.)

#include "listpagestestkit.h"

#include "app/areas.h"
#include "booking/bookingrecordfixtures.h"
#include "support/formparts.h"
#include "support/pagekit.h"
#include "ui/datatable.h"
#include "ui/formdialog.h"
#include "ui/formfield.h"
#include "ui/formpage.h"
#include "ui/framebase.h"
#include "ui/listpage.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/slotview.h"
#include "ui/textfrompage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace everyform {

const QString token = QStringLiteral("tok-every-form");

// The look-ups whose answer is an object, and the records the update pages load for the record 7
// their lists show; any other load is answered with an empty list.
const QStringList fixedAnswers {
    R"(/api/rooms/7|{"room":{"id":7,"number":"305"},"roomVideos":[],"roomPhotos":[]})",
    R"(/api/room-rents/7|{"id":7,"room_id":1,"type":"Weekend","rent":"5200","number":"101"})",
    R"(/api/room-discounts/7|{"roomDiscount":{"id":7,"hotel_id":1,"room_id":1,"discount_id":1,)"
    R"("start_date":"2024-03-07","end_date":"2024-03-31"},"discounts":[],"rooms":[]})",
    R"(/api/room-facilities/7|{"roomFacility":{"id":7,"hotel_id":1,"room_id":2,"facility_id":1,)"
    R"("charge":"No"},"facility":[{"id":1,"name":"Wi-Fi"}],"rooms":[]})",
    R"(/api/hotel-discounts/7|{"id":7,"hotel_id":"1","discount_id":"2",)"
    R"("start_date":"2024-03-07","end_date":"2024-03-31"})",
    R"(/api/users/7|{"user":{"id":7,"name":"Amelia Hart","email":"amelia@hotel.test",)"
    R"("phone":"0171","hotel_id":1,"status":1,"roles":[],"permissions":[]}})",
    R"(/api/parkings/7|{"parking":{"id":7,"status":"1"},"charges":[]})",
    R"(/api/booking-vats|{"id":1,"vat":5})",
    R"(/api/tour-helper-info|{"guides":[],"packages":[],"rooms":[]})",
    R"(/api/parking-info|{"rooms":[],"categories":[],"banks":[],"mobileBanks":[]})",
    R"(/api/room-discount-info|{"discounts":[],"rooms":[]})",
    R"(/api/room-facility-info|{"facility":[],"rooms":[]})",
    R"(/api/orders/other-info|{"tables":[],"rooms":[],"vat":{"percent":"15"}})",
    R"(/api/table-bookings/room-table-info|{"tables":[],"rooms":[]})",
    R"(/api/hotel-info|{"hotel":{"id":1,"name":"Lake View"},"divisions":[],"districts":[],)"
    R"("upozilas":[],"hotelPhotos":[],"hotelVideos":[]})",
    R"(/api/rules|{"id":4,"hotel_id":1,"minimum_stay":"1 night"})",
    R"(/api/bank-info|{"bank":"City Bank","account_number":"1402-0098"})",
};

// The frames hold page slots of their own: a frame in the work area's slot would show itself.
const QStringList frames {QStringLiteral("HomePage"), QStringLiteral("DashbordPage")};

// How a row reaches its form.
enum class Way {
    Open, // opens the page
    NewButton, // opens the page, then presses its "New ..." button
    RowEdit, // opens the list with one record, then presses the row's edit button
};

struct Opener {
    PageDescriptor page;
    Way way;
    QStringList answers; // "path|body"
    int tab = -1; // the tab shown, on a page of tabs
};

// What a press came to.
struct Outcome {
    QStringList sent; // "METHOD path" of every request but the loads
    QStringList marked; // the fields marked invalid
    QStringList notices;
    bool operator==(const Outcome &other) const = default;
};

QString describe(const Outcome &o)
{
    return QStringLiteral("sent [%1], marked [%2], notices [%3]")
        .arg(o.sent.join(QStringLiteral(", ")), o.marked.join(QStringLiteral(", ")),
            o.notices.join(QStringLiteral(", ")));
}

// One run: the row's form opened afresh for a new service, the answers it needs.
class Run {
public:
    explicit Run(const Opener &opener)
        : kit(token)
        , opener_(opener)
    {
        listpages::scriptAnswers(*kit.service, opener.answers);
        listpages::scriptAnswers(*kit.service, fixedAnswers);
        slot.resize(1200, 800);
        slot.show();
        slot.activateWindow();
    }

    // Opens the row's page; any load nobody scripted is answered with an empty list and the
    // page is opened again, until it asks for nothing new. False when it could not be reached.
    bool open(QStringList *learned)
    {
        for (int pass = 0; pass < 6; ++pass) {
            listpages::scriptAnswers(*kit.service, *learned);
            for (FormDialog *dialog : FormDialog::openDialogs())
                delete dialog;
            // (A page with no loads between, so that the row's page is built afresh.)
            redirectInner(PageDescriptor {QStringLiteral("NewRoomTypePage"), {}});
            redirectInner(opener_.page);
            if (!QTest::qWaitFor([this] { return slot.page() != nullptr; }))
                return false;
            pagekit::settle(*kit.service);
            const bool reached = reach();
            pagekit::settle(*kit.service);
            const int before = int(learned->size());
            for (const RecordedRequest &r : kit.service->requests()) {
                const QString answer = r.path + QStringLiteral("|[]");
                if (r.method == "GET" && !isScripted(r.path) && !learned->contains(answer))
                    learned->append(answer);
            }
            if (learned->size() == before)
                return reached;
        }
        return false;
    }

    // Where the row's forms are: the page, or the dialog its button opened.
    QWidget *page() const { return slot.page(); }
    FormDialog *dialog() const { return FormDialog::openDialogs().value(0); }
    // Whether the row's list offers no edit button (the reviews, the orders, ...).
    bool editless() const { return editless_; }

    Outcome outcome()
    {
        pagekit::settle(*kit.service);
        QCoreApplication::processEvents();
        Outcome o;
        for (const RecordedRequest &r : kit.service->requests()) {
            if (r.method != "GET")
                o.sent.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        }
        QWidget *scope = dialog() ? static_cast<QWidget *>(dialog()) : page();
        for (FormField *field : scope->findChildren<FormField *>()) {
            if (field->isInvalid())
                o.marked.append(
                    field->name().isEmpty() ? QStringLiteral("(unnamed)") : field->name());
        }
        o.notices = pagekit::notificationTexts();
        return o;
    }

    pagekit::Kit kit;
    SlotView slot {SlotView::Inner};

private:
    bool isScripted(const QString &path) const
    {
        for (const QStringList *answers : {&opener_.answers, &fixedAnswers}) {
            for (const QString &a : *answers) {
                if (a.startsWith(path + QLatin1Char('|')))
                    return true;
            }
        }
        return path == QLatin1String("/settle");
    }

    bool reach()
    {
        if (opener_.tab >= 0) {
            auto *tabs = slot.page()->findChild<QTabBar *>();
            if (!tabs || !QTest::qWaitFor([tabs, this] { return tabs->count() > opener_.tab; }))
                return false;
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(opener_.tab).center());
            pagekit::settle(*kit.service);
            return tabs->currentIndex() == opener_.tab;
        }
        switch (opener_.way) {
        case Way::Open:
            return true;
        case Way::NewButton: {
            QPushButton *button = formparts::newButton(slot.page());
            if (!button)
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return QTest::qWaitFor([this] { return dialog() && dialog()->isVisible(); });
        }
        case Way::RowEdit: {
            auto *list = qobject_cast<ListPage *>(slot.page());
            if (!list)
                list = slot.page()->findChild<ListPage *>();
            if (!list || !QTest::qWaitFor([list] { return list->table()->model()->rowCount(); }))
                return false;
            DataTable *table = list->table();
            if (!table->tableModel()->actions().contains(TableAction::Edit)) {
                editless_ = true;
                return true;
            }
            table->scrollTo(table->model()->index(0, table->tableModel()->actionColumn()));
            const QRect edit = table->actionButtonRect(0, TableAction::Edit);
            if (edit.isEmpty())
                return false;
            QWidget *before = slot.page();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, edit.center());
            if (!QTest::qWaitFor([&] { return dialog() || slot.page() != before; }))
                return false;
            pagekit::settle(*kit.service);
            return true;
        }
        }
        return false;
    }

    Opener opener_;
    bool editless_ = false;
};

} // namespace everyform

Q_DECLARE_METATYPE(everyform::Way)

class TestEveryFormEnter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
    }

    void enterDoesWhatAClickDoes_data();
    void enterDoesWhatAClickDoes();
};

void TestEveryFormEnter::enterDoesWhatAClickDoes_data()
{
    QTest::addColumn<PageDescriptor>("page");
    QTest::addColumn<everyform::Way>("way");
    QTest::addColumn<QStringList>("answers");

    using everyform::Way;
    for (const QString &name : PageTable::instance().names()) {
        if (!everyform::frames.contains(name))
            QTest::newRow(qPrintable(name))
                << PageDescriptor {name, {}} << Way::Open << QStringList();
    }
    // The forms opened from elsewhere: the check-in from the room board, a booking's update and
    // check-out tabs.
    const QString booking = QString::fromStdString(bookingrecordtest::wholeBooking(9).dump());
    const QStringList bookingAnswers {QStringLiteral("/api/bookings/9|") + booking,
        QStringLiteral(R"(/api/total-due/9|{"totalBill":1700,"totalPaid":1000,"due":700})")};
    QTest::newRow("Check In") << PageDescriptor {QStringLiteral("ButtonSheetPage"), qint64(3)}
                              << Way::Open << QStringList();
    QTest::newRow("Booking Record")
        << PageDescriptor {QStringLiteral("UpdateBookingRoomPage"), QStringLiteral("9")}
        << Way::Open << bookingAnswers;
    QTest::newRow("Booking Check Out")
        << PageDescriptor {QStringLiteral("CheckoutPage"), QStringLiteral("9")} << Way::Open
        << bookingAnswers;
    for (const listpages::Row &row : listpages::all()) {
        QStringList answers = row.answers;
        answers.append(
            QString::fromLatin1(row.path) + QLatin1Char('|') + QString::fromUtf8(row.good));
        QTest::newRow(qPrintable(QString::fromLatin1(row.name) + QStringLiteral(", edit")))
            << PageDescriptor {QString::fromLatin1(row.name), row.argument} << Way::RowEdit
            << answers;
    }
}

void TestEveryFormEnter::enterDoesWhatAClickDoes()
{
    QFETCH(PageDescriptor, page);
    QFETCH(everyform::Way, way);
    QFETCH(QStringList, answers);
    using everyform::Opener;

    // What the row reaches: the forms its page shows (on each of its tabs, on a page of tabs),
    // and the dialog its "New ..." button opens; each with its place among the forms shown.
    QStringList learned;
    QList<QPair<Opener, int>> targets;
    int tabs = 0;
    for (int tab = -1; tab < tabs; ++tab) {
        everyform::Run look({page, way, answers, tab});
        QVERIFY2(look.open(&learned), "the row's form could not be reached");
        if (qobject_cast<FrameBase *>(look.page()) || look.editless())
            return;
        if (auto *bar = look.page()->findChild<QTabBar *>(); bar && tab < 0) {
            tabs = bar->count();
            continue;
        }
        if (look.dialog()) {
            targets.append({{page, way, answers, tab}, 0});
            continue;
        }
        for (int i = 0; i < formparts::shownForms(look.page()).size(); ++i)
            targets.append({{page, way, answers, tab}, i});
        if (way == everyform::Way::Open && formparts::newButton(look.page()))
            targets.append({{page, everyform::Way::NewButton, answers}, 0});
    }

    for (const auto &[opener, place] : std::as_const(targets)) {
        // Once with Enter in the form's first single-line field, once with a click on its main
        // button, each on the form opened afresh for a service of its own.
        everyform::Outcome outcomes[2];
        QString main;
        for (const bool byEnter : {true, false}) {
            everyform::Run run(opener);
            QVERIFY(run.open(&learned));
            // The form as a user finds it: shown once its loads have ended. A load may start
            // only when an earlier one's reply has come, after the service went quiet.
            QWidget *form = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (form = run.dialog() ? static_cast<QWidget *>(run.dialog())
                                     : formparts::shownForms(run.page()).value(place)),
                20000);
            QLineEdit *field = formparts::firstTypingField(form);
            if (!field)
                break; // nothing single-line to type in: drop-downs and pickers only
            const QList<QAbstractButton *> mains = formparts::mainButtons(form);
            QVERIFY2(mains.size() <= 1, "more than one main button");
            main = mains.isEmpty()                     ? QStringLiteral("(none)")
                : mains.constFirst()->text().isEmpty() ? mains.constFirst()->accessibleName()
                                                       : mains.constFirst()->text();
            QAbstractButton *clicked = mains.value(0);
            if (const QString line = formparts::lineButtons().value(page.name); !line.isEmpty()) {
                clicked = formparts::shownButton(form, line);
                QVERIFY2(clicked, qPrintable(line + QStringLiteral(" is not shown")));
                main = line;
            }
            QVERIFY(QTest::qWaitForWindowActive(field->window()));
            // Tabbed into, not clicked: a click on some fields opens their picker.
            field->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), field);
            if (byEnter)
                QTest::keyClick(field, Qt::Key_Return);
            else if (clicked)
                QTest::mouseClick(clicked, Qt::LeftButton);
            outcomes[byEnter ? 0 : 1] = run.outcome();
        }
        QVERIFY2(outcomes[0] == outcomes[1],
            qPrintable(
                QStringLiteral("%1: Enter: %2; a click on %3: %4")
                    .arg(QString::fromLatin1(QTest::currentDataTag()),
                        everyform::describe(outcomes[0]), main, everyform::describe(outcomes[1]))));
    }
}

QTEST_MAIN(TestEveryFormEnter)
#include "tst_everyformenter.moc"
