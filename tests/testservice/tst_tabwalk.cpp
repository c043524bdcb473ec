// Tab walks every page as it reads, with real keys in the real window and the standalone test
// service's sample data: from where the page opened, Tab after Tab, each stop on the page shows its
// focus, the page's main button is met exactly once, the walk never goes round inside a part of
// the page, never goes back up it, and goes on out of it (to the menu, the window's other parts,
// or round a box) and back to where it started. Shift+Tab walks the same line backwards. And a
// page opens with the focus on its first field in reading order, a drop-down included, once its
// loads have shown it.

#include "pagewalk.h"

#include "app/areas.h"
#include "support/pagekit.h"
#include "ui/enterkey.h"
#include "ui/formfield.h"
#include "ui/pagefocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace tabwalktest {

bool within(const QWidget *w, const QWidget *scope)
{
    return w && (w == scope || scope->isAncestorOf(w));
}

// The buttons Enter presses in `scope`'s forms (a form page's Save, a dialog's first button).
QList<QAbstractButton *> mainButtons(QWidget *scope)
{
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : scope->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->isEnabled() && EnterKey::ofMainButton(b))
            out.append(b);
    }
    return out;
}

// How far above the stop before it a stop may begin and still be read after it: the boxes of one
// row of fields start a few pixels apart.
constexpr int rowSlack = 12;

// Where `w` stands in its window as the page is laid out, whatever the scroll areas around it
// show now (the walk scrolls them).
QRect placeOf(const QWidget *w)
{
    QPoint at;
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        const QWidget *parent = p->parentWidget();
        auto *area = parent && parent->parentWidget()
            ? qobject_cast<const QScrollArea *>(parent->parentWidget())
            : nullptr;
        if (!(area && area->widget() == p))
            at += p->pos();
    }
    return QRect(at, w->size());
}

} // namespace tabwalktest

class TestTabWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
        // A text cursor that does not blink: a focused field looks focused whenever it is drawn.
        QApplication::setCursorFlashTime(0);
        walk_ = std::make_unique<pagewalk::Walk>();
        QVERIFY2(walk_->failure().isEmpty(), qPrintable(walk_->failure()));
    }
    void cleanupTestCase() { walk_.reset(); }

    void tabWalksThePageAsItReads_data();
    void tabWalksThePageAsItReads();
    void aPageOpensOnItsFirstField_data();
    void aPageOpensOnItsFirstField();

private:
    std::unique_ptr<pagewalk::Walk> walk_;
};

void TestTabWalk::tabWalksThePageAsItReads_data()
{
    QTest::addColumn<pagewalk::Stop>("stop");
    QTest::addColumn<bool>("forward");
    for (const pagewalk::Stop &stop : pagewalk::stops()) {
        QTest::newRow(qPrintable(stop.name + QStringLiteral(", Tab"))) << stop << true;
        QTest::newRow(qPrintable(stop.name + QStringLiteral(", Shift+Tab"))) << stop << false;
    }
}

