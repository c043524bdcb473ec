// Every page of the program with the standalone test service's sample data, opened as a user
// meets it in the real window (the sign-in frame, every page of the table of pages, what the room
// board's tiles and the lists' eye buttons open, and each list's first update page): it renders,
// with ordinary data no label on it (nor in the menu beside it) ends in an ellipsis, and a hover
// over a label that shows the service's text shows a tooltip a clerk can read, or none where
// there is nothing more to read (a figure, never cut). (The order details' method and
// figures and the menu's hotel name once showed their text white on the tooltip's pale yellow.)
// The page gallery (scripts/gallery.sh) walks the same stops.

#include "pagewalk.h"

#include "app/areas.h"
#include "support/pagekit.h"
#include "ui/elidedlabel.h"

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
