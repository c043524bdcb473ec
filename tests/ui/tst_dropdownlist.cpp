// The drop-down's open list: keys and the mouse as a menu handles them, where it opens, long
// lists; and the focus the drop-down's box shows.

#include "support/choicetype.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/formfield.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using Keys = QList<int>;
Q_DECLARE_METATYPE(Keys)

namespace QTest {
template <> char *toString(const Choice &choice)
{
    return qstrdup(choice ? qPrintable(u'"' + *choice + u'"') : "no pick");
}
} // namespace QTest

namespace {

const QStringList payments {"Cash", "Bank", "MFS", "Card"};

// A shown form holding one drop-down, recording what its user picked.
struct Page {
    // `more` sets more of the drop-down's options.
    explicit Page(
        const QStringList &items, const std::function<void(DropdownTextFrom::Options &)> &more = {})
        : form(std::make_unique<Form>())
    {
        auto *layout = new QVBoxLayout(form.get());
        DropdownTextFrom::Options options {.name = "Payment Method",
            .items = items,
            .onChanged = [this](const Choice &c) { changed << c; }};
        if (more)
            more(options);
        field = new DropdownTextFrom(options);
        layout->addWidget(field);
        form->resize(400, 200);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Opens the list as a tap does and answers the list, which has the keyboard.
    QAbstractItemView *open()
    {
        field->openMenu();
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup->findChild<QAbstractItemView *>() : nullptr;
    }

    std::unique_ptr<Form> form;
    DropdownTextFrom *field = nullptr;
    QList<Choice> changed;
};

// What a plain menu of the same items makes of the same keys: the text of the item it triggers.
Choice menuAnswer(const QStringList &items, const Keys &keys)
{
    QMenu menu;
    for (const QString &item : items)
        menu.addAction(item);
    Choice picked;
    QObject::connect(&menu, &QMenu::triggered, [&picked](QAction *a) { picked = a->text(); });
    menu.popup(QPoint(10, 10));
    if (!QTest::qWaitForWindowExposed(&menu))
        return picked;
    for (const int key : keys) {
        if (!menu.isVisible())
            break;
        QTest::keyClick(&menu, Qt::Key(key));
    }
    return picked;
}

// What a shown drop-down whose one item, and choice, is `text` puts on screen: the text in its
// box, the box's picture and the picture of its open list.
struct DropdownLook {
    QString boxText;
    QImage box;
    QImage list;
};

DropdownLook dropdownLook(const QString &text)
{
    DropdownLook look;
    Form form;
    auto *layout = new QVBoxLayout(&form);
    DropdownTextFrom::Options options;
    options.name = QStringLiteral("Type");
    options.items = {text};
    options.selectedItem = text;
    auto *field = new DropdownTextFrom(options);
    layout->addWidget(field);
    form.resize(400, 200);
    form.show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&form)); }();
    look.boxText = field->shownText();
    look.box = field->grab().toImage();
    field->openMenu();
    QWidget *popup = QApplication::activePopupWidget();
    auto *list = popup ? popup->findChild<QAbstractItemView *>() : nullptr;
    if (list) {
        [&] { QVERIFY(QTest::qWaitForWindowExposed(popup)); }();
        look.list = list->viewport()->grab().toImage();
        popup->close();
    }
    return look;
}

} // namespace

class TestDropdownList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }

    void keysPickAsAMenuDoes_data();
    void keysPickAsAMenuDoes();
    void clickPicksTheRowAndCloses();
    void longListOpensAtItsViewAndReachesItsEnd();
    void actionsAreMadeOnlyWhenAskedFor();
    void longTextsStayWithinTheField();
    void serviceTextShownAsWritten_data();
    void serviceTextShownAsWritten();

    void boxShowsTheFocusFromTab();
    void listOpensOnTheChoice_data();
    void listOpensOnTheChoice();
    void anEmptyDropDownOpensNothing_data();
    void anEmptyDropDownOpensNothing();
};

