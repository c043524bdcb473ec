/*
 * Checks a drop-down field inside a shown form: what it displays, which text and id its choice
 * carries, when its menu opens, and what it validates and saves. Each test builds a page that owns
 * the form and records the field's callbacks, then acts on it by tapping the box, triggering menu
 * actions or calling the field's setters. The results are read back from the field and from the
 * page's two lists. Saving and validating go through the form, so those tests also cover the way
 * from form to field.
 */
#include "support/choicetype.h"
#include "support/testenv.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <memory>


// A shown form holding one drop-down, recording what its callbacks receive.
struct DropdownPage {
    // Takes the options by value and puts its own onChanged and onSaved in them, so callbacks a
    // test sets there are replaced. Both lambdas hold `this`, so the page has to stay where it was
    // built.
    explicit DropdownPage(DropdownTextFrom::Options options)
        : form(std::make_unique<Form>())
    {
        options.onChanged = [this](const Choice &c) { changed << c; };
        options.onSaved = [this](const Choice &c) { saved << c; };
        auto *layout = new QVBoxLayout(form.get());
        field = new DropdownTextFrom(options);
        layout->addWidget(field);
        form->resize(400, 200);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Finds the box's text by elimination: labels with a picture or with the field's own name as
    // text are passed over. A test that uses this needs a hint or choice that differs from the
    // name, or the box's label is skipped too. With no label left the answer is an empty string.
    QString shown() const
    {
        // The first label is the field's name, the second the box's text.
        const auto labels = field->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (label->text() != field->name() && label->pixmap().isNull())
                return label->text();
        }
        return QString();
    }

    QAbstractButton *box() const { return field->findChild<QAbstractButton *>(); }

    // Clicks the box as a user would, then asks the field for its menu. The answer is null when
    // the tap opened nothing, which the tests for an empty and a disabled drop-down rely on.
    QMenu *openByTap()
    {
        QTest::mouseClick(box(), Qt::LeftButton);
        return field->menu();
    }

    std::unique_ptr<Form> form;
    // Owned by the form through its layout, so it is valid only as long as `form` is.
    DropdownTextFrom *field = nullptr;
    // One entry for each call, in order. Comparing the whole list therefore checks the number of
    // calls as well as the values, and a recorded "no choice" differs from no call at all.
    QList<Choice> changed;
    QList<Choice> saved;
};

// Qt Test runs a slot ending in _data first and then its partner once for each row. Every run
// builds its own page, so no choice or open menu passes from one row to the next.
class TestDropdownTextFrom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }

    void noChoiceValidatesAndSavesNothing();
    void selectedItemNotAmongItems_data();
    void selectedItemNotAmongItems();
    void pickFromMenuBelowField_data();
    void pickFromMenuBelowField();
    void dismissingMenuChangesNothing();
    void emptyItemsOpenNoMenu();
    void rebuildWithSelectedItem_data();
    void rebuildWithSelectedItem();
    void disabledFieldOpensNoMenu();
    void hintDrawnWhileEmpty();
    void markClearedByANewChoice_data();
    void markClearedByANewChoice();
    void idOfTheChoice_data();
    void idOfTheChoice();
};

// The hint is drawn inside the empty box, in the hint colour, until a pick replaces it.
void TestDropdownTextFrom::hintDrawnWhileEmpty()
{
    // The two pages differ in nothing but the hint, so the difference between the pictures of
    // their boxes below can come only from it.
    DropdownPage hinted({.name = "Type", .hinttext = "Select Type", .items = {"Tour", "Trip"}});
    DropdownPage bare({.name = "Type", .items = {"Tour", "Trip"}});
    QCOMPARE(hinted.field->shownText(), QStringLiteral("Select Type"));
    QCOMPARE(hinted.field->currentChoice(), Choice());
    QLabel *text = nullptr;
    for (QLabel *label : hinted.box()->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("Select Type"))
            text = label;
    }
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->palette().color(QPalette::WindowText), theme::hint);
    // What reaches the screen: the two boxes differ by the drawn hint.
    QVERIFY(hinted.box()->grab().toImage() != bare.box()->grab().toImage());

    QMenu *menu = hinted.openByTap();
    QTRY_VERIFY(menu && menu->isVisible());
    // Triggering the action makes the pick without depending on where its row lies on screen.
    menu->actions().at(1)->trigger();
    QCOMPARE(hinted.field->shownText(), QStringLiteral("Trip"));
    // `text` is still the label found before the pick: the same label has to go from the hint's
    // colour to the text's, not give way to a new one.
    QCOMPARE(text->palette().color(QPalette::WindowText), theme::text);
    // Nothing of the hint is saved.
    hinted.form->save();
    QCOMPARE(hinted.saved, QList<Choice> {Choice("Trip")});
}

