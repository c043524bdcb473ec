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
//
// A refusal on a long form scrolled so that no place is clear (a field scrolled nearly out of
// view under the page's title, fields down to the page's bottom) stands over no input's text,
// and its box looks like no input's (it once stood in the box of "Sub Total", in the fields'
// own colour, and read as its value). So does a refusal of 300 characters, a notice of several
// lines: where they do not fit it shows the lines that do, and its whole text on a hover (it
// once cut through "2468" in the check-in's Amount and hid New Order's whole payment). A refusal
// while a dialog is open (New Food Vat, New Hall Category) stands over the page under the dialog,
// above the dialog and never over the menu, and stays where it is when the dialog closes (it once
// ran across the whole bottom of the window, over the menu's rows, and moved back when the dialog
// closed).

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
#include "ui/formdialog.h"
#include "ui/formfield.h"
#include "ui/formpage.h"
#include "ui/framebase.h"
#include "ui/listpage.h"
#include "ui/paymentfields.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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
    pagekit::type(
        pagekit::field<TextFromPage>(page, QStringLiteral("Charge")), QStringLiteral("50"));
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

// The notification on show in `window`, of either kind; null when none shows.
QWidget *noticeIn(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if ((w->objectName() == QLatin1String("floatingNotification")
                || w->objectName() == QLatin1String("plainNotification"))
            && w->isVisible())
            return w;
    }
    return nullptr;
}

// Whether the text of `w` can be read where it stands in `window`: a line of its font through
// its middle is all in view (not scrolled under the page's edge).
bool readable(QWidget *w, QWidget *window)
{
    const QRect shown = shownIn(w, window);
    const int middle = w->mapTo(window, QPoint(0, w->height() / 2)).y();
    const int half = w->fontMetrics().height() / 2;
    return !shown.isEmpty() && shown.top() <= middle - half && shown.bottom() >= middle + half;
}

// Where the text of `input` stands in `window`: the line of a text field's cursor, else a line
// of its font through its middle; as wide as the input.
QRect textLine(QWidget *input, QWidget *window)
{
    QRect line(0, input->height() / 2 - input->fontMetrics().height() / 2, input->width(),
        input->fontMetrics().height());
    if (auto *edit = qobject_cast<QLineEdit *>(input)) {
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        line = QRect(0, cursor.top(), edit->width(), cursor.height());
    }
    return line.translated(input->mapTo(window, QPoint()));
}

// What a user could read or press in `window` that the notice stands over, by name: the text in
// the box of each field of `form` that is in view (typed or not), the form's other inputs
// whose text is in view (a button), its tables, every button and tab of the window whose text
// is in view, and the title bar.
QStringList hiddenUnder(const QPointer<QWidget> &notice, QWidget *form)
{
    if (!notice)
        return {QStringLiteral("(the notice went before it was looked at)")};
    QWidget *window = notice->window();
    const QRect at = shownIn(notice, window);
    QStringList hidden;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window || notice->isAncestorOf(w))
            continue;
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab(
                    tabs->mapTo(window, tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
                if ((shownIn(tabs, window) & tab).intersects(at))
                    hidden.append(QStringLiteral("the tab \"%1\"").arg(tabs->tabText(i)));
            }
            continue;
        }
        const bool inForm = form->isAncestorOf(w);
        if (inForm && qobject_cast<QAbstractItemView *>(w)) {
            if (shownIn(w, window).intersects(at))
                hidden.append(pagekit::describe(w));
            continue;
        }
        // A field's box shows its value, whether or not it can be typed into: the line of text
        // in it, where that is in view, is not under the notice.
        if (auto *box = qobject_cast<FieldBox *>(w)) {
            for (QWidget *input : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                const QRect line = textLine(input, window);
                if (input->isVisible() && shownIn(input, window).contains(line)
                    && line.intersects(at))
                    hidden.append(QStringLiteral("the text of \"%1\"")
                                      .arg(qobject_cast<FormField *>(box->parentWidget())->name()));
            }
            continue;
        }
        if (w->parentWidget() && qobject_cast<FieldBox *>(w->parentWidget()))
            continue;
        const bool input = inForm && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if ((input || qobject_cast<QAbstractButton *>(w)) && readable(w, window)
            && shownIn(w, window).intersects(at))
            hidden.append(pagekit::describe(w));
    }
    if (window->windowType() != Qt::Dialog && at.top() < FrameBase::titleBarHeight)
        hidden.append(QStringLiteral("the title bar"));
    return hidden;
}

