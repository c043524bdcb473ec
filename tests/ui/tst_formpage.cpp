// The form page's rows: a row whose fields are all hidden takes no room. A form whose look-up
// failed says so, and "Reload" builds it again in its page slot. A press the form refuses brings
// its first marked field into view and gives it the keys, however far down the user pressed.

#include "core/changenotifier.h"
#include "core/json.h"
#include "core/lookupentry.h"
#include "core/registry.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/crud.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/formpage.h"
#include "ui/leftoutline.h"
#include "ui/loadfailure.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagetable.h"
#include "ui/slotview.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace formpagetest {

// The look-up of the form below: the guides (GET /api/guide-names).
class GuidesHolder : public ChangeNotifier {
    Q_OBJECT
public:
    QList<lookupentry::Named> guides;
};

// A form with one drop-down filled by its look-up: a failed look-up says so in place of the form.
class GuideForm : public FormPage {
    Q_OBJECT
public:
    GuideForm()
        : FormPage(
            {.title = QStringLiteral("New Guide Charge"), .buttonText = QStringLiteral("Save")})
    {
        DropdownTextFrom::Options guide;
        guide.name = QStringLiteral("Guide");
        guide.hinttext = QStringLiteral("Select Guide");
        guide_ = new DropdownTextFrom(guide);
        addRow({guide_});
        addSaveButton();

        auto *holder = Registry::instance().get<GuidesHolder>();
        setLoading(true);
        crud::send(ServiceRequest::get(QStringLiteral("/api/guide-names")), holder, {}, nullptr,
            crud::assignList(holder->guides, &record::decodeList<lookupentry::Named>),
            crud::Completion(crud::guarded(this, [this, holder](bool ok) {
                setLoading(false);
                setUnavailable(ok ? QString() : QStringLiteral("The guides could not be loaded."));
                QStringList names;
                for (const lookupentry::Named &g : std::as_const(holder->guides))
                    names.append(g.name.value_or(QString()));
                guide_->setItems(names);
            })));
    }
    DropdownTextFrom *guide() const { return guide_; }

private:
    DropdownTextFrom *guide_;
};

} // namespace formpagetest

class TestFormPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        PageTable::instance().add(QStringLiteral("GuideForm"),
            [](const PageDescriptor &) -> QWidget * { return new formpagetest::GuideForm; });
    }

    void rowFollowsItsCells();
    void reloadBuildsThePageAgain();
    // What the page's loads left out is said in one line over the form, each reply once.
    void leftOutRecordsAreCountedOnce();
    // Entries a look-up lacks an id for are counted on the same line, each look-up once.
    void entriesWithoutIdAreCountedOnce();
    void everyEntryLeftOutIsCounted();
    void aRefusedPressShowsItsFirstMarkedField_data();
    void aRefusedPressShowsItsFirstMarkedField();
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