void TestDropdownTextFrom::markClearedByANewChoice_data()
{
    QTest::addColumn<bool>("byPage"); // the page sets the choice instead of the user's pick

    QTest::newRow("picked from the menu") << false;
    QTest::newRow("set by the page") << true;
}

// The entries a drop-down lists in the id table below: "A" twice (ids 1 and 3), "B" (2).
namespace dropdownids {

// Turns a table's ids into what the options take: {"1", "-", "3"} becomes "1", no id, "3". An
// empty list stays empty, which stands for a drop-down of texts only.
QList<std::optional<QString>> idsOf(const QStringList &ids)
{
    QList<std::optional<QString>> out;
    for (const QString &id : ids)
        out.append(id == "-" ? std::nullopt : std::optional<QString>(id));
    return out;
}

} // namespace dropdownids

// The last two columns hold the state after all steps have run; a row without steps checks the
// options alone.
void TestDropdownTextFrom::idOfTheChoice_data()
{
    QTest::addColumn<QStringList>("ids"); // beside "A", "B", "A"; "-": none; empty: texts only
    QTest::addColumn<Choice>("selected"); // the page's choice
    QTest::addColumn<Choice>("selectedId"); // the id given beside it
    // "pick:N" picks row N; "reload:ID,ID,..." lists "A", "B" and "A" again with these ids
    // (fewer ids, fewer entries); "own:ID" gives the page's choice by id.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Choice>("id");
    QTest::addColumn<QString>("shown");

    const QStringList aba {"1", "2", "3"};
    const Choice none;
    QTest::newRow("nothing chosen") << aba << none << none << QStringList {} << none << "";
    QTest::newRow("the page's own, a later entry of its text")
        << aba << Choice("A") << Choice("1") << QStringList {} << Choice("1") << "A";
    QTest::newRow("the page's own, not listed")
        << aba << Choice("C") << Choice("9") << QStringList {} << Choice("9") << "C";
    // Id 2 is listed as "B", yet the text given together with the id stays. Compare "own:2" below,
    // where the id comes alone and brings its entry's text.
    QTest::newRow("the page's own, listed under another text")
        << aba << Choice("Old") << Choice("2") << QStringList {} << Choice("2") << "Old";
    // An empty text names no record, even with a listed id beside it.
    QTest::newRow("the page's own, an empty box") << aba << Choice("") << Choice("1")
                                                  << QStringList {} << none << "";
    QTest::newRow("the first of two equal texts picked")
        << aba << Choice("A") << Choice("3") << QStringList {"pick:0"} << Choice("1") << "A";
    QTest::newRow("the second of two equal texts picked")
        << aba << Choice("A") << Choice("1") << QStringList {"pick:2"} << Choice("3") << "A";
    QTest::newRow("a row without an id picked")
        << QStringList {"1", "-", "3"} << none << none << QStringList {"pick:1"} << none << "B";
    QTest::newRow("given by text, one entry of it")
        << aba << Choice("B") << none << QStringList {} << Choice("2") << "B";
    // "A" stands for both 1 and 3, so the text alone settles no id; "B" in the row above has only
    // 2.
    QTest::newRow("given by text, two entries of it: none guessed")
        << aba << Choice("A") << none << QStringList {} << none << "A";
    QTest::newRow("given by text, then the second picked")
        << aba << Choice("A") << none << QStringList {"pick:2"} << Choice("3") << "A";
    // The pick is the "A" with id 3. After the reload the list is "A" (1) and "B" (2): the text
    // stays, but the id must not slide over to the other "A".
    QTest::newRow("a pick its list no longer has")
        << aba << none << none << QStringList {"pick:2", "reload:1,2"} << none << "A";
    // The first "A" now has id 4, while the picked id 3 is still in the last row, so the choice
    // keeps 3.
    QTest::newRow("a pick its list still has")
        << aba << none << none << QStringList {"pick:2", "reload:4,2,3"} << Choice("3") << "A";
    // Without ids in the list, the id given beside the text is the only one known. It holds while
    // the pick has that text, and is dropped in the next row, where "B" is picked.
    QTest::newRow("texts only: the given text picked again keeps its id")
        << QStringList {} << Choice("A") << Choice("1") << QStringList {"pick:2"} << Choice("1")
        << "A";
    QTest::newRow("texts only: another text picked names none")
        << QStringList {} << Choice("A") << Choice("1") << QStringList {"pick:1"} << none << "B";
    QTest::newRow("an id given later: shown by its entry's text")
        << aba << Choice("Old") << none << QStringList {"own:2"} << Choice("2") << "B";
    QTest::newRow("an id given later, not listed: the text stays")
        << aba << Choice("Old") << none << QStringList {"own:9"} << Choice("9") << "Old";
    QTest::newRow("an id given later takes back a pick")
        << aba << Choice("A") << none << QStringList {"pick:1", "own:3"} << Choice("3") << "A";
}