void TestDropdownList::keysPickAsAMenuDoes_data()
{
    QTest::addColumn<Keys>("keys");

    QTest::newRow("down, return") << Keys {Qt::Key_Down, Qt::Key_Return};
    QTest::newRow("down twice, enter") << Keys {Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter};
    QTest::newRow("up from nothing") << Keys {Qt::Key_Up, Qt::Key_Return};
    QTest::newRow("up past the first") << Keys {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return};
    QTest::newRow("down past the last")
        << Keys {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return};
    QTest::newRow("return with nothing highlighted") << Keys {Qt::Key_Return, Qt::Key_Return};
    QTest::newRow("tab and backtab")
        << Keys {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return};
    QTest::newRow("space") << Keys {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space};
    QTest::newRow("escape picks nothing") << Keys {Qt::Key_Down, Qt::Key_Escape, Qt::Key_Return};
    QTest::newRow("letters do not jump") << Keys {Qt::Key_M, Qt::Key_Return};
}

void TestDropdownList::keysPickAsAMenuDoes()
{
    QFETCH(Keys, keys);

    const Choice expected = menuAnswer(payments, keys);
    Page page(payments);
    QPointer<QAbstractItemView> list = page.open();
    QVERIFY(list);
    for (const int key : keys) {
        if (!list || !list->isVisible())
            break;
        QTest::keyClick(list->window()->focusWidget(), Qt::Key(key));
    }
    QCOMPARE(page.changed.isEmpty() ? Choice() : page.changed.last(), expected);
    QCOMPARE(page.changed.size(), expected ? 1 : 0);
    if (expected) {
        // A pick closes the list.
        QTRY_VERIFY(!list || !list->isVisible());
        QCOMPARE(page.field->currentChoice(), expected);
    }
}

void TestDropdownList::clickPicksTheRowAndCloses()
{
    Page page(payments);
    QPointer<QAbstractItemView> list = page.open();
    QVERIFY(list);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QVERIFY(list->viewport()->rect().contains(second));
    QTest::mouseMove(list->viewport(), second.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(page.changed, QList<Choice> {Choice("Bank")});
    QTRY_VERIFY(!list || !list->isVisible());
}

void TestDropdownList::longListOpensAtItsViewAndReachesItsEnd()
{
    QStringList rooms;
    for (int i = 0; i < 30000; ++i)
        rooms << QStringLiteral("Room %1").arg(i + 1);
    Page page(rooms);
    QPointer<QAbstractItemView> list = page.open();
    QVERIFY(list);
    QWidget *popup = list->window();
    // No taller than the screen; the rest scrolls.
    QVERIFY(popup->height() <= popup->screen()->availableGeometry().height());
    QVERIFY(list->verticalScrollBar()->maximum() > 0);

    QTest::keyClick(popup->focusWidget(), Qt::Key_End);
    QTest::keyClick(popup->focusWidget(), Qt::Key_Return);
    QCOMPARE(page.changed, QList<Choice> {Choice("Room 30000")});

    list = page.open();
    QVERIFY(list);
    QTest::keyClick(list->window()->focusWidget(), Qt::Key_Up);
    QTest::keyClick(list->window()->focusWidget(), Qt::Key_Home);
    QTest::keyClick(list->window()->focusWidget(), Qt::Key_Return);
    QCOMPARE(page.changed.last(), Choice("Room 1"));
}

void TestDropdownList::actionsAreMadeOnlyWhenAskedFor()
{
    Page page(payments);
    QVERIFY(page.open());
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QVERIFY(popup->actions().isEmpty());
    QMenu *menu = page.field->menu();
    QCOMPARE(menu, popup);
    QCOMPARE(menu->actions().size(), payments.size());
    // Asking again adds nothing.
    QCOMPARE(page.field->menu()->actions().size(), payments.size());
    menu->actions().at(3)->trigger();
    QCOMPARE(page.changed, QList<Choice> {Choice("Card")});
}

// An entry of 100,000 characters: the list opens no wider than its field, and picked, the
// field keeps its width (the text ends in an ellipsis) while the pick is the whole text.
void TestDropdownList::longTextsStayWithinTheField()
{
    const QString longType(100000, QLatin1Char('W'));
    Page page({QStringLiteral("Deluxe"), longType});
    const int fieldWidth = page.field->width();
    const int minimumWidth = page.field->minimumSizeHint().width();
    QPointer<QAbstractItemView> list = page.open();
    QVERIFY(list);
    QVERIFY(list->window()->width() <= fieldWidth);
    QVERIFY(list->window()->width() > 0);

    QTest::keyClick(list->window()->focusWidget(), Qt::Key_End);
    QTest::keyClick(list->window()->focusWidget(), Qt::Key_Return);
    QCOMPARE(page.changed, QList<Choice> {Choice(longType)});
    QCOMPARE(page.field->currentChoice(), Choice(longType));
    QCOMPARE(page.field->minimumSizeHint().width(), minimumWidth);
    QCOMPARE(page.form->width(), 400);
    QCOMPARE(page.field->width(), fieldWidth);
}

void TestDropdownList::serviceTextShownAsWritten_data()
{
    pagekit::addDirectionOverrideRows();
}

// A direction override in an entry from the service changes nothing on screen, in the box or in
// the list; the pick is still the text as it came.
void TestDropdownList::serviceTextShownAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, looksLike);
    QFETCH(QString, reversed);
    const DropdownLook shown = dropdownLook(text);
    const DropdownLook plain = dropdownLook(looksLike);
    const DropdownLook turned = dropdownLook(reversed);
    QCOMPARE(shown.boxText, looksLike);
    QVERIFY(!shown.list.isNull());
    QCOMPARE(shown.box, plain.box);
    QCOMPARE(shown.list, plain.list);
    QVERIFY(shown.box != turned.box);
    QVERIFY(shown.list != turned.list);

    Page page({text});
    QPointer<QAbstractItemView> list = page.open();
    QVERIFY(list);
    QTest::keyClick(list->window()->focusWidget(), Qt::Key_Return);
    QTest::keyClick(list->window()->focusWidget(), Qt::Key_Return);
    QCOMPARE(page.changed, QList<Choice> {Choice(text)});
}