// The colours that fill at least a twentieth of `area` in `picture`, leaving out what `over`
// covers (a notice standing over the edge of a field's box is not the box's colour): what a
// widget drawn there shows as its background or a wide outline.
QList<QRgb> mainColours(const QImage &picture, const QRect &area, const QRect &over)
{
    QHash<QRgb, int> counts;
    int pixels = 0;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (over.contains(x, y))
                continue;
            ++counts[picture.pixel(x, y) | 0xFF000000u];
            ++pixels;
        }
    }
    QList<QRgb> colours;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() * 20 >= pixels)
            colours.append(it.key());
    }
    return colours;
}

// How the notice's box looks like an input of `form` as its window is drawn now: its fill (the
// colour just inside its edge) or its outline (the colour at its edge) is one that fills much
// of an input's box (a field's box, a drop-down, a button, a table), to within what an eye tells
// apart. Empty when it differs from every input's.
QStringList looksLikeAnInput(QWidget *notice, QWidget *form)
{
    QWidget *window = notice->window();
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect at = shownIn(notice, window);
    const int middle = at.center().y();
    const std::pair<const char *, QRgb> look[] = {{"fill", picture.pixel(at.left() + 3, middle)},
        {"outline", picture.pixel(at.left(), middle)}};
    const QList<FieldBox *> boxes = form->findChildren<FieldBox *>();
    QList<QWidget *> inputs(boxes.cbegin(), boxes.cend());
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const bool inBox = std::any_of(
            boxes.cbegin(), boxes.cend(), [w](FieldBox *box) { return box->isAncestorOf(w); });
        if (!inBox
            && ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
                || qobject_cast<QAbstractItemView *>(w)))
            inputs.append(w);
    }
    const auto near = [](QRgb a, QRgb b) {
        return std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                   qAbs(qBlue(a) - qBlue(b))})
            <= 24;
    };
    QStringList alike;
    for (QWidget *input : std::as_const(inputs)) {
        if (!input->isVisible() || input->window() != window)
            continue;
        const QRect shown = shownIn(input, window);
        if (shown.isEmpty())
            continue;
        for (QRgb colour : mainColours(picture, shown, at)) {
            for (const auto &[part, notices] : look) {
                if (near(colour, notices))
                    alike.append(QStringLiteral("its %1 %2 is as %3's %4")
                                     .arg(QString::fromLatin1(part), QColor(notices).name(),
                                         pagekit::describe(input), QColor(colour).name()));
            }
        }
    }
    return alike;
}

// The scroll area `widget` stands in; null when none.
QScrollArea *scrollAreaOf(QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            return scroll;
    }
    return nullptr;
}

// Brings `field` to the middle of the scroll area it stands in (as far as the form scrolls).
void scrollToMiddle(QWidget *field)
{
    if (QScrollArea *scroll = scrollAreaOf(field)) {
        const int y = field->mapTo(scroll->widget(), QPoint(0, field->height() / 2)).y();
        scroll->verticalScrollBar()->setValue(y - scroll->viewport()->height() / 2);
    }
}

// The window at `size` with `page`'s form open ("Update Parking", "New Order", "Check In",
// "Check Out"), its window active again.
FormPage *formAt(StandaloneWindow &program, const QString &page, const QSize &size)
{
    program.window()->resize(size);
    if (!QTest::qWaitFor([&] { return program.window()->size() == size; }))
        return nullptr;
    FormPage *form = page == QLatin1String("New Order") ? newOrder(program)
        : page == QLatin1String("Check In")             ? checkIn(program)
        : page == QLatin1String("Check Out")            ? checkOut(program)
                                                        : updateParking(program);
    // (The offscreen platform leaves no window active once a list picked from has closed.)
    program.window()->activateWindow();
    if (!form || !QTest::qWaitForWindowActive(program.window()))
        return nullptr;
    return form;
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

    void init() { program_->service()->setAnswers(StandaloneService::Answers::Sample); }

    void aNoticeCoversNoFieldOfTheForm_data();
    void aNoticeCoversNoFieldOfTheForm();
    void aRefusalLooksLikeNoFieldWhereverTheFormIsScrolled_data();
    void aRefusalLooksLikeNoFieldWhereverTheFormIsScrolled();
    void aRefusalOverADialogStandsOverThePage_data();
    void aRefusalOverADialogStandsOverThePage();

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
    FormPage *form = noticeplace::formAt(program, page, window);
    QVERIFY(form);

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

void TestNoticePlace::aRefusalLooksLikeNoFieldWhereverTheFormIsScrolled_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("field"); // where Enter is pressed, brought to the page's middle
    // The service's words for the refusal; empty: "Server Error" (500), a notice of one line.
    QTest::addColumn<QString>("refusal");
    const std::pair<const char *, const char *> pages[]
        = {{"Check In", "Discount"}, {"New Order", "Paid"}, {"Update Parking", "Paid"}};
    // A refusal of 300 characters (422): a notice of several lines at every width.
    const QString refused
        = QStringLiteral("The paid amount may not be more than the total, the check out date must "
                         "come after the check in date, the phone number must have 11 digits, and "
                         "the national id must be unique among the guests of this hotel. ")
              .repeated(2)
              .left(300);
    const std::pair<const char *, QString> refusals[]
        = {{"one line", QString()}, {"300 characters", refused}};
    for (const QSize &size : {QSize(1083, 600), QSize(1280, 720), QSize(1600, 900)}) {
        for (const auto &[page, field] : pages) {
            for (const auto &[length, words] : refusals) {
                QTest::addRow("%s, %dx%d, %s", page, size.width(), size.height(), length)
                    << page << size << field << words;
            }
        }
    }
}