// Which record a choice names: what every update and new form sends.
void TestDropdownTextFrom::idOfTheChoice()
{
    QFETCH(QStringList, ids);
    QFETCH(Choice, selected);
    QFETCH(Choice, selectedId);
    QFETCH(QStringList, steps);
    QFETCH(Choice, id);
    QFETCH(QString, shown);

    DropdownPage page({.name = "Category",
        .items = {"A", "B", "A"},
        .selectedItem = selected,
        .selectedId = selectedId,
        .itemIds = dropdownids::idsOf(ids)});
    for (const QString &step : steps) {
        // Only the first colon splits a step from its value: "reload:4,2,3" gives "reload" and
        // "4,2,3".
        const QString what = step.section(':', 0, 0);
        const QString value = step.section(':', 1);
        if (what == "pick") {
            QMenu *menu = page.openByTap();
            QVERIFY(menu);
            menu->actions().at(value.toInt())->trigger();
        } else if (what == "reload") {
            const QStringList reloaded = value.split(',');
            // Texts are cut to the number of ids so that the two lists stay paired: "1,2" gives
            // "A", "B" with 1, 2.
            page.field->setEntries({QStringList {"A", "B", "A"}.mid(0, reloaded.size()),
                dropdownids::idsOf(reloaded)});
        } else {
            page.field->setSelectedId(value);
        }
    }
    QCOMPARE(page.field->currentId(), id);
    // No choice and an empty text both compare as "" here; the rows tell them apart by nothing but
    // the id.
    QCOMPARE(page.field->currentChoice().value_or(QString()), shown);
}

// "Select Category" goes as soon as a category is chosen, not at the next Save.
void TestDropdownTextFrom::markClearedByANewChoice()
{
    QFETCH(bool, byPage);
    DropdownPage page({.name = "Category",
        .hinttext = "Select Category",
        .items = {"Soup", "Rice"},
        .validator = [](const Choice &c) -> std::optional<QString> {
            if (!c || c->isEmpty())
                return QStringLiteral("Select Category");
            return std::nullopt;
        }});
    // Set before validating, because the test needs the error line visible first to show that the
    // new choice hides it.
    page.field->setShowsErrorText(true);
    QVERIFY(!page.form->validate());
    QVERIFY(page.field->isInvalid());
    QVERIFY(page.field->errorLine()->isVisible());

    // Both ways end on a text the validator accepts, "Rice" or "Soup", and the form is not
    // validated again: the choice itself has to clear the mark.
    if (byPage) {
        page.field->setSelectedItem(QStringLiteral("Rice"));
    } else {
        QMenu *menu = page.openByTap();
        QTRY_VERIFY(menu && menu->isVisible());
        menu->actions().at(0)->trigger();
    }
    QVERIFY(!page.field->isInvalid());
    QCOMPARE(page.field->errorText(), Choice());
    QVERIFY(!page.field->errorLine()->isVisible());
    QVERIFY(!page.field->findChild<FieldBox *>()->isInvalid());
}