// Tabbed onto, the box draws the focus ring of a picker field, and keeps it while its list is
// open; tabbed away, it looks as before.
void TestDropdownList::boxShowsTheFocusFromTab()
{
    Form form;
    auto *layout = new QVBoxLayout(&form);
    auto *before = new TextFromPage({.name = QStringLiteral("Vehicle")});
    auto *field = new DropdownTextFrom({.name = QStringLiteral("Type"), .items = payments});
    auto *after = new TextFromPage({.name = QStringLiteral("Charge")});
    layout->addWidget(before);
    layout->addWidget(field);
    layout->addWidget(after);
    form.resize(400, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    before->setFocus(Qt::TabFocusReason);
    auto *box = field->findChild<FieldBox *>();
    QVERIFY(box);
    const QImage unfocused = field->grab().toImage();
    QVERIFY(!box->isFocused());

    pagekit::keys(&form, QStringLiteral("Tab"));
    QVERIFY(field->hasFocus());
    QVERIFY(box->isFocused());
    const QImage focused = field->grab().toImage();
    QVERIFY(focused != unfocused);
    // The ring in the focus colour on the box's left edge, where the unfocused box has none.
    const int middle = box->mapTo(field, box->rect().center()).y();
    const auto ringAt = [middle](const QImage &image) {
        for (int x = 0; x < 16; ++x) {
            if (image.pixelColor(x, middle) == theme::focus)
                return true;
        }
        return false;
    };
    QVERIFY(ringAt(focused));
    QVERIFY(!ringAt(unfocused));

    pagekit::keys(&form, QStringLiteral("Space"));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QVERIFY(box->isFocused());
    pagekit::keys(&form, QStringLiteral("Escape"));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(box->isFocused());

    pagekit::keys(&form, QStringLiteral("Tab"));
    QVERIFY(after->lineEdit()->hasFocus());
    QVERIFY(!box->isFocused());
    QCOMPARE(field->grab().toImage(), unfocused);
}

void TestDropdownList::listOpensOnTheChoice_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("ids"); // none: plain texts
    QTest::addColumn<QString>("selected"); // the page's choice, "#id" after it its id
    QTest::addColumn<QString>("before"); // keys of a pick made first
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("openRow"); // the row highlighted at opening, -1 none
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<Choice>("id");
    QTest::addColumn<int>("changes"); // how often onChanged ran

    const QStringList halls {"Padma", "Annex", "Padma", "Meghna"};
    const QStringList hallIds {"7", "8", "9", "10"};
    QTest::newRow("no choice: nothing highlighted")
        << payments << QStringList() << ""
        << ""
        << "Space" << -1 << "Down Enter" << Choice("Cash") << Choice() << 1;
    QTest::newRow("the page's choice, Down")
        << payments << QStringList() << "MFS"
        << ""
        << "Space" << 2 << "Down Enter" << Choice("Card") << Choice() << 1;
    QTest::newRow("the page's choice, Up, keypad Enter")
        << payments << QStringList() << "Bank"
        << ""
        << "F4" << 1 << "Up KeypadEnter" << Choice("Cash") << Choice() << 1;
    QTest::newRow("the record's own row of two equal texts")
        << halls << hallIds << "Padma#9"
        << ""
        << "Alt+Down" << 2 << "Enter" << Choice("Padma") << Choice("9") << 1;
    QTest::newRow("the other row of an equal text")
        << halls << hallIds << "Padma#9"
        << ""
        << "Space" << 2 << "Up Up Enter" << Choice("Padma") << Choice("7") << 1;
    QTest::newRow("a keyboard pick of the second of equal texts, opened again")
        << halls << hallIds << ""
        << "Space Down Down Down Enter"
        << "Enter" << 2 << "Enter" << Choice("Padma") << Choice("9") << 2;
    QTest::newRow("Escape changes nothing")
        << halls << hallIds << "Annex#8"
        << ""
        << "Space" << 1 << "Down Down Escape" << Choice("Annex") << Choice("8") << 0;
}

