/*
 * Checks the widgets and replaceable services that pages share: notifications, alerts, chips,
 * spinners, banded painting, validators, file picking, link opening and the clock. The recorded
 * notifications, alerts and file requests are static state that outlives a single widget, so
 * init() clears them before each test and each data row. Where a user's answer is needed, a test
 * queues it on a seam first, then starts the action and lets the event loop deliver the result.
 * Tests that make a local window the notification host set the host back to null at the end,
 * because the window is destroyed on return.
 */
#include "support/choicetype.h"
#include "support/testenv.h"
#include "ui/alert.h"
#include "ui/bandedpaint.h"
#include "ui/customdatetimebox.h"
#include "ui/multiselectchipfield.h"
#include "ui/notifications.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/validators.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <memory>


namespace {
// The smallest record itemNameText() can read: the optional keeps a missing name apart from one
// that is present but empty.
struct NamedRecord {
    std::optional<QString> name;
};
} // namespace

class TestWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }
    void init()
    {
        Notifications::clearHistory();
        AlertSeam::clearHistory();
        FileDialogSeam::reset();
    }

    void requiredTextValidator_data();
    void requiredTextValidator();
    void requiredChoiceValidator_data();
    void requiredChoiceValidator();
    void itemNameTextOfRecord();

    void notificationsOutliveFrameChange();
    void notificationsArePlainTextAndGoAway();
    void notificationsStandOverMainWindowNotDialog();
    void aNoticeOutlivesABoxThatGoesWithItsPage();
    void notificationShowsServiceTextCut_data();
    void notificationShowsServiceTextCut();
    void floatingNotificationIsAsWideAsItsText_data();
    void floatingNotificationIsAsWideAsItsText();
    void chipsShowServiceTextAsWritten();
    void tickingAChipMovesNoOtherChip();

    void deleteAlertAnsweredBySeam_data();
    void deleteAlertAnsweredBySeam();
    void alertStaysOpenUntilPageClosesIt();
    void realAlertDialog();

    void spinnerColourCycleReleasedWithWidget();
    void busyButtonSwapsForSpinner();

    void fileDialogSeam();
    void bandedPaintMatchesDirectPaint_data();
    void bandedPaintMatchesDirectPaint();
    void linkOpenerOpensOnlyTelAndMailto_data();
    void linkOpenerOpensOnlyTelAndMailto();
    void clockAndDocumentsFolder();
};

void TestWidgets::bandedPaintMatchesDirectPaint_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("earlierClip");
    // The area is in logical units, the size of the whole image; at ratio 2 the same rectangle
    // covers 640 by 140 device pixels.
    const QRect whole(0, 0, 320, 70);
    QTest::newRow("ratio 1, whole") << 1.0 << whole << QRect();
    QTest::newRow("ratio 2, whole") << 2.0 << whole << QRect();
    // At 1.5 a logical row edge can fall inside a device pixel: row 1 starts at device row 1.5.
    // Bands that met there would both touch the same pixels.
    QTest::newRow("ratio 1.5: painted once") << 1.5 << whole << QRect();
    // Rows 17 to 39 only; the rows above and below must keep the background.
    QTest::newRow("ratio 1, some rows") << 1.0 << QRect(0, 17, 320, 23) << QRect();
    QTest::newRow("ratio 2, some rows") << 2.0 << QRect(0, 5, 320, 31) << QRect();
    // The clip leaves columns 40 to 239 and rows 9 to 48, so it cuts the area on all four sides.
    QTest::newRow("ratio 1, within an earlier clip") << 1.0 << whole << QRect(40, 9, 200, 40);
}