void TestDropdownTextFrom::noChoiceValidatesAndSavesNothing()
{
    // Declared before the page because the validator holds a reference to it; locals are destroyed
    // in reverse order, so the list outlives the field.
    QList<Choice> validated;
    DropdownPage page({.name = "Hotel type",
        .hinttext = "Hotel",
        .items = {"Hotel", "Resort"},
        .validator = [&](const Choice &c) {
            validated << c;
            return requiredChoiceValidator(c);
        }});
    // Without a choice the box shows its hint.
    QCOMPARE(page.shown(), QStringLiteral("Hotel"));
    QVERIFY(!page.form->validate());
    // The hint "Hotel" is also an item's text, so a hint taken for a choice would show up here as
    // "Hotel" instead of no choice.
    QCOMPARE(validated, QList<Choice> {std::nullopt});
    QVERIFY(page.field->isInvalid());
    // An error text that is present but empty: the field is marked invalid without a message. A
    // valid field has no error text at all.
    QCOMPARE(page.field->errorText(), Choice(QString()));
    // Saving does not depend on the failed validation above: onSaved still runs, once, and
    // receives no choice.
    page.form->save();
    QCOMPARE(page.saved, QList<Choice> {std::nullopt});
}

void TestDropdownTextFrom::selectedItemNotAmongItems_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("selected");

    QTest::newRow("not among the items") << QStringList {"101", "102"} << "999";
    QTest::newRow("empty text") << QStringList {"101", "102"} << "";
    QTest::newRow("no items at all") << QStringList {} << "Deluxe";
}

void TestDropdownTextFrom::selectedItemNotAmongItems()
{
    QFETCH(QStringList, items);
    QFETCH(QString, selected);

    DropdownPage page({.name = "Room",
        .items = items,
        .selectedItem = selected,
        .validator = requiredChoiceValidator});
    QCOMPARE(page.shown(), selected);
    QVERIFY(page.form->validate()); // a choice, even the empty text, is a choice
    page.form->save();
    QCOMPARE(page.saved, QList<Choice> {Choice(selected)});
    // A choice given in the options is not reported as a change; onChanged has not run, even after
    // validating and saving.
    QVERIFY(page.changed.isEmpty());
}

void TestDropdownTextFrom::pickFromMenuBelowField_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("picked");

    QTest::newRow("second item") << QStringList {"Cash", "Bank", "MFS"} << 1 << "Bank";
    // Both "Suite" rows expect the same text, so these cases check that each duplicate can be
    // picked; which record it names is checked in the id table.
    QTest::newRow("duplicate, first") << QStringList {"Suite", "Single", "Suite"} << 0 << "Suite";
    QTest::newRow("duplicate, last") << QStringList {"Suite", "Single", "Suite"} << 2 << "Suite";
    QTest::newRow("ampersand is text") << QStringList {"Bed & Breakfast"} << 0 << "Bed & Breakfast";
}

