// Every page of the program with the standalone test service's sample data, opened as a user
// meets it in the real window (the sign-in frame, every page of the table of pages, what the room
// board's tiles and the lists' eye buttons open, and each list's first update page): it renders,
// with ordinary data no label on it (nor in the menu beside it) ends in an ellipsis, and a hover
// over a label that shows the service's text shows a tooltip a clerk can read, or none where
// there is nothing more to read (a figure, never cut). (The order details' method and
// figures and the menu's hotel name once showed their text white on the tooltip's pale yellow.)
// The page gallery (scripts/gallery.sh) walks the same stops.

#include "pagewalk.h"

#include "standaloneservice.h"

#include "app/areas.h"
#include "support/pagekit.h"
#include "ui/elidedlabel.h"
#include "ui/formpage.h"
#include "ui/leftoutline.h"

#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace everypage {

// Brings `label` into view in every scroll area around it; whether the mouse reaches it there
// (no other widget of its window stands over its centre).
bool inView(ElidedLabel *label)
{
    for (QWidget *w = label->parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            scroll->ensureWidgetVisible(label, 0, 0);
    }
    QWidget *window = label->window();
    return window->childAt(label->mapTo(window, label->rect().center())) == label;
}

// What the left-out lines of the forms the user sees under `shown` say, one per form.
QStringList leftOutLines(QWidget *shown)
{
    QStringList lines;
    for (FormPage *form : shown->findChildren<FormPage *>()) {
        if (form->isVisible() && form->leftOutLine()->isVisible())
            lines << form->leftOutLine()->text();
    }
    if (auto *form = qobject_cast<FormPage *>(shown); form && form->leftOutLine()->isVisible())
        lines << form->leftOutLine()->text();
    return lines;
}

// Whether a line names a look-up that answered with no entries.
bool namesAnEmptyLookup(const QStringList &lines)
{
    return std::any_of(lines.cbegin(), lines.cend(),
        [](const QString &line) { return line.contains(QLatin1String(" to choose from.")); });
}

} // namespace everypage

class TestEveryPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
        walk_ = std::make_unique<pagewalk::Walk>();
        QVERIFY2(walk_->failure().isEmpty(), qPrintable(walk_->failure()));
    }
    void cleanupTestCase() { walk_.reset(); }

    void everyPageShowsItsSampleDataWhole_data();
    void everyPageShowsItsSampleDataWhole();
    void aFormNamesEachLookupThatAnsweredEmpty_data();
    void aFormNamesEachLookupThatAnsweredEmpty();
    void aLookupOnItsWayIsNotNamedEmpty_data();
    void aLookupOnItsWayIsNotNamedEmpty();

private:
    QStringList unreadableTips(QWidget *shown);

    std::unique_ptr<pagewalk::Walk> walk_;
    // The labels already hovered (the menu beside every page of the work frame), each once.
    QList<QPointer<ElidedLabel>> hovered_;
};

void TestEveryPage::everyPageShowsItsSampleDataWhole_data()
{
    QTest::addColumn<pagewalk::Stop>("stop");
    for (const pagewalk::Stop &stop : pagewalk::stops())
        QTest::newRow(qPrintable(stop.name)) << stop;
}

void TestEveryPage::everyPageShowsItsSampleDataWhole()
{
    QFETCH(pagewalk::Stop, stop);
    QString why;
    const pagewalk::Reached reached = walk_->open(stop, &why);
    if (reached == pagewalk::Reached::NotOffered)
        QSKIP(qPrintable(why));
    QVERIFY2(reached == pagewalk::Reached::Shown, qPrintable(why));
    QVERIFY(!walk_->picture().isNull());
    const QStringList cut = pagewalk::cutLabels(walk_->shown());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const QStringList unreadable = unreadableTips(walk_->shown());
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
    // Every look-up of the sample data has entries: no form says one is empty.
    const QStringList lines = everypage::leftOutLines(walk_->shown());
    QVERIFY2(!everypage::namesAnEmptyLookup(lines), qPrintable(lines.join(QStringLiteral("; "))));
}

void TestEveryPage::aFormNamesEachLookupThatAnsweredEmpty_data()
{
    // What the line of each form says when every list the service gives is empty; every other
    // stop says nothing of an empty look-up. A field hidden by another choice (New Tour's
    // package, the payment's bank) names nothing.
    const QHash<QString, QString> named {
        {"HotelProfilePage",
            "No Division to choose from. No District to choose from. No Upozila to choose from."},
        {"MultipleRoomBookingPage", "No Room Number to choose from."},
        {"NewBankTransitionpage", "No Bank to choose from."},
        {"NewChargePage", "No Category to choose from."},
        {"NewDiscountPage", "No Discount Type to choose from."},
        {"NewGuideChargePage", "No Guide to choose from."},
        {"NewGymChargePage", "No Gym to choose from."},
        {"NewGymUserPage", "No Room to choose from. No Gym to choose from."},
        {"NewHallBookingPage", "No Hall to choose from. No Room to choose from."},
        {"NewHallPage", "No Category to choose from."},
        {"NewHallRentPage", "No Hall to choose from."},
        {"NewIteamsPage", "No Food Type to choose from. No Category to choose from."},
        {"NewMobileBankTransitionpage", "No Mobile Bank to choose from."},
        {"NewOrderPage",
            "No Room to choose from. No Table to choose from. No Iteam to choose from."},
        {"NewParkingPage",
            "No Room to choose from. No Category to choose from. No Type to choose from."},
        {"NewRoomDiscountPage", "No Room to choose from. No Discount to choose from."},
        {"NewRoomFacilityPage", "No Room to choose from."},
        {"NewRoomrentsPage", "No Room to choose from. No Type to choose from."},
        {"NewTableBookingpage", "No Room to choose from. No Table to choose from."},
        {"NewTourPage", "No Guide to choose from. No Room to choose from."},
        {"NewtodaymenuPage", "No Food Type to choose from. No Category to choose from."},
        {"ServiceChargePage", "No Services to choose from."},
        {"ServicesPage", "No Services to choose from."},
    };
    QTest::addColumn<pagewalk::Stop>("stop");
    QTest::addColumn<QString>("line");
    for (const pagewalk::Stop &stop : pagewalk::stops())
        QTest::newRow(qPrintable(stop.name)) << stop << named.value(stop.name);
}