// Shapes filled a band at a time are the shapes filled at once: the same pixels, rows outside the
// area untouched, an earlier clip still holding.
void TestWidgets::bandedPaintMatchesDirectPaint()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, area);
    QFETCH(QRect, earlierClip);
    // The fills are translucent and the edges antialiased, so a row painted twice comes out darker
    // and a seam between bands shows up in the pixels.
    const auto shapes = [](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        // From the largest and darkest to the smallest and lightest: i = 4 grows the rectangle by
        // 2 on each side, to 304 by 64 at (8, -1) with alpha 60, and i = 1 grows it by 0.5 with
        // alpha 15. The first starts above the image, which also tests drawing cut off by its
        // edge.
        for (int i = 4; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 15 * i));
            const QRectF r = QRectF(10, 1, 300, 60).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0);
            p.drawRoundedRect(r, 10 + i / 2.0, 10 + i / 2.0);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x21, 0x96, 0xF3), 2));
        p.drawRoundedRect(QRectF(11, 1, 298, 58), 9, 9);
    };
    // The first image is painted directly and is the reference; the second is painted in bands.
    QImage images[2];
    for (int banded = 0; banded < 2; ++banded) {
        QImage &image = images[banded];
        image = QImage(QSize(320, 70) * ratio, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is made, so that it scales the logical coordinates to device
        // pixels.
        image.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised memory; without the fill, pixels outside the area would
        // differ by chance.
        image.fill(QColor(0x28, 0x2A, 0x37));
        QPainter p(&image);
        if (!earlierClip.isNull())
            p.setClipRect(earlierClip);
        if (banded) {
            paintInBands(p, area, [&] { shapes(p); });
            // The painter must come back with its clipping as it was: on if there was an earlier
            // clip, off if there was none.
            QCOMPARE(p.hasClipping(), !earlierClip.isNull());
        } else {
            // Does by hand what the banded call has to match: the area narrows an earlier clip, or
            // becomes the clip when there is none.
            p.setClipRect(area, earlierClip.isNull() ? Qt::ReplaceClip : Qt::IntersectClip);
            shapes(p);
        }
    }
    // Compares all pixels exactly, including those outside the area; no rounding difference is
    // allowed.
    QVERIFY(images[0] == images[1]);
}

void TestWidgets::requiredTextValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << "" << true;
    // Text is not trimmed before the check: a single space or tab counts as filled in, and only
    // zero length is refused.
    QTest::newRow("blank") << " " << false;
    QTest::newRow("tab") << "\t" << false;
    QTest::newRow("text") << "Deluxe" << false;
}

void TestWidgets::requiredTextValidator()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    // The leading :: is needed because this test method has the same name and hides the free
    // function.
    const std::optional<QString> error = ::requiredTextValidator(text);
    QCOMPARE(error.has_value(), refused);
    if (refused)
        QCOMPARE(*error, QString()); // the empty error text: marked, no words
}

void TestWidgets::requiredChoiceValidator_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<bool>("refused");
    QTest::newRow("no choice") << Choice() << true;
    // What counts is whether a choice was made, not what it holds: an empty text that was chosen
    // passes, and only the default Choice is refused.
    QTest::newRow("empty text chosen") << Choice(QString()) << false;
    QTest::newRow("a choice") << Choice("Cash") << false;
}

void TestWidgets::requiredChoiceValidator()
{
    QFETCH(Choice, choice);
    QFETCH(bool, refused);
    const std::optional<QString> error = ::requiredChoiceValidator(choice);
    QCOMPARE(error.has_value(), refused);
    if (refused)
        QCOMPARE(*error, QString());
}

void TestWidgets::itemNameTextOfRecord()
{
    QCOMPARE(itemNameText(NamedRecord {QStringLiteral("Dhaka")}), QStringLiteral("Dhaka"));
    QCOMPARE(itemNameText(NamedRecord {QString()}), QString());
    // A missing name is shown as the word "null", while a name that is present but empty stays
    // empty.
    QCOMPARE(itemNameText(NamedRecord {}), QStringLiteral("null"));
}