// The look-up fails: the line and "Reload" stand in place of the form, and nothing of it can be
// used. "Reload" builds the page again in its slot, which loads afresh and shows the form.
void TestFormPage::reloadBuildsThePageAgain()
{
    pagekit::Kit kit(QStringLiteral("tok"));
    kit.service->reply("GET", "/api/guide-names", 200, QByteArray("[{\"id\":1,\"na"));
    SlotView slot(SlotView::Inner);
    slot.resize(900, 700);
    slot.show();
    redirectInner(PageDescriptor {QStringLiteral("GuideForm"), {}});
    const auto form = [&slot] { return qobject_cast<formpagetest::GuideForm *>(slot.page()); };
    QTRY_VERIFY(form() && form()->isUnavailable());
    const QPointer<formpagetest::GuideForm> failed = form();
    QTRY_VERIFY(failed->loadFailure()->isVisible());
    QCOMPARE(failed->unavailableLabel()->text(), QStringLiteral("The guides could not be loaded."));
    QCOMPARE(failed->loadFailure()->reloadButton()->text(), QStringLiteral("Reload"));
    QVERIFY(!failed->guide()->isVisible());
    QVERIFY(!failed->saveButton()->isVisible());
    // Not even a press that reaches the hidden button: the page has nothing of its own to send.
    QSignalSpy saves(failed.data(), &FormPage::saveClicked);
    failed->saveButton()->button()->click();
    QCOMPARE(saves.size(), 0);

    kit.service->reply("GET", "/api/guide-names", 200, QByteArray(R"([{"id":1,"name":"Rahim"}])"));
    QTest::mouseClick(failed->loadFailure()->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY(!failed);
    QTRY_VERIFY(form() && !form()->isLoading());
    QVERIFY(!form()->isUnavailable());
    QTRY_VERIFY(form()->guide()->isVisible());
    QCOMPARE(pagekit::menuItems(form()->guide()), QStringList {"Rahim"});
    QCOMPARE(kit.service->requests("GET", "/api/guide-names").size(), 2);
}

void TestFormPage::leftOutRecordsAreCountedOnce()
{
    FormPage page({.title = QStringLiteral("New Guide Charge")});
    page.show();
    // A reply being taken, which left `n` records out; its continuations run inside.
    const auto reply = [](int n, const auto &...continuations) {
        LeftOutCounter taken(n);
        (continuations(true), ...);
    };
    const auto line = [&page] {
        return page.leftOutLine()->isVisible() ? page.leftOutLine()->text() : QString();
    };
    // The guides are asked for at one place in the code, again for each choice of a package.
    const auto askGuides = [&page] { return crud::guarded(&page, [](bool) {}); };
    const auto rooms = crud::guarded(&page, [](bool) {});
    const QString one = QStringLiteral("1 record could not be read and is not shown.");

    reply(2, askGuides());
    QCOMPARE(line(), QStringLiteral("2 records could not be read and are not shown."));
    // The guides asked again for another package: what they leave out now is what counts.
    reply(0, askGuides());
    QCOMPARE(line(), QString());
    reply(1, askGuides());
    QCOMPARE(line(), one);
    // A look-up from another place adds its own.
    reply(3, rooms);
    QCOMPARE(line(), QStringLiteral("4 records could not be read and are not shown."));
    // One reply that ends continuations of two places counts once (the guides asked again: 2).
    reply(2, askGuides(), crud::guarded(&page, [](bool) {}));
    QCOMPARE(line(), QStringLiteral("5 records could not be read and are not shown."));
    // One continuation that ends two loads (a record and its look-up) counts both.
    const auto bothLoads = crud::guarded(&page, [](bool) {});
    reply(1, bothLoads);
    reply(2, bothLoads);
    QCOMPARE(line(), QStringLiteral("8 records could not be read and are not shown."));
    // A continuation that runs outside a reply (a picker's, a send that never left) counts nothing.
    askGuides()(true);
    QCOMPARE(line(), QStringLiteral("8 records could not be read and are not shown."));
    // The guides asked for two packages one after the other, the first answer arriving last: the
    // guides offered are the second's, and so is their count.
    const auto firstAsk = askGuides();
    const auto secondAsk = askGuides();
    reply(1, secondAsk);
    QCOMPARE(line(), QStringLiteral("9 records could not be read and are not shown."));
    reply(4, firstAsk);
    QCOMPARE(line(), QStringLiteral("9 records could not be read and are not shown."));
}

void TestFormPage::entriesWithoutIdAreCountedOnce()
{
    FormPage page({.title = QStringLiteral("Multiple Room Booking")});
    page.resize(800, 600);
    page.show();
    const auto line
        = [&page] { return page.leftOutLine()->isVisible() ? page.leftOutLine()->count() : 0; };
    // Rooms numbered from 100 by their place; `named` false: without a number.
    const auto roomsWith = [](const QList<std::optional<qint64>> &ids, bool named = true) {
        QList<lookupentry::Room> rooms;
        for (const std::optional<qint64> &id : ids) {
            rooms.append({id,
                named ? std::optional<QString>(QStringLiteral("%1").arg(100 + rooms.size()))
                      : std::nullopt});
        }
        return rooms;
    };
    const auto dropdown = [] { return new DropdownTextFrom(DropdownTextFrom::Options {}); };
    // The look-ups as their holders keep them, each list where its load put it.
    QList<lookupentry::Room> rooms = roomsWith({1, std::nullopt, 3, std::nullopt});
    QList<lookupentry::Room> tables = roomsWith({std::nullopt});

    // The room of each row offers the same look-up: its two entries without an id count once.
    DropdownTextFrom *first = dropdown();
    page.addRow({first});
    first->setEntries(dropdownEntries(rooms, &lookupentry::numberOf));
    QCOMPARE(first->options().items, (QStringList {"100", "102"}));
    QCOMPARE(line(), 2);
    auto *second = dropdown();
    // (Given its entries before it stands in the form, as a row built whole is.)
    second->setEntries(dropdownEntries(rooms, &lookupentry::numberOf));
    page.addRow({second});
    QCOMPARE(line(), 2);
    // Another look-up adds its own.
    DropdownTextFrom *tablesField = dropdown();
    page.addRow({tablesField});
    tablesField->setEntries(dropdownEntries(tables, &lookupentry::numberOf));
    QCOMPARE(line(), 3);
    // A row that goes takes nothing of the others' with it; the last that offers a look-up does.
    delete first;
    QCOMPARE(line(), 3);
    delete second;
    QCOMPARE(line(), 1);
    // The look-up loaded again with its ids: nothing is left out.
    tables = roomsWith({7});
    tablesField->setEntries(dropdownEntries(tables, &lookupentry::numberOf));
    QCOMPARE(line(), 0);
    // With what the replies left out, on one line.
    tables = roomsWith({std::nullopt, std::nullopt});
    tablesField->setEntries(dropdownEntries(tables, &lookupentry::numberOf));
    {
        LeftOutCounter taken(3);
        crud::guarded(&page, [](bool) {})(true);
    }
    QCOMPARE(page.leftOutLine()->text(), leftOutText(5));

    // A list that stands in the form with a line of its own keeps its count to that line.
    auto *section = new QWidget;
    countLeftOutApart(section);
    auto *inside = new DropdownTextFrom(DropdownTextFrom::Options {}, section);
    page.addWidget(section);
    inside->setEntries(dropdownEntries(tables, &lookupentry::numberOf));
    {
        LeftOutCounter taken(4);
        crud::guarded(inside, [](bool) {})(true);
    }
    QCOMPARE(line(), 5);
}

// Every entry a drop-down does not list is counted, whatever it lacks, and each look-up counts
// its own however alike the entries of two look-ups are (the banks and the mobile banks of one
// hotel once said 3 where 6 were left out: the look-ups were known by their entries).
void TestFormPage::everyEntryLeftOutIsCounted()
{
    FormPage page({.title = QStringLiteral("New Cost")});
    page.resize(800, 600);
    page.show();
    const auto line
        = [&page] { return page.leftOutLine()->isVisible() ? page.leftOutLine()->count() : 0; };
    const auto rooms = [](const QList<std::optional<qint64>> &ids, const QStringList &numbers) {
        QList<lookupentry::Room> out;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            out.append({ids.at(i),
                numbers.at(i).isEmpty() ? std::nullopt : std::optional<QString>(numbers.at(i))});
        }
        return out;
    };
    const QList<std::optional<qint64>> noIds(3, std::nullopt);
    const QList<lookupentry::Room> banks = rooms(noIds, {"City", "Eastern", "Prime"});
    const QList<lookupentry::Room> mobileBanks = rooms(noIds, {"City", "Eastern", "Prime"});
    auto *bank = new DropdownTextFrom(DropdownTextFrom::Options {});
    auto *mobile = new DropdownTextFrom(DropdownTextFrom::Options {});
    page.addRow({bank, mobile});
    bank->setEntries(dropdownEntries(banks, &lookupentry::numberOf));
    mobile->setEntries(dropdownEntries(mobileBanks, &lookupentry::numberOf));
    QCOMPARE(line(), 6);

    // Without a text, a drop-down that shows none lists an entry as nothing it could be told
    // from: left out, with an id or without.
    const QList<lookupentry::Room> unnamed
        = rooms({1, std::nullopt, 3, std::nullopt}, {"101", "", "", ""});
    auto *room = new DropdownTextFrom(DropdownTextFrom::Options {});
    page.addRow({room});
    room->setEntries(dropdownEntries(unnamed, &lookupentry::numberOf));
    QCOMPARE(room->options().items, QStringList {"101"});
    QCOMPARE(line(), 9);
    QVERIFY(pagekit::consoleHas(QStringLiteral("look-up entry 3 left out: it has no text")));
    QVERIFY(pagekit::consoleHas(
        QStringLiteral("look-up entry left out: it has neither a text nor an id")));
    // One that shows them as "null" lists those with an id.
    room->setEntries(dropdownEntries(unnamed, &lookupentry::numberOf, QStringLiteral("null")));
    QCOMPARE(room->options().items, (QStringList {"101", "null"}));
    QCOMPARE(line(), 8);
}