// A new hotel, whose every list is empty: a drop-down then opens nothing, and its form's line
// says why, naming each look-up; once the look-ups have entries, the line names none.
void TestEveryPage::aFormNamesEachLookupThatAnsweredEmpty()
{
    QFETCH(pagewalk::Stop, stop);
    QFETCH(QString, line);
    StandaloneService *service = walk_->service();
    service->setAnswers(StandaloneService::Answers::EmptyLists);
    QString why;
    const pagewalk::Reached reached = walk_->open(stop, &why);
    service->setAnswers(StandaloneService::Answers::Sample);
    if (reached == pagewalk::Reached::NotOffered)
        QSKIP(qPrintable(why));
    QVERIFY2(reached == pagewalk::Reached::Shown, qPrintable(why));
    const QStringList lines = everypage::leftOutLines(walk_->shown());
    if (line.isEmpty()) {
        QVERIFY2(!everypage::namesAnEmptyLookup(lines), qPrintable(lines.join(" | ")));
        return;
    }
    QCOMPARE(lines, QStringList {line});

    // The clerk adds what was missing and opens the form again.
    QVERIFY2(walk_->open(stop, &why) == pagewalk::Reached::Shown, qPrintable(why));
    const QStringList again = everypage::leftOutLines(walk_->shown());
    QVERIFY2(!everypage::namesAnEmptyLookup(again), qPrintable(again.join(" | ")));
}

void TestEveryPage::aLookupOnItsWayIsNotNamedEmpty_data()
{
    aFormNamesEachLookupThatAnsweredEmpty_data();
}

// A form may show before its last look-up has answered, the drop-down it fills empty until then:
// while a look-up is on its way the form does not name it empty. Each load of a form that names
// its empty look-ups is held in turn, to be answered with entries while every other list is empty:
// what the line names while it is held, it still names once it has answered.
void TestEveryPage::aLookupOnItsWayIsNotNamedEmpty()
{
    QFETCH(pagewalk::Stop, stop);
    QFETCH(QString, line);
    if (line.isEmpty())
        return;
    StandaloneService *service = walk_->service();
    service->setAnswers(StandaloneService::Answers::EmptyLists);
    QString why;
    const qsizetype before = service->exchanges().size();
    QVERIFY2(walk_->open(stop, &why) == pagewalk::Reached::Shown, qPrintable(why));
    QStringList loads;
    for (qsizetype i = before; i < service->exchanges().size(); ++i) {
        const StandaloneService::Exchange &e = service->exchanges().at(i);
        if (e.method == "GET" && e.path.startsWith(QLatin1String("/api/"))
            && !loads.contains(e.path))
            loads << e.path;
    }
    const auto named = [this] {
        const QStringList lines = everypage::leftOutLines(walk_->shown());
        QStringList sentences;
        for (const QString &l : lines) {
            for (const QString &sentence : l.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
                if (sentence.contains(QLatin1String(" to choose from")))
                    sentences << sentence.trimmed();
            }
        }
        return sentences;
    };
    for (const QString &load : std::as_const(loads)) {
        service->holdLoadsOf(load);
        const pagewalk::Reached reached = walk_->open(stop, &why);
        const QStringList whileHeld = named();
        // (A load the page does not ask again on a second visit holds nothing.)
        service->releaseHeld();
        QVERIFY2(reached == pagewalk::Reached::Shown, qPrintable(load + ": " + why));
        QVERIFY2(pagewalk::settle(service), qPrintable(load));
        const QStringList answered = named();
        service->holdLoadsOf({});
        for (const QString &sentence : whileHeld) {
            QVERIFY2(answered.contains(sentence),
                qPrintable(load + " held: " + whileHeld.join(" | ")
                    + "; answered: " + answered.join(" | ")));
        }
        // The next load is held over lists that are all empty again.
        QVERIFY2(walk_->open(stop, &why) == pagewalk::Reached::Shown, qPrintable(why));
    }
    service->setAnswers(StandaloneService::Answers::Sample);
}

// What is wrong with the tooltips a hover over the labels of the service's text under `shown`
// shows (each label once): a name's must hold its whole text in a colour that stands out from
// the tooltip's background; a figure shown whole has none.
QStringList TestEveryPage::unreadableTips(QWidget *shown)
{
    QStringList problems;
    for (ElidedLabel *label : shown->findChildren<ElidedLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty() || hovered_.contains(label))
            continue;
        hovered_.append(label);
        const QString name = label->text().left(40);
        if (!everypage::inView(label)) {
            problems.append(name + QStringLiteral(": the mouse cannot reach it"));
        } else if (label->kind() == ElidedLabel::Kind::Figure) {
            if (pagekit::showsToolTipAtRest(label))
                problems.append(name + QStringLiteral(": a figure shown whole has a tooltip"));
        } else if (const QString problem = pagekit::toolTipProblem(label, label->text());
                   !problem.isEmpty()) {
            problems.append(name + QStringLiteral(": ") + problem);
        }
    }
    return problems;
}

QTEST_MAIN(TestEveryPage)
#include "tst_everypage.moc"