void TestWidgets::notificationsOutliveFrameChange()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *frame = new QWidget;
    layout->addWidget(frame);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Notifications::setHost(&window);

    showFloatingNotification(QStringLiteral("Room Type Created"));
    showPlainNotification(QStringLiteral("Login Successfull"));
    // The frame that asked goes; its notifications stay.
    delete frame;
    // A new widget takes the place of the deleted frame, as when the window changes pages.
    layout->addWidget(new QWidget);
    // Lets posted layout events run before positions are read below.
    QCoreApplication::processEvents();

    QCOMPARE(Notifications::visibleCount(), 2);
    // The history runs from oldest to newest and records the kind of each notification along with
    // its text.
    QCOMPARE(Notifications::history(),
        (QList<Notifications::Entry> {{Notifications::Kind::Floating, "Room Type Created"},
            {Notifications::Kind::Plain, "Login Successfull"}}));
    // Stacked, one above the other, over the window.
    const auto floating = window.findChild<QWidget *>("floatingNotification");
    // The object names tell the two kinds apart; the checks below map both to window coordinates,
    // so that they compare whatever the parents are.
    const auto plain = window.findChild<QWidget *>("plainNotification");
    QVERIFY(floating && floating->isVisible());
    QVERIFY(plain && plain->isVisible());
    // The bottom of the floating one, asked for first, may touch the top of the plain one but not
    // overlap it.
    QVERIFY(floating->mapTo(&window, QPoint()).y() + floating->height()
        <= plain->mapTo(&window, QPoint()).y());
    QVERIFY(plain->mapTo(&window, QPoint()).y() + plain->height() <= window.height());
    Notifications::setHost(nullptr);
}

void TestWidgets::notificationsArePlainTextAndGoAway()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Notifications::setHost(&window);

    // The tags would show as bold text if the label were left to guess the format, so both the
    // text and PlainText are checked.
    const QString text = QStringLiteral("{errors: <b>taken</b>}");
    showFloatingNotification(text);
    auto *label = window.findChild<QLabel *>("notificationText");
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(Notifications::texts(), QStringList {text});

    // None stays up for good: each leaves after its four seconds.
    QTRY_COMPARE_WITH_TIMEOUT(Notifications::visibleCount(), 0, Notifications::durationMs + 3000);
    QCOMPARE(Notifications::texts(), QStringList {text}); // the history keeps it
    Notifications::setHost(nullptr);
}

void TestWidgets::notificationsStandOverMainWindowNotDialog()
{
    // No host set: the notification finds the main window, even while an alert is open over it.
    Notifications::setHost(nullptr);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDialog dialog(&window);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    // The dialog has to be the active window first; otherwise a notification that simply followed
    // the active window would pass this test too.
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);

    showFloatingNotification(QStringLiteral("Room Deleted"));
    // The dialog is a child of the window and findChild() searches all levels, so this would also
    // find a notification placed in the dialog. The next check rules that out.
    QVERIFY(window.findChild<QWidget *>("floatingNotification"));
    QVERIFY(!dialog.findChild<QWidget *>("floatingNotification"));
    dialog.close();
}

// A box that goes with the page under it while a notice stands over the box (the frame replaced
// while the dashboard's date range box is open): the notice goes back to the window and stays.
// Placing it once walked the page while its children were being taken apart, and crashed.
void TestWidgets::aNoticeOutlivesABoxThatGoesWithItsPage()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *page = new QWidget;
    layout->addWidget(page);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Notifications::setHost(&window);
    // The box is a child of the page, so deleting the page deletes the box as well.
    auto *box = new CustomDatetimebox({}, {}, {}, page);
    box->open();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    showFloatingNotification(QStringLiteral("Login Successfull"));
    // The notice has to be inside the box at this point; otherwise deleting the page would put
    // nothing at risk.
    QVERIFY(box->findChild<QWidget *>("floatingNotification"));

    // Deletes the page and the box in one go. A notice still parented to the box would be deleted
    // with them.
    delete page;
    // The move back to the window may need a turn of the event loop, hence the retry. The first
    // half guards the second against a null pointer.
    QTRY_VERIFY(window.findChild<QWidget *>("floatingNotification")
        && window.findChild<QWidget *>("floatingNotification")->isVisible());
    Notifications::setHost(nullptr);
}