void TestDropdownTextFrom::pickFromMenuBelowField()
{
    QFETCH(QStringList, items);
    QFETCH(int, index);
    QFETCH(QString, picked);

    DropdownPage page({.name = "Payment Method", .items = items, .selectedItem = "Cash"});
    QMenu *menu = page.openByTap();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    // Every item once, in order, duplicates included.
    QCOMPARE(menu->actions().size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        QString text = menu->actions().at(i)->text();
        // Menus read a single "&" as a shortcut mark, so the action's text has it doubled. "Bed &&
        // Breakfast" is turned back before it is compared with the item.
        text.replace(QLatin1String("&&"), QLatin1String("&"));
        QCOMPARE(text, items.at(i));
    }
    // Anchored below the box.
    const QPoint boxBottom = page.box()->mapToGlobal(QPoint(0, page.box()->height()));
    // The box's rows are 0 to height - 1, so this point lies just under the last one: the menu
    // touches the box without covering it.
    QCOMPARE(menu->geometry().topLeft(), boxBottom);

    menu->actions().at(index)->trigger();
    QCOMPARE(page.changed, QList<Choice> {Choice(picked)});
    QCOMPARE(page.shown(), picked);
    QCOMPARE(page.field->currentChoice(), Choice(picked));
    page.form->save();
    QCOMPARE(page.saved, QList<Choice> {Choice(picked)});
}

void TestDropdownTextFrom::dismissingMenuChangesNothing()
{
    DropdownPage page(
        {.name = "Bath", .items = {"Available", "Not Available"}, .selectedItem = "Available"});
    QMenu *menu = page.openByTap();
    QTRY_VERIFY(menu && menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    // Once closed, the field may answer no menu or a hidden one; either counts as dismissed.
    QTRY_VERIFY(!page.field->menu() || !page.field->menu()->isVisible());
    QVERIFY(page.changed.isEmpty());
    QCOMPARE(page.shown(), QStringLiteral("Available"));
}

// Nothing to offer, nothing opens (an empty list held the mouse and took the next click).
void TestDropdownTextFrom::emptyItemsOpenNoMenu()
{
    DropdownPage page({.name = "Room", .items = {}, .validator = requiredChoiceValidator});
    QVERIFY(!page.openByTap());
    QVERIFY(page.changed.isEmpty());
    QVERIFY(!page.form->validate()); // nothing could be chosen
}

// In each row the user picks "102" between the two option sets. Whether that pick survives depends
// on the new selectedItem against the earlier selectedItem, not against the pick: "101" then "101"
// keeps "102", "101" then "103" shows "103".
void TestDropdownTextFrom::rebuildWithSelectedItem_data()
{
    QTest::addColumn<Choice>("firstSelected");
    QTest::addColumn<Choice>("rebuildSelected");
    QTest::addColumn<QString>("shownAfter");

    QTest::newRow("same value keeps the pick") << Choice("101") << Choice("101") << "102";
    QTest::newRow("different value replaces it") << Choice("101") << Choice("103") << "103";
    QTest::newRow("none to none keeps the pick") << Choice() << Choice() << "102";
    QTest::newRow("a value where there was none") << Choice() << Choice("101") << "101";
}

void TestDropdownTextFrom::rebuildWithSelectedItem()
{
    QFETCH(Choice, firstSelected);
    QFETCH(Choice, rebuildSelected);
    QFETCH(QString, shownAfter);

    DropdownTextFrom::Options options {
        .name = "Room", .items = {"101", "102", "103"}, .selectedItem = firstSelected};
    DropdownPage page(options);
    QMenu *menu = page.openByTap();
    QVERIFY(menu);
    menu->actions().at(1)->trigger(); // the user picks "102"
    QCOMPARE(page.shown(), QStringLiteral("102"));

    // The page's constructor worked on a copy, so these options carry none of its recording
    // callbacks. The checks that follow read the field and not the page's lists.
    options.selectedItem = rebuildSelected;
    // The fourth item shows that the other options are taken over even in the rows where the pick
    // is kept.
    options.items = {"101", "102", "103", "104"};
    page.field->setOptions(options);
    QCOMPARE(page.shown(), shownAfter);
    QCOMPARE(page.field->currentChoice(), Choice(shownAfter));
    QCOMPARE(page.field->options().items.size(), 4);
}

void TestDropdownTextFrom::disabledFieldOpensNoMenu()
{
    // There is an item to offer, so only the disabled state can keep the menu from opening.
    DropdownPage page({.name = "Room", .items = {"101"}});
    page.field->setEnabled(false);
    QVERIFY(!page.openByTap());
}

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDropdownTextFrom)
#include "tst_dropdowntextfrom.moc"