void TestFormPage::aRefusedPressShowsItsFirstMarkedField_data()
{
    QTest::addColumn<QString>("marked"); // which fields the press finds wanting
    QTest::addColumn<QString>("shown"); // the one that comes into view with the keys
    QTest::addColumn<QString>("how"); // "click" on Save, "Enter" in the last field

    QTest::newRow("a text field at the top, Save clicked") << "Name" << "Name" << "click";
    QTest::newRow("a drop-down at the top, Save clicked") << "Room" << "Room" << "click";
    QTest::newRow("two marked: the first as it reads") << "Room Name" << "Room" << "click";
    QTest::newRow("a text field at the top, Enter below") << "Name" << "Name" << "Enter";
}

void TestFormPage::aRefusedPressShowsItsFirstMarkedField()
{
    QFETCH(QString, marked);
    QFETCH(QString, shown);
    QFETCH(QString, how);

    // A form longer than its window: a drop-down and a text field at the top, many rows below,
    // Save at the end.
    FormPage page({.title = QStringLiteral("New Parking"), .buttonText = QStringLiteral("Save")});
    const auto wanting = [&marked](const QString &name) { return marked.contains(name); };
    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room");
    room.items = {QStringLiteral("101")};
    room.validator = [required = wanting(room.name)](const std::optional<QString> &) {
        return required ? std::optional<QString>(QString()) : std::nullopt;
    };
    auto *roomField = new DropdownTextFrom(room);
    TextFromPage::Options name;
    name.name = QStringLiteral("Name");
    name.validator = [required = wanting(name.name)](const QString &) {
        return required ? std::optional<QString>(QString()) : std::nullopt;
    };
    auto *nameField = new TextFromPage(name);
    page.addRow({roomField, nameField});
    TextFromPage *last = nullptr;
    for (int i = 0; i < 12; ++i) {
        last = new TextFromPage({.name = QStringLiteral("Note %1").arg(i)});
        page.addRow({last});
    }
    page.addSaveButton();
    int saves = 0;
    QObject::connect(&page, &FormPage::saveClicked, &page, [&page, &saves] {
        if (page.form()->validate())
            ++saves;
    });
    page.resize(900, 400);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));

    // The user has scrolled to the end of the form and clicked into its last field.
    QTRY_VERIFY(page.saveButton()->isVisible());
    QWidget *viewport = page.form()->parentWidget();
    auto *scroll = qobject_cast<QScrollArea *>(viewport->parentWidget());
    QVERIFY(scroll);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTest::mouseClick(last->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), last->lineEdit());
    const auto inView = [viewport](QWidget *w) {
        return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint()), w->size()));
    };
    QTRY_VERIFY(inView(page.saveButton()->button()));
    QVERIFY(!inView(roomField) && !inView(nameField));

    if (how == QLatin1String("Enter"))
        pagekit::keys(&page, QStringLiteral("Enter"));
    else
        QTest::mouseClick(page.saveButton()->button(), Qt::LeftButton);
    QCOMPARE(saves, 0);
    FormField *expected = shown == QLatin1String("Room") ? static_cast<FormField *>(roomField)
                                                         : nameField;
    QVERIFY(expected->isInvalid());
    QTRY_VERIFY(inView(expected));
    QVERIFY2(expected->isAncestorOf(QApplication::focusWidget()),
        qPrintable(pagekit::describe(QApplication::focusWidget())));
}

QTEST_MAIN(TestFormPage)
#include "tst_formpage.moc"