void TestWidgets::notificationShowsServiceTextCut_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const QString ellipsis(QChar(0x2026));
    // The sentence with its closing space is 40 characters, and 40 * 2500 = 100,000.
    const QString words = QStringLiteral("The room number has already been taken. ").repeated(2500);
    // The cut counts characters, not words: 300 is seven sentences and 20 characters more, so the
    // text ends in "has " with its space kept before the ellipsis.
    QTest::newRow("100,000 characters of words") << words << words.left(300) + ellipsis;
    QTest::newRow("100,000 characters in one word")
        << QString(100000, QLatin1Char('W')) << QString(300, QLatin1Char('W')) + ellipsis;
    // Exactly at the limit nothing is cut and no ellipsis is added.
    QTest::newRow("300 characters, whole") << words.left(300) << words.left(300);
    // The override character is removed, not replaced by a visible mark.
    QTest::newRow("right-to-left override") << "\u202Eevil" << "evil";
}

// A reply's message of any length stands in a box of a few lines, cut with an ellipsis, and a
// direction override in it reverses nothing.
void TestWidgets::notificationShowsServiceTextCut()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Notifications::setHost(&window);

    showFloatingNotification(message);
    auto *label = window.findChild<QLabel *>("notificationText");
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    // The history keeps the text as shown, after cutting and cleaning, not the message that was
    // passed in.
    QCOMPARE(Notifications::texts(), QStringList {shown});
    QWidget *notification = window.findChild<QWidget *>("floatingNotification");
    QTRY_VERIFY(notification->isVisible());
    // The window is 600 high, so the box must stay under 300, even for one long word with no space
    // to break at.
    QVERIFY(notification->height() < window.height() / 2);
    Notifications::setHost(nullptr);
}

void TestWidgets::floatingNotificationIsAsWideAsItsText_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("oneLine");
    const QString sentence = QStringLiteral(
        "The service did not answer, so it is not known whether this was saved. Check before "
        "sending it again.");
    QTest::newRow("a few words") << 1083 << "Parking Updated Successfully" << true;
    QTest::newRow("one word") << 1083 << "Deleted" << true;
    // The text has its own line break; "one line" here means that neither of its two lines wraps
    // again.
    QTest::newRow("two lines of its own") << 1083 << "Room Created\nRoom Rent Created" << true;
    QTest::newRow("longer than the maximum") << 1600 << sentence << false;
    QTest::newRow("wider than a narrow window") << 420 << sentence << false;
}