void TestTabWalk::tabWalksThePageAsItReads()
{
    using tabwalktest::within;
    QFETCH(pagewalk::Stop, stop);
    QFETCH(bool, forward);

    QString why;
    const pagewalk::Reached reached = walk_->open(stop, &why);
    if (reached == pagewalk::Reached::NotOffered)
        QSKIP(qPrintable(why));
    QVERIFY2(reached == pagewalk::Reached::Shown, qPrintable(why));
    QWidget *scope = walk_->scope();
    QVERIFY(scope);
    QWidget *window = scope->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The page puts the focus on its first input as it opens (a page opened before, a frame, is
    // where the user left it: the walk starts from its first input).
    QWidget *first = pagefocus::firstInput(scope);
    if (!first)
        QSKIP("nothing on the page takes the focus (a page without its record shows a line)");
    if (!within(QApplication::focusWidget(), scope))
        first->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(within(QApplication::focusWidget(), scope));

    // Round the whole window once, and a few keys more.
    const int keys = int(window->findChildren<QWidget *>().size()) + 4;
    QWidget *start = QApplication::focusWidget();
    QList<QPointer<QWidget>> walked {start};
    for (int i = 0; i < keys; ++i) {
        pagekit::keys(window, forward ? QStringLiteral("Tab") : QStringLiteral("Backtab"));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus, qPrintable(QStringLiteral("Tab %1 left the focus nowhere").arg(i + 1)));
        walked.append(focus);
        if (focus == start)
            break;
    }
    QVERIFY2(walked.constLast() == start,
        qPrintable(QStringLiteral("Tab never came back to %1; it went round %2")
                .arg(pagekit::describe(start), pagekit::describe(walked.constLast()))));

    // The page's part of the walk: from where it started until the focus leaves it, and, coming
    // back round, from where it re-enters up to the start.
    QList<QWidget *> onPage;
    bool left = false;
    for (qsizetype i = 0; i + 1 < walked.size(); ++i) {
        QWidget *w = walked.at(i);
        QVERIFY2(w, "a stop went away during the walk");
        // (A widget that walks its own parts, the board's tile buttons, holds the focus for
        // several keys.)
        if (i > 0 && w == walked.at(i - 1))
            continue;
        if (within(w, scope)) {
            QVERIFY2(!onPage.contains(w),
                qPrintable(QStringLiteral("the walk went round inside the page: %1 again")
                        .arg(pagekit::describe(w))));
            onPage.append(w);
        } else {
            left = true;
        }
    }
    // A page that is all its window holds (the sign-in) goes round itself.
    if (!left) {
        const bool windowHasMore = [&] {
            for (QWidget *w : window->findChildren<QWidget *>()) {
                if (!within(w, scope) && w->isVisible() && w->isEnabled()
                    && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy())
                    return true;
            }
            return false;
        }();
        QVERIFY2(!windowHasMore, "the walk never left the page");
    }

    // The main button once.
    for (QAbstractButton *main : tabwalktest::mainButtons(scope)) {
        QVERIFY2(onPage.count(main) == 1,
            qPrintable(QStringLiteral("the main button %1 was met %2 times")
                    .arg(pagekit::describe(main))
                    .arg(onPage.count(main))));
    }

    // In reading order: the walk as Tab goes round (Shift+Tab's backwards), from where it enters
    // the page (after the window's other parts; in a box, from where it opened) to the page's last
    // stop. A stop never stands above the one read before it, unless it starts a part to the
    // right of it (the next column).
    QList<QWidget *> round;
    for (qsizetype i = 0; i + 1 < walked.size(); ++i)
        round.append(walked.at(forward || i == 0 ? i : walked.size() - 1 - i));
    const qsizetype entry = [&] {
        for (qsizetype i = 1; i < round.size(); ++i) {
            if (!within(round.at(i - 1), scope) && within(round.at(i), scope))
                return i;
        }
        // The page is all the walk meets: a reader starts at its top left stop.
        qsizetype top = 0;
        for (qsizetype i = 1; i < round.size(); ++i) {
            const QRect a = tabwalktest::placeOf(round.at(i));
            const QRect b = tabwalktest::placeOf(round.at(top));
            if (std::pair(a.top(), a.left()) < std::pair(b.top(), b.left()))
                top = i;
        }
        return top;
    }();
    QList<QWidget *> read;
    for (qsizetype i = 0; i < round.size(); ++i) {
        QWidget *w = round.at((entry + i) % round.size());
        if (within(w, scope) && (read.isEmpty() || read.constLast() != w))
            read.append(w);
    }
    for (qsizetype i = 1; i < read.size(); ++i) {
        const QRect before = tabwalktest::placeOf(read.at(i - 1));
        const QRect now = tabwalktest::placeOf(read.at(i));
        QVERIFY2(now.top() >= before.top() - tabwalktest::rowSlack || now.left() >= before.right(),
            qPrintable(QStringLiteral("%1 is read after %2, which stands below it")
                    .arg(pagekit::describe(read.at(i)), pagekit::describe(read.at(i - 1)))));
    }

    // Each stop showed its focus: it looked otherwise while it had it.
    QList<QPair<QPointer<QWidget>, QImage>> looks;
    for (QWidget *w : std::as_const(onPage)) {
        w->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }));
        looks.append({w, pagekit::lookOf(w)});
    }
    QApplication::focusWidget()->clearFocus();
    QTRY_VERIFY(!QApplication::focusWidget());
    for (const auto &[w, focused] : std::as_const(looks)) {
        QVERIFY(w);
        QVERIFY2(pagekit::lookOf(w) != focused,
            qPrintable(QStringLiteral("no focus shows on %1").arg(pagekit::describe(w))));
    }
}

void TestTabWalk::aPageOpensOnItsFirstField_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("field");
    // Pages that opened further down: on the video link at the bottom, on a field below the
    // drop-downs, on the date below drop-downs still loading.
    QTest::newRow("Hotel Profile") << "HotelProfilePage" << "Name";
    QTest::newRow("Services") << "ServicesPage" << "Services";
    QTest::newRow("New Order") << "NewOrderPage" << "Room";
    QTest::newRow("Update Parking") << "Allparkingpage, edit" << "Room";
    QTest::newRow("New Table Booking") << "NewTableBookingpage" << "Room";
}

void TestTabWalk::aPageOpensOnItsFirstField()
{
    QFETCH(QString, stop);
    QFETCH(QString, field);

    pagewalk::Stop found;
    for (const pagewalk::Stop &s : pagewalk::stops()) {
        if (s.name == stop)
            found = s;
    }
    QVERIFY(!found.name.isEmpty());
    QString why;
    QVERIFY2(walk_->open(found, &why) == pagewalk::Reached::Shown, qPrintable(why));
    QWidget *scope = walk_->scope();
    FormField *first = pagekit::field<FormField>(scope, field);
    QVERIFY(first);
    QTRY_VERIFY2(first->isAncestorOf(QApplication::focusWidget()),
        qPrintable(QStringLiteral("the focus is on %1")
                .arg(pagekit::describe(QApplication::focusWidget()))));
}

QTEST_MAIN(TestTabWalk)
#include "tst_tabwalk.moc"
