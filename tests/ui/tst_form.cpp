/*
 * Checks which fields a form validates and saves, and in what order. Each test takes its fields
 * from a FormFixture, places them in layouts under the fixture's form and shows it, then calls
 * validate() and in some cases save(). The fields' callbacks write to one log, so comparing that
 * list proves the order, the fields left out and that validation saves nothing. Hiding a field or
 * turning a page between two runs shows that the choice of fields is made afresh for each run.
 */
#include "support/testenv.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/textfrompage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// A form whose fields record, in one shared log, each validation and save they take part in.
class FormFixture {
public:
    FormFixture()
        : form(std::make_unique<Form>())
    {
    }

    // The field has no parent until a layout under the form adopts it. Its callbacks hold the
    // fixture's address, so the fixture must stay alive and in place while the form is used.
    TextFromPage *text(const QString &name, const QString &value = QString())
    {
        return new TextFromPage({.name = name,
            .validator =
                [this, name](const QString &t) {
                    // Logged before the verdict, so a field that fails leaves its entry too.
                    log << "validate " + name;
                    return requiredTextValidator(t);
                },
            .onSaved = [this, name](const QString &t) { log << "save " + name + "=" + t; },
            .initialValue = value});
    }

    // std::nullopt means that nothing is selected; the required validator refuses it, and a save
    // would log it as "none".
    DropdownTextFrom *choice(const QString &name, const std::optional<QString> &selected)
    {
        return new DropdownTextFrom({.name = name,
            .items = {"a", "b"},
            .onSaved =
                [this, name](const std::optional<QString> &c) {
                    log << "save " + name + "=" + c.value_or("none");
                },
            .selectedItem = selected,
            .validator =
                [this, name](const std::optional<QString> &c) {
                    log << "validate " + name;
                    return requiredChoiceValidator(c);
                }});
    }

    void show()
    {
        form->resize(600, 600);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    std::unique_ptr<Form> form;
    QStringList log;
};

class TestForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { testenv::useFreshHome(); }

    void runsFieldsInPageOrder();
    void hiddenFieldTakesNoPart();
    void marksEveryInvalidField();
    void nestedContainersAndForms();
};

void TestForm::runsFieldsInPageOrder()
{
    // Created in one order, placed in another: the page's order counts.
    FormFixture f;
    auto *rows = new QVBoxLayout(f.form.get());
    TextFromPage *rent = f.text("Rent", "500");
    TextFromPage *number = f.text("Number", "101");
    DropdownTextFrom *type = f.choice("Type", "a");
    TextFromPage *beds = f.text("Bed", "2");
    auto *firstRow = new QHBoxLayout;
    firstRow->addWidget(number);
    firstRow->addWidget(type);
    rows->addLayout(firstRow);
    auto *grid = new QGridLayout;
    // "Rent" is added to the grid first but stands in column 1, so "Bed" in column 0 comes before
    // it: the cell counts, not the order of adding.
    grid->addWidget(rent, 0, 1);
    grid->addWidget(beds, 0, 0);
    rows->addLayout(grid);
    f.show();

    QVERIFY(f.form->validate());
    f.form->save();
    // All validations come before the first save. The row runs left to right, then the grid below
    // it does.
    QCOMPARE(f.log,
        (QStringList {"validate Number", "validate Type", "validate Bed", "validate Rent",
            "save Number=101", "save Type=a", "save Bed=2", "save Rent=500"}));
    QCOMPARE(f.form->fields(), (QList<FormField *> {number, type, beds, rent}));
}

void TestForm::hiddenFieldTakesNoPart()
{
    // The payment group: "Bank" fields stand only while the method is "Bank".
    FormFixture f;
    auto *layout = new QVBoxLayout(f.form.get());
    TextFromPage *paid = f.text("Paid", "100");
    TextFromPage *cheque = f.text("Cheque Number"); // empty: would fail if it took part
    // Nothing is selected, so this field too would fail the form if it took part.
    DropdownTextFrom *bank = f.choice("bank List", std::nullopt);
    layout->addWidget(paid);
    layout->addWidget(cheque);
    layout->addWidget(bank);
    f.show();
    cheque->hide();
    bank->hide();

    QVERIFY(f.form->validate());
    f.form->save();
    QCOMPARE(f.log, (QStringList {"validate Paid", "save Paid=100"}));
    // A field that is passed over is not marked either, though it is empty.
    QVERIFY(!cheque->isInvalid());

    // Shown again, it takes part again.
    f.log.clear();
    // Only the cheque field returns. "bank List" stays hidden, so it is missing from the second
    // log, and the empty cheque number alone fails the form.
    cheque->show();
    QVERIFY(!f.form->validate());
    QCOMPARE(f.log, (QStringList {"validate Paid", "validate Cheque Number"}));
}

void TestForm::marksEveryInvalidField()
{
    FormFixture f;
    auto *layout = new QVBoxLayout(f.form.get());
    TextFromPage *name = f.text("Name");
    // The valid field stands between two failing ones, so its entry and that of "Role" show that
    // the run goes on after "Name" has failed.
    TextFromPage *email = f.text("Email", "a@b.c");
    DropdownTextFrom *role = f.choice("Role", std::nullopt);
    layout->addWidget(name);
    layout->addWidget(email);
    layout->addWidget(role);
    f.show();

    // All validators run, not only up to the first failure.
    QVERIFY(!f.form->validate());
    QCOMPARE(f.log, (QStringList {"validate Name", "validate Email", "validate Role"}));
    QVERIFY(name->isInvalid());
    QVERIFY(!email->isInvalid());
    QVERIFY(role->isInvalid());
}

void TestForm::nestedContainersAndForms()
{
    FormFixture f;
    auto *layout = new QVBoxLayout(f.form.get());
    // A wizard's pages: only the current page of the stack is shown.
    auto *pages = new QStackedWidget;
    auto *page1 = new QWidget;
    (new QVBoxLayout(page1))->addWidget(f.text("Username", "u"));
    // "Mobile" is empty and required, but its page is not the current one, so the first validation
    // still passes.
    auto *page2 = new QWidget;
    (new QVBoxLayout(page2))->addWidget(f.text("Mobile"));
    pages->addWidget(page1);
    pages->addWidget(page2);
    layout->addWidget(pages);
    // A scrolling column holds its fields outside any layout of the form.
    auto *scroll = new QScrollArea;
    auto *column = new QWidget;
    (new QVBoxLayout(column))->addWidget(f.text("Fax", "f"));
    scroll->setWidget(column);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    // A form inside the form keeps its own fields.
    auto *inner = new Form;
    (new QVBoxLayout(inner))->addWidget(f.text("Inner"));
    // The inner form's field is empty and required as well: if the outer form counted it, the
    // first validation would fail.
    layout->addWidget(inner);
    f.show();

    QVERIFY(f.form->validate());
    QCOMPARE(f.log, (QStringList {"validate Username", "validate Fax"}));

    f.log.clear();
    // Turning the page swaps the two: "Username" drops out, and "Mobile" takes part and fails.
    pages->setCurrentIndex(1);
    QVERIFY(!f.form->validate());
    QCOMPARE(f.log, (QStringList {"validate Mobile", "validate Fax"}));
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