void TestNoticePlace::aRefusalLooksLikeNoFieldWhereverTheFormIsScrolled()
{
    QFETCH(QString, page);
    QFETCH(QSize, window);
    QFETCH(QString, field);
    QFETCH(QString, refusal);

    StandaloneWindow &program = *program_;
    FormPage *form = noticeplace::formAt(program, page, window);
    QVERIFY(form);

    FormField *pressed = pagekit::field<FormField>(form, field);
    QVERIFY(pressed);
    QLineEdit *input = pressed->findChild<QLineEdit *>();
    QVERIFY(input);
    noticeplace::scrollToMiddle(pressed);
    QTest::mouseClick(input, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), input);
    QTRY_COMPARE_WITH_TIMEOUT(Notifications::visibleCount(), 0, 2 * Notifications::durationMs);
    Notifications::clearHistory();
    program.service()->setAnswers(StandaloneService::Answers::RefusedChanges);
    if (refusal.isEmpty()) {
        program.service()->setRefusal(500, Json {{"message", "Server Error"}});
    } else {
        // (Under each name a page may read its words from.)
        const std::string words = refusal.toStdString();
        program.service()->setRefusal(
            422, Json {{"message", words}, {"errors", words}, {"error", words}});
    }
    pagekit::keys(program.window(), "Enter");
    QPointer<QWidget> notice;
    QTRY_VERIFY((notice = noticeplace::noticeIn(program.window())));
    const QString told = refusal.isEmpty() ? QStringLiteral("500") : refusal.left(80);
    QVERIFY2(Notifications::texts().join(' ').contains(told),
        qPrintable(Notifications::texts().join(QStringLiteral(" | "))));

    const QStringList alike = noticeplace::looksLikeAnInput(notice, form->form());
    QVERIFY2(alike.isEmpty(), qPrintable(alike.join(QStringLiteral("; "))));
    // Where it stands, and wherever the form is scrolled: with each field in turn nearly out of
    // view at the page's top (its middle line just inside), where it blocks the page's top the
    // most and the rest of the page is full of fields. No input's text is ever under the notice.
    // (Told again by Enter once it has gone.)
    QScrollArea *scroll = noticeplace::scrollAreaOf(pressed);
    QVERIFY(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    QList<int> values {bar->value()};
    for (FormField *f : form->form()->fields()) {
        const int middle = f->mapTo(scroll->widget(), QPoint(0, f->height() / 2)).y();
        if (f->isVisible() && middle > 0 && middle - 1 <= bar->maximum())
            values.append(middle - 1);
    }
    bool hovered = false;
    for (int value : std::as_const(values)) {
        bar->setValue(value);
        if (!notice || !notice->isVisible()) {
            pagekit::keys(program.window(), "Enter");
            QTRY_VERIFY((notice = noticeplace::noticeIn(program.window())));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(noticeplace::hiddenUnder(notice, form->form()).isEmpty(),
            qPrintable(QStringLiteral("scrolled to %1: ").arg(value)
                + noticeplace::hiddenUnder(notice, form->form()).join(QStringLiteral(", "))),
            1000);
        QVERIFY(QRect(QPoint(), program.window()->size())
                    .contains(noticeplace::shownIn(notice, program.window())));
        // A notice given fewer lines than its text takes shows the whole text on a hover, as
        // every cut text does (the first time it stands so).
        auto *text = notice->findChild<QLabel *>(QStringLiteral("notificationText"));
        QVERIFY(text);
        if (!hovered && text->height() < text->heightForWidth(text->width())) {
            hovered = true;
            const QString problem
                = pagekit::toolTipProblem(text, Notifications::texts().constLast(), std::nullopt);
            QVERIFY2(problem.isEmpty(),
                qPrintable(QStringLiteral("scrolled to %1: ").arg(value) + problem));
            // (The pointer off the notice, which stays while it rests there.)
            QTest::mouseMove(program.window(), QPoint(1, 1));
        }
    }
}

void TestNoticePlace::aRefusalOverADialogStandsOverThePage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opener"); // the button that opens the dialog
    QTest::addColumn<QString>("typed"); // into the dialog's field, before Enter
    QTest::addColumn<QSize>("window");
    // (One size each: the page under a dialog is found alike at every size.)
    QTest::newRow("New Food Vat, 1083x600") << "FoodVatpage"
                                            << "New Food Vat"
                                            << "12" << QSize(1083, 600);
    QTest::newRow("New Hall Category, 1600x900") << "HallCategoryPage"
                                                 << "New Hall Category"
                                                 << "Terrace" << QSize(1600, 900);
}

