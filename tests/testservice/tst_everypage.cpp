// Every page of the program with the standalone test service's sample data, opened as a user
// meets it in the real window (the sign-in frame, every page of the table of pages, what the room
// board's tiles and the lists' eye buttons open, and each list's first update page): it renders,
// and with ordinary data no label on it (nor in the menu beside it) ends in an ellipsis. The page
// gallery (scripts/gallery.sh) walks the same stops.

#include "pagewalk.h"

#include "app/areas.h"
#include "support/pagekit.h"

#include <QTest>

#include <memory>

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
    std::unique_ptr<pagewalk::Walk> walk_;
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
}

QTEST_MAIN(TestEveryPage)
#include "tst_everypage.moc"
