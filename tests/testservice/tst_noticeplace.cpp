// Where the notice of a save stands, with the sample data and real keys in the program's window
// at the sizes a desk uses: after Enter in "Paid" on Update Parking (a floating notice) and on
// New Order (a plain one, the window's width), the notice covers no field of the form and not
// Save, whichever field the focus is moved to while it shows, and stays inside the window.
// (A notice once stood over "Status type", then jumped onto "Paid" when the focus went there;
// on New Order it spanned the window over the payment.)

#include "standalonewindow.h"

#include "app/areas.h"
#include "parking/editparkingpage.h"
#include "restaurant/neworderpage.h"
#include "support/pagekit.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/formfield.h"
#include "ui/formpage.h"
#include "ui/listpage.h"
#include "ui/paymentfields.h"
#include "ui/spinner.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>

namespace noticeplace {

// The part of `widget` its parents show, in `window`'s coordinates.
QRect shownIn(QWidget *widget, QWidget *window)
{
    QRect shown(widget->mapTo(window, QPoint()), widget->size());
    for (QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        shown &= QRect(w->mapTo(window, QPoint()), w->size());
    return shown;
}

// What of the form on show the notice stands over: the fields and Save it covers, by name.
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
    if (shownIn(page->saveButton(), window).intersects(at))
        covered.append(QStringLiteral("Save"));
    return covered;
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
    for (const QSize &size : {QSize(1083, 600), QSize(1280, 720), QSize(1600, 900)}) {
        QTest::addRow("Update Parking, %dx%d", size.width(), size.height())
            << "Update Parking" << size << "floatingNotification";
        QTest::addRow("New Order, %dx%d", size.width(), size.height())
            << "New Order" << size << "plainNotification";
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
    QPointer<QWidget> shown;
    QTRY_VERIFY((shown = program.window()->findChild<QWidget *>(notice)) && shown->isVisible());

    // Wherever the focus goes while the notice shows, it covers no field and not Save.
    for (const char *key : {"", "Backtab", "Backtab", "Backtab", "Tab", "Tab", "Tab"}) {
        pagekit::keys(program.window(), QString::fromLatin1(key));
        QVERIFY2(shown, "the notice went before the focus had moved over the form");
        QTRY_COMPARE(noticeplace::coveredBy(shown, form), QStringList());
        QVERIFY(QRect(QPoint(), program.window()->size())
                    .contains(noticeplace::shownIn(shown, program.window())));
    }
}

QTEST_MAIN(TestNoticePlace)
#include "tst_noticeplace.moc"