// A floating notification is as wide as its text on one line, so a short text never wraps; a
// longer one wraps at the maximum width (or the window's), and shows all its lines.
void TestWidgets::floatingNotificationIsAsWideAsItsText()
{
    QFETCH(int, windowWidth);
    QFETCH(QString, text);
    QFETCH(bool, oneLine);
    QWidget window;
    window.resize(windowWidth, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Notifications::setHost(&window);

    showFloatingNotification(text);
    // Takes the last match, the newest child, should the window hold more than one.
    const QList<QWidget *> shown = window.findChildren<QWidget *>("floatingNotification");
    QVERIFY(!shown.isEmpty());
    QWidget *notification = shown.last();
    QTRY_VERIFY(notification->isVisible());
    auto *label = notification->findChild<QLabel *>("notificationText");
    QCOMPARE(label->text(), text);
    const QFontMetrics metrics = label->fontMetrics();
    // Counts the text's own lines: one line break makes two lines.
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    // Qt's size() respects line breaks, so this is the width of the longest line, not of the whole
    // text in a row.
    const int textWidth = metrics.size(0, text).width();
    const int frame = notification->width() - label->width(); // its padding
    // The maximum is 560, or the window less 16 on each side: a 1600 window gives min(560, 1568) =
    // 560, a 420 window min(560, 388) = 388.
    const int widest = qMin(560, windowWidth - 2 * 16);
    if (oneLine) {
        // Each of its lines on one line, and no wider than that.
        QVERIFY2(label->width() >= textWidth, qPrintable(QString::number(label->width())));
        // Beyond the text and its padding only two pixels of slack are allowed, so a box of fixed
        // width would fail for a short text.
        QVERIFY(notification->width() <= textWidth + frame + 2);
        // At a width of 100,000 nothing can wrap, so equal heights mean that nothing wraps at the
        // real width either.
        QCOMPARE(label->heightForWidth(label->width()), label->heightForWidth(100000));
        // Less than one line of spare height: a single line must stay under two line spacings.
        QVERIFY(label->height() < (lines + 1) * metrics.lineSpacing());
    } else {
        QCOMPARE(notification->width(), widest);
        // The reverse of the check above: the text needs more height at its real width, so it does
        // wrap.
        QVERIFY(label->heightForWidth(label->width()) > label->heightForWidth(100000));
    }
    // All of it is shown: as tall as its wrapped text, inside the window.
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    QVERIFY(window.rect().contains(
        QRect(notification->mapTo(&window, QPoint()), notification->size())));
    Notifications::setHost(nullptr);
}

// A direction override in a chip's name from the service reverses nothing; the chip's value is
// what is sent.
void TestWidgets::chipsShowServiceTextAsWritten()
{
    MultiSelectChipField chips(QStringLiteral("Permission"));
    // Both names hold an invisible direction character, one at the start and one in the middle;
    // the expected texts are the same names without it.
    chips.setChips({{QStringLiteral("\u202Eall"), 1}, {QStringLiteral("room\u2066 2"), 2}});
    QCOMPARE(chips.chipButtons().size(), 2);
    QCOMPARE(chips.chipButtons().at(0)->text(), "all");
    QCOMPARE(chips.chipButtons().at(1)->text(), "room 2");
    // Clicking selects the chip's number, so cleaning the name does not change what is sent.
    chips.chipButtons().at(0)->click();
    QCOMPARE(chips.selection(), QList<qint64> {1});
}

// A chip keeps its width when it is ticked (its check mark has room from the start), so the chip
// after it stays under the pointer: ticking several in a row hits the chips aimed at.
void TestWidgets::tickingAChipMovesNoOtherChip()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *chips = new MultiSelectChipField(QStringLiteral("Permission"));
    layout->addWidget(chips);
    chips->setChips({{"hotel management", 2}, {"restaurant", 3}, {"parking", 4}});
    window.resize(700, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<QAbstractButton *> buttons = chips->chipButtons();
    // Positions are taken relative to the window, so a shift of the whole chip field would show up
    // as well.
    const auto places = [&] {
        QList<QRect> out;
        for (QAbstractButton *b : buttons)
            out.append(QRect(b->mapTo(&window, QPoint()), b->size()));
        return out;
    };
    const QList<QRect> before = places();
    // The first two chips must stand side by side; if each had a row to itself, a wider chip would
    // push nothing.
    QVERIFY(before.at(0).right() < before.at(1).left());

    // The ticks add up: the second round is checked with both chips ticked, against the places
    // from before either was.
    for (int i : {0, 1}) {
        QTest::mouseClick(buttons.at(i), Qt::LeftButton);
        QVERIFY(chips->isChosen(chips->chips().at(i).value));
        QVERIFY(!buttons.at(i)->icon().isNull()); // the check mark shows
        // A size change only posts a layout request. Without handling it here, the old places
        // would be read and the check would pass for nothing.
        QCoreApplication::sendPostedEvents(); // the layout places the chips again
        QCOMPARE(places(), before);
    }
    QTest::mouseClick(buttons.at(0), Qt::LeftButton); // ticked off again
    // 2 is the value of the first chip, "hotel management", not a position in the list.
    QVERIFY(!chips->isChosen(2));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(places(), before);
    // The chip's text is not cut: it still fits beside the room of the mark.
    for (QAbstractButton *b : buttons)
        QVERIFY(
            b->width() >= b->fontMetrics().horizontalAdvance(b->text()) + b->iconSize().width());
}

void TestWidgets::deleteAlertAnsweredBySeam_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("Ok") << true;
    QTest::newRow("Cancel") << false;
}

