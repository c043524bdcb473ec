// The form page's rows: a row whose fields are all hidden takes no room.

#include "support/testenv.h"
#include "ui/formpage.h"
#include "ui/textfrompage.h"

#include <QTest>

class TestFormPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }

    void rowFollowsItsCells();
};

void TestFormPage::rowFollowsItsCells()
{
    FormPage::Options options;
    options.title = QStringLiteral("Payment");
    FormPage page(options);
    const auto field = [](const char *name) {
        TextFromPage::Options options;
        options.name = QString::fromLatin1(name);
        return new TextFromPage(options);
    };
    TextFromPage *first = field("First");
    TextFromPage *card = field("Card");
    TextFromPage *cheque = field("Cheque");
    TextFromPage *last = field("Last");
    page.addRow({first});
    QWidget *choices = page.addRow({card, cheque});
    QWidget *lastRow = page.addRow({last});
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const int lastShownAt = lastRow->y();

    card->hide();
    QVERIFY(!choices->isHidden());
    cheque->hide();
    QVERIFY(choices->isHidden());
    // The row below moves up into the room the hidden row took.
    QTRY_VERIFY(lastRow->y() < lastShownAt);

    cheque->show();
    QVERIFY(!choices->isHidden());
    QTRY_COMPARE(lastRow->y(), lastShownAt);
    QVERIFY(cheque->isVisible());
    QVERIFY(!card->isVisible());

    // A row made of fields hidden from the start starts hidden.
    TextFromPage *hidden = field("Hidden");
    hidden->hide();
    QVERIFY(page.addRow({hidden})->isHidden());
}

QTEST_MAIN(TestFormPage)
#include "tst_formpage.moc"