void TestNoticePlace::aRefusalOverADialogStandsOverThePage()
{
    QFETCH(QString, page);
    QFETCH(QString, opener);
    QFETCH(QString, typed);
    QFETCH(QSize, window);

    StandaloneWindow &program = *program_;
    program.window()->resize(window);
    QTRY_COMPARE(program.window()->size(), window);
    QWidget *list = program.open({page, {}});
    QVERIFY(list);
    QPushButton *newButton = nullptr;
    for (QPushButton *button : list->findChildren<QPushButton *>()) {
        if (button->text() == opener)
            newButton = button;
    }
    QVERIFY(newButton);
    QTRY_VERIFY(newButton->isVisible() && newButton->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(Notifications::visibleCount(), 0, 2 * Notifications::durationMs);
    Notifications::clearHistory();
    program.service()->setAnswers(StandaloneService::Answers::RefusedChanges);

    QTest::mouseClick(newButton, Qt::LeftButton);
    FormDialog *dialog = nullptr;
    QTRY_VERIFY(!FormDialog::openDialogs().isEmpty()
        && (dialog = FormDialog::openDialogs().last())->isVisible());
    auto *field = dialog->findChild<TextFromPage *>();
    QVERIFY(field);
    QTRY_COMPARE(QApplication::focusWidget(), field->lineEdit());
    pagekit::keys(dialog, typed + QStringLiteral(" Enter"));
    QPointer<QWidget> notice;
    QTRY_VERIFY((notice = noticeplace::noticeIn(dialog)));
    QVERIFY(dialog->isVisible());

    // Above the dialog, readable, over the page under it: below the title bar, beside the menu.
    auto *frame = qobject_cast<DashbordPage *>(program.window()->frame());
    QVERIFY(frame);
    const auto onScreen = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint()), w->size()); };
    QRect pageArea = onScreen(frame->slotView());
    pageArea.setTop(qMax(pageArea.top(), onScreen(frame).top() + FrameBase::titleBarHeight));
    const QRect shown = onScreen(notice);
    QVERIFY2(pageArea.contains(shown),
        qPrintable(QStringLiteral("the notice stands at (%1, %2) %3x%4")
                       .arg(shown.x() - onScreen(frame).x())
                       .arg(shown.y() - onScreen(frame).y())
                       .arg(shown.width())
                       .arg(shown.height())));
    QVERIFY(!shown.intersects(onScreen(frame->menuPane())));
    QVERIFY(pagekit::textContrast(notice) >= 4.5);
    QVERIFY2(noticeplace::hiddenUnder(notice, dialog->form()).isEmpty(),
        qPrintable(noticeplace::hiddenUnder(notice, dialog->form()).join(QStringLiteral(", "))));
    const QStringList alike = noticeplace::looksLikeAnInput(notice, dialog->form());
    QVERIFY2(alike.isEmpty(), qPrintable(alike.join(QStringLiteral("; "))));

    // The dialog closed with Escape: the notice stays where it stood, over the page.
    pagekit::keys(dialog, "Escape");
    QTRY_VERIFY(FormDialog::openDialogs().isEmpty());
    // (The focus back on the page, where it stood when the dialog opened.)
    QTRY_VERIFY(
        QApplication::focusWidget() && QApplication::focusWidget()->window() == program.window());
    QVERIFY2(notice, "the notice went with the dialog");
    QTRY_COMPARE(notice->window(), program.window());
    // (Placed again once the events of the closing are handled.)
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(onScreen(notice), shown);
}

QTEST_MAIN(TestNoticePlace)
#include "tst_noticeplace.moc"