void TestWidgets::deleteAlertAnsweredBySeam()
{
    QFETCH(bool, ok);
    QWidget page;
    int deletes = 0;
    // The answer has to be queued before the alert is asked for; an alert that finds one opens no
    // dialog.
    AlertSeam::setNextAnswer(ok);
    // QPointer turns null once the alert is deleted, which is how the end of its life is seen
    // below.
    QPointer<Alert> alert = showDeleteAlert(&page, [&](Alert *a) {
        ++deletes;
        a->close(); // this page closes at once
    });
    QVERIFY(alert);
    QVERIFY(!alert->dialog()); // answered, never shown
    QTRY_VERIFY(!alert); // closed and gone either way
    // "Cancel" closes the alert without running the callback, so only the "Ok" row counts a
    // delete.
    QCOMPARE(deletes, ok ? 1 : 0);
    const AlertSpec expected {AlertType::Error, "ALERT", "Are You Sure To Delete.", "Cancel", "Ok"};
    // The alert is recorded whichever answer it got, with its type, both texts and both button
    // labels.
    QCOMPARE(AlertSeam::history(), QList<AlertSpec> {expected});
    QVERIFY(AlertSeam::openAlerts().isEmpty());
}

void TestWidgets::alertStaysOpenUntilPageClosesIt()
{
    // The room list: "Ok" starts the delete; the alert closes when the request has completed.
    auto page = std::make_unique<QWidget>();
    // The callback only stores the alert and leaves it open, as a page does while its request is
    // running.
    QList<Alert *> pending;
    AlertSeam::setNextAnswer(true);
    QPointer<Alert> alert = showDeleteAlert(page.get(), [&](Alert *a) { pending << a; });
    // The queued answer is delivered by the event loop, so the spy is connected before anything
    // can close the alert.
    QSignalSpy closed(alert.data(), &Alert::closed);
    QTRY_COMPARE(pending.size(), 1);
    QVERIFY(alert->isOpen());
    QCOMPARE(AlertSeam::openAlerts(), QList<Alert *> {alert.data()});

    alert->pressOk(); // each further "Ok" runs the callback again
    QCOMPARE(pending.size(), 2);

    // Both entries point to the same alert, so closing it through the first is enough.
    pending.first()->close();
    QCOMPARE(closed.size(), 1);
    // close() sends its signal and leaves the open list at once, while the object itself may be
    // deleted a little later; hence the retry on the next line.
    QVERIFY(AlertSeam::openAlerts().isEmpty());
    QTRY_VERIFY(!alert);

    // An alert whose page goes is dropped with it.
    AlertSeam::setNextAnswer(true);
    QPointer<Alert> second = showDeleteAlert(page.get(), [](Alert *) {});
    // The page goes before the event loop has delivered the queued answer. The check that follows
    // does not wait: the alert must be deleted together with the page.
    page.reset();
    QVERIFY(!second);
}