void TestDropdownList::listOpensOnTheChoice()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, ids);
    QFETCH(QString, selected);
    QFETCH(QString, before);
    QFETCH(QString, opener);
    QFETCH(int, openRow);
    QFETCH(QString, keys);
    QFETCH(Choice, choice);
    QFETCH(Choice, id);
    QFETCH(int, changes);

    Page page(items, [&](DropdownTextFrom::Options &options) {
        for (const QString &itemId : ids)
            options.itemIds.append(itemId);
        if (!selected.isEmpty()) {
            options.selectedItem = selected.section(QLatin1Char('#'), 0, 0);
            if (selected.contains(QLatin1Char('#')))
                options.selectedId = selected.section(QLatin1Char('#'), 1);
        }
    });
    QVERIFY(QTest::qWaitForWindowActive(page.form.get()));
    page.field->setFocus(Qt::TabFocusReason);
    pagekit::keys(page.form.get(), before);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    pagekit::keys(page.form.get(), opener);
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    auto *list = popup->findChild<QAbstractItemView *>();
    QVERIFY(list);
    QCOMPARE(list->currentIndex().row(), openRow);
    pagekit::keys(page.form.get(), keys);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(page.field->currentChoice(), choice);
    QCOMPARE(page.field->currentId(), id);
    QCOMPARE(page.changed.size(), changes);
}

void TestDropdownList::anEmptyDropDownOpensNothing_data()
{
    QTest::addColumn<QString>("opener"); // keys on the focused box; empty: a click on it
    QTest::newRow("Return") << "Enter";
    QTest::newRow("keypad Enter") << "KeypadEnter";
    QTest::newRow("Space") << "Space";
    QTest::newRow("F4") << "F4";
    QTest::newRow("a click") << "";
}

// A drop-down whose list came back empty opens nothing, whatever opens it, and shows its hint;
// the click after it does what it would anywhere else. (An empty list opened under the field,
// held the pointer and took that click only to close itself.)
void TestDropdownList::anEmptyDropDownOpensNothing()
{
    QFETCH(QString, opener);
    Form form;
    auto *layout = new QVBoxLayout(&form);
    auto *field = new DropdownTextFrom(
        {.name = QStringLiteral("Food Type"), .hinttext = QStringLiteral("Select Food Type")});
    auto *after = new TextFromPage({.name = QStringLiteral("Name")});
    auto *save = new QPushButton(QStringLiteral("Save"));
    layout->addWidget(field);
    layout->addWidget(after);
    layout->addWidget(save);
    form.resize(400, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy saved(save, &QPushButton::clicked);
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(field->focusProxy()->hasFocus());

    if (opener.isEmpty())
        QTest::mouseClick(field->focusProxy(), Qt::LeftButton);
    else
        pagekit::keys(&form, opener);
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!field->menu());
    QCOMPARE(field->shownText(), QStringLiteral("Select Food Type"));

    QTest::mouseClick(after->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(after->lineEdit()->hasFocus());
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(saved.count(), 1);
}

QTEST_MAIN(TestDropdownList)
#include "tst_dropdownlist.moc"