void TestWidgets::realAlertDialog()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int oks = 0;
    // No answer is queued this time, so a real dialog is opened.
    QPointer<Alert> alert = showDeleteAlert(&window, [&](Alert *) { ++oks; });
    QPointer<QDialog> dialog = alert->dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        // Labels without text are skipped, so the list holds only the words a user reads.
        if (!label->text().isEmpty()) {
            texts << label->text();
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }
    QCOMPARE(texts, (QStringList {"ALERT", "Are You Sure To Delete."}));
    auto *okButton = dialog->findChild<QPushButton *>("alertOk");
    auto *cancelButton = dialog->findChild<QPushButton *>("alertCancel");
    QCOMPARE(okButton->text(), QStringLiteral("Ok"));
    QCOMPARE(cancelButton->text(), QStringLiteral("Cancel"));

    QTest::mouseClick(okButton, Qt::LeftButton);
    QCOMPARE(oks, 1);
    QVERIFY(dialog->isVisible()); // "Ok" leaves it to the page

    // "Cancel" closes the dialog and the alert by itself; the count of 1 checked below shows that
    // it does not run the callback.
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QTRY_VERIFY(!alert);
    QCOMPARE(oks, 1);

    // A one-button alert (the booking's success alert).
    QPointer<Alert> success
        = showAlert(&window, {AlertType::Success, "Room Booking Successfull", "", "", "Ok"},
            [](Alert *a) { a->close(); });
    // With no label given for cancelling, the button is not created at all, rather than hidden.
    QVERIFY(!success->dialog()->findChild<QPushButton *>("alertCancel"));
    QTest::mouseClick(success->dialog()->findChild<QPushButton *>("alertOk"), Qt::LeftButton);
    QTRY_VERIFY(!success);

    // A one-button alert only tells: Enter takes its "Ok". (An alert that asks answers Enter
    // with "Cancel": tests/shell/tst_deletekeys.cpp, on every page that deletes.)
    QPointer<Alert> told
        = showAlert(&window, {AlertType::Success, "Room Booking Successfull", "", "", "Ok"},
            [](Alert *a) { a->close(); });
    QTRY_VERIFY(told->dialog()->isVisible());
    // The key goes to the dialog, not to the button, so this tests which button the dialog answers
    // Enter with.
    QTest::keyClick(told->dialog(), Qt::Key_Return);
    QTRY_VERIFY(!told);
}

void TestWidgets::spinnerColourCycleReleasedWithWidget()
{
    // The spinner has no parent, so the test has to delete it itself, and does so below.
    auto *spinner = Spinner::colourCycling(5);
    QCOMPARE(spinner->strokeWidth(), 5.0);
    QPointer<QVariantAnimation> colour = spinner->findChild<QVariantAnimation *>("colourAnimation");
    QVERIFY(colour);
    QCOMPARE(colour->state(), QAbstractAnimation::Running);
    QCOMPARE(colour->duration(), 4000);
    QCOMPARE(colour->loopCount(), -1); // starts again, without end
    QCOMPARE(colour->startValue().value<QColor>(), QColor(0x44, 0x8A, 0xFF));
    QCOMPARE(colour->endValue().value<QColor>(), QColor(0xF4, 0x43, 0x36));
    // The start colour is already set before the first frame is drawn.
    QCOMPARE(spinner->color(), QColor(0x44, 0x8A, 0xFF));

    spinner->show();
    QVERIFY(QTest::qWaitForWindowExposed(spinner));
    QTRY_VERIFY(spinner->color() != QColor(0x44, 0x8A, 0xFF)); // on its way to red

    // Collects every animation in the spinner, not just the colour one, before the delete; the
    // guarded pointers then show that none is left behind.
    const QList<QVariantAnimation *> all = spinner->findChildren<QVariantAnimation *>();
    QList<QPointer<QVariantAnimation>> guards(all.begin(), all.end());
    delete spinner;
    QVERIFY(!colour);
    for (const auto &guard : guards)
        QVERIFY(!guard);
}

void TestWidgets::busyButtonSwapsForSpinner()
{
    BusyButton button(QStringLiteral("Save"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Listens to the signal of BusyButton itself, the one pages connect to, not to that of the
    // button inside it.
    QSignalSpy clicked(&button, &BusyButton::clicked);

    QTest::mouseClick(button.button(), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);

    button.setBusy(true);
    QVERIFY(!button.button()->isVisible());
    QVERIFY(button.spinner()->isVisible());
    // QAbstractButton::click() works on a hidden button too, so hiding it would not be enough to
    // hold this back.
    button.button()->click(); // even a click that reaches it sends nothing
    QCOMPARE(clicked.size(), 1);

    button.setBusy(false);
    QVERIFY(button.button()->isVisible());
    QVERIFY(!button.spinner()->isVisible());
}

void TestWidgets::fileDialogSeam()
{
    auto page = std::make_unique<QWidget>();
    QList<QStringList> answers;
    // Answers are used in the order they are queued: the first pick gets the two paths, the second
    // the empty list.
    FileDialogSeam::setNextFiles({"/tmp/a.png", "/tmp/b.png"});
    FileDialogSeam::setNextFiles({}); // the second dialog is cancelled
    const FileDialogSeam::Options several {"Room photos", true, {}};
    FileDialogSeam::pick(page.get(), several, [&](const QStringList &p) { answers << p; });
    FileDialogSeam::pick(page.get(), {}, [&](const QStringList &p) { answers << p; });
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers.at(0), (QStringList {"/tmp/a.png", "/tmp/b.png"}));
    // A cancelled dialog still runs the callback, with an empty list, so a page hears of it.
    QCOMPARE(answers.at(1), QStringList());
    // The options of each request are recorded in order, which shows that both dialogs were asked
    // for as the callers wanted.
    QCOMPARE(FileDialogSeam::requests(), (QList<FileDialogSeam::Options> {several, {}}));

    // The page that asked is gone when the answer comes: nothing runs.
    FileDialogSeam::setNextFiles({"/tmp/c.png"});
    bool ran = false;
    // The page passed here guards the callback: once it is destroyed, a late answer must not reach
    // what the callback captured.
    FileDialogSeam::pick(page.get(), {}, [&](const QStringList &) { ran = true; });
    page.reset();
    // Gives the pending answer its chance to arrive; without it, the check would pass merely
    // because nothing had run yet.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QVERIFY(!ran);
}

void TestWidgets::linkOpenerOpensOnlyTelAndMailto_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("tel") << "tel:+8801700000000" << true;
    QTest::newRow("mailto") << "mailto:support@brinmoor.example" << true;
    QTest::newRow("http") << "http://example.com" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWidgets::linkOpenerOpensOnlyTelAndMailto()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    // Each row expects only its own link in opened(), so links recorded for an earlier row must
    // not carry over.
    LinkOpener::setRecording(true);
    QCOMPARE(LinkOpener::open(QUrl(link)), opened);
    // A refused link returns false and is not recorded either.
    QCOMPARE(LinkOpener::opened(), opened ? QList<QUrl> {QUrl(link)} : QList<QUrl> {});
    LinkOpener::setRecording(false);
}

void TestWidgets::clockAndDocumentsFolder()
{
    Clock::setToday(QDate(2024, 3, 5));
    QCOMPARE(Clock::today(), QDate(2024, 3, 5));
    // A null date-time ends the fixed day, and today() follows the system date again.
    Clock::setNow(QDateTime());
    QCOMPARE(Clock::today(), QDate::currentDate());

    // Read from Qt rather than written out, as the folder differs between systems and homes.
    const QString real = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(DocumentsFolder::path(), real);
    DocumentsFolder::setPath(QStringLiteral("/tmp/elsewhere"));
    QCOMPARE(DocumentsFolder::path(), QStringLiteral("/tmp/elsewhere"));
    // An empty path drops the replacement, so the folder from before comes back for whatever runs
    // next.
    DocumentsFolder::setPath(QString());
    QCOMPARE(DocumentsFolder::path(), real);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
