/*
 * Drives a TextFromPage with simulated clicks and keys and checks what it shows, reports, marks as
 * wrong and saves. Text comes in from an initial value, a TextController, the page or the user,
 * and goes out through onChanged, the controller and the form's save. Most tests put the field in
 * a OneFieldForm, so that validating and saving run through the Form as they would on a page. The
 * last test opens two real pages against a test service and checks the name they send. Objects a
 * field points to or captures are mostly declared before it, so that they outlive it.
 */
#include "accounts/bankpage.h"
#include "restaurant/edititeamspage.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/datatable.h"
#include "ui/form.h"
#include "ui/formdialog.h"
#include "ui/formfield.h"
#include "ui/spinner.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"
#include "ui/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// QTest stores the cells of a data table by their meta-type, so a formatter list has to be a
// declared one before addColumn and QFETCH can carry it. The declarations stand at global scope,
// ahead of their first use.
Q_DECLARE_METATYPE(InputFormatter)
Q_DECLARE_METATYPE(QList<InputFormatter>)

// A form holding one field, shown, as a page would hold it.
struct OneFieldForm {
    // Shows the form before returning, because the tests ask isVisible of the field's parts, which
    // is false while the window is hidden, and send clicks and keys to its editor.
    explicit OneFieldForm(const TextFromPage::Options &options)
        : form(std::make_unique<Form>())
    {
        auto *layout = new QVBoxLayout(form.get());
        // Created without a parent: adding it to the form's layout makes the form its parent, and
        // the form then deletes it.
        field = new TextFromPage(options);
        layout->addWidget(field);
        form->resize(400, 200);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    std::unique_ptr<Form> form;
    // Not owned here. It is valid as long as the form lives, so a test must not use it after
    // releasing the form.
    TextFromPage *field = nullptr;
};

class TestTextFromPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { pagekit::setUpProgram(); }

    // QTest pairs slots by name: the one ending in _data fills a table, and its partner runs once
    // for each row, reading the cells with QFETCH. A column's name and type must therefore match
    // in both.
    void savesTextWithoutEdit_data();
    void savesTextWithoutEdit();
    void validatorMarksField_data();
    void validatorMarksField();
    void markClearedByANewText_data();
    void markClearedByANewText();
    void emptyErrorShowsNoMessage();
    void absentHintIsEmpty();
    void obscureToggleThroughSuffixIcon();
    void disabledFieldIgnoresTapsAndInput_data();
    void disabledFieldIgnoresTapsAndInput();
    void controllerCarriesTextBothWays();
    void inputFormattersFilterEdits_data();
    void inputFormattersFilterEdits();
    void rebuildKeepsText();
    void controllerReleasedBeforeField();
    void boxCardFollowsEverySize();
    void pageTextLosesDirectionOverrides_data();
    void pageTextLosesDirectionOverrides();
    void recordTextSentAsShown_data();
    void recordTextSentAsShown();
};

// A box keeps the card of each size it was drawn at: whatever sizes came before (more than it
// keeps, and some again), each shows a card reaching its own right and bottom edges, with nothing
// of it beyond them.
void TestTextFromPage::boxCardFollowsEverySize()
{
    // 300x50 comes back after two other sizes, and 340x50 and 300x70 after eight narrow ones. A
    // card kept from the wrong size would show: the 300x50 card ends at x = 290 and y = 45, so in
    // a 340x50 box it misses the pixel checked at x = 327, and in a 300x70 box the one at y = 63.
    const QList<QSize> sizes {{300, 50}, {340, 50}, {300, 70}, {300, 50}, {120, 40}, {121, 40},
        {122, 40}, {123, 40}, {124, 40}, {125, 40}, {126, 40}, {127, 40}, {340, 50}, {300, 70}};
    FieldBox box;
    // Keeps the widget's own background out of the picture, so that the pixels outside the card
    // stay transparent and the alpha check below means something.
    box.setAttribute(Qt::WA_NoSystemBackground);
    for (const QSize &size : sizes) {
        box.resize(size);
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        box.render(&picture);
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        // The card spans 10 in from the sides and 5 up from the bottom; its corners are rounded.
        QVERIFY2(picture.pixelColor(size.width() - 13, size.height() - 17) == theme::card,
            qPrintable(at));
        // Two pixels inside the bottom edge, in the middle of the width: in a 300x50 box this is
        // (150, 43), with the card ending at y = 45.
        QVERIFY2(picture.pixelColor(size.width() / 2, size.height() - 7) == theme::card,
            qPrintable(at));
        // Six pixels beyond the card's right edge: x = 296 in a box 300 wide, where the card ends
        // at 290. Anything drawn there must be less than half opaque.
        QVERIFY2(picture.pixelColor(size.width() - 4, size.height() / 2).alpha() < 128,
            qPrintable(at));
    }
}

void TestTextFromPage::savesTextWithoutEdit_data()
{
    QTest::addColumn<bool>("withController");
    QTest::addColumn<QString>("controllerText");
    QTest::addColumn<QString>("initialValue");
    QTest::addColumn<QString>("saved");

    QTest::newRow("controller wins over initial value") << true << "from controller"
                                                        << "initial"
                                                        << "from controller";
    // A controller with no text is not the same as no controller: its empty text is saved, and
    // "initial" does not step in.
    QTest::newRow("empty controller wins too") << true << ""
                                               << "initial"
                                               << "";
    QTest::newRow("initial value") << false << ""
                                   << "initial"
                                   << "initial";
    QTest::newRow("nothing: empty text") << false << ""
                                         << ""
                                         << "";
}

// Saves a field nobody has touched. The text must be both what onSaved receives, exactly once, and
// what the editor shows.
void TestTextFromPage::savesTextWithoutEdit()
{
    QFETCH(bool, withController);
    QFETCH(QString, controllerText);
    QFETCH(QString, initialValue);
    QFETCH(QString, saved);

    // Built in each row, but handed to the field only when the row asks for it. It is declared
    // before the page, as is the list of saved texts, so both are still there when the field is
    // destroyed.
    TextController controller(controllerText);
    QStringList savedTexts;
    OneFieldForm page({.name = "Name",
        .controller = withController ? &controller : nullptr,
        .onSaved = [&](const QString &text) { savedTexts << text; },
        .initialValue = initialValue});
    page.form->save();
    QCOMPARE(savedTexts, QStringList {saved});
    QCOMPARE(page.field->lineEdit()->text(), saved);
}

void TestTextFromPage::validatorMarksField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("useRequired");
    QTest::addColumn<bool>("valid");

    QTest::newRow("required, empty") << "" << true << false;
    // Only the empty text counts as missing. The validator does not trim, so three blanks pass.
    QTest::newRow("required, blanks") << "   " << true << true;
    QTest::newRow("required, text") << "Deluxe" << true << true;
    QTest::newRow("no validator, empty") << "" << false << true;
}

void TestTextFromPage::validatorMarksField()
{
    QFETCH(QString, text);
    QFETCH(bool, useRequired);
    QFETCH(bool, valid);

    // The explicit TextValidator gives both branches one type. With nullptr the field has no
    // validator, and even an empty text is valid.
    OneFieldForm page({.name = "Type",
        .validator = useRequired ? TextValidator(requiredTextValidator) : nullptr,
        .initialValue = text});
    QCOMPARE(page.form->validate(), valid);
    QCOMPARE(page.field->isInvalid(), !valid);
    // The mark has to reach the box that draws the field, not just the field's own state.
    QCOMPARE(page.field->findChild<FieldBox *>()->isInvalid(), !valid);

    // Correcting the text and validating again clears the mark.
    page.field->setText(QStringLiteral("x"));
    QVERIFY(page.form->validate());
    QVERIFY(!page.field->isInvalid());
}

void TestTextFromPage::markClearedByANewText_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("typed") << "typed";
    QTest::newRow("written through the controller") << "controller";
    QTest::newRow("written by the page") << "page";
}

// "Enter Date" goes as soon as the field has a new text, not at the next Save.
void TestTextFromPage::markClearedByANewText()
{
    QFETCH(QString, how);
    TextController controller;
    OneFieldForm page({.name = "Date",
        .validator = [](const QString &text) -> std::optional<QString> {
            // The optional carries the verdict: a string, even an empty one, means the text is
            // wrong, and nullopt means it is fine.
            if (text.isEmpty())
                return QStringLiteral("Enter Date");
            return std::nullopt;
        },
        .controller = &controller});
    // Switched on before validating, because the test watches the line that spells the error out
    // as well as the mark.
    page.field->setShowsErrorText(true);
    QVERIFY(!page.form->validate());
    QVERIFY(page.field->errorLine()->isVisible());

    if (how == QLatin1String("typed")) {
        // One key is enough: the text goes from empty to "2", and the mark must go with that first
        // change.
        page.field->lineEdit()->setFocus();
        QTest::keyClicks(page.field->lineEdit(), QStringLiteral("2"));
    } else if (how == QLatin1String("controller")) {
        controller.setText(QStringLiteral("2024-3-5"));
    } else {
        page.field->setText(QStringLiteral("2024-3-5"));
    }
    QVERIFY(!page.field->isInvalid());
    QVERIFY(!page.field->errorLine()->isVisible());
    QVERIFY(!page.field->findChild<FieldBox *>()->isInvalid());
    // Until the next validation finds something wrong again.
    page.field->setText(QString());
    // The text is empty again and would fail, yet a changed text only clears the mark and never
    // sets it. The mark returns when the form validates.
    QVERIFY(!page.field->isInvalid());
    QVERIFY(!page.form->validate());
    QVERIFY(page.field->isInvalid());
}

void TestTextFromPage::emptyErrorShowsNoMessage()
{
    // Counts how often the validator runs, to show that edits do not call it and that one
    // validate() calls it once.
    int calls = 0;
    OneFieldForm page({.name = "Type", .validator = [&](const QString &text) {
                           ++calls;
                           return requiredTextValidator(text);
                       }});
    // The size and the label texts are taken before anything is typed, and compared once the field
    // is marked. An error line that took up space or added a label would change one of them.
    const QSize before = page.field->sizeHint();
    QStringList labelsBefore;
    for (QLabel *label : page.field->findChildren<QLabel *>())
        labelsBefore << label->text();

    // Two letters in and two out: four edits that end on the empty text, which is the one the
    // validator refuses.
    QTest::keyClicks(page.field->lineEdit(), QStringLiteral("ab"));
    QTest::keyClick(page.field->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(page.field->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(calls, 0); // never while typing

    QVERIFY(!page.form->validate());
    QCOMPARE(calls, 1);
    // An error with an empty message is still an error. The optional holds an empty string here,
    // where nullopt would mean that nothing is wrong.
    QCOMPARE(page.field->errorText(), std::optional<QString>(QString()));
    // The mark takes no room and adds no words.
    QCOMPARE(page.field->sizeHint(), before);
    QStringList labelsAfter;
    for (QLabel *label : page.field->findChildren<QLabel *>())
        labelsAfter << label->text();
    QCOMPARE(labelsAfter, labelsBefore);
}

void TestTextFromPage::absentHintIsEmpty()
{
    TextFromPage plain({.name = "Fax"});
    QCOMPARE(plain.lineEdit()->placeholderText(), QString());
    TextFromPage hinted({.name = "Fax", .hinttext = "Fax number"});
    QCOMPARE(hinted.lineEdit()->placeholderText(), QStringLiteral("Fax number"));
    // The label is the name, as plain text.
    TextFromPage rich({.name = "<b>Rent</b>"});
    auto *label = rich.findChild<QLabel *>();
    QCOMPARE(label->text(), QStringLiteral("<b>Rent</b>"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestTextFromPage::obscureToggleThroughSuffixIcon()
{
    // The sign-in page's password: the eye flips the flag and rebuilds the field.
    bool obscure = true;
    TextFromPage *field = nullptr;
    // A std::function rather than a plain lambda, because the suffix icon's callback calls
    // options() again and a lambda cannot name itself. It captures obscure, field and itself by
    // reference, so all three are declared before the form and outlive it.
    std::function<TextFromPage::Options()> options;
    options = [&] {
        return TextFromPage::Options {.name = "Password",
            .initialValue = "secret",
            .suffixIcon = SuffixIcon {QIcon(),
                [&] {
                    obscure = !obscure;
                    field->setOptions(options());
                },
                obscure ? "Show" : "Hide"},
            .obscureText = obscure};
    };
    auto form = std::make_unique<Form>();
    auto *layout = new QVBoxLayout(form.get());
    // The options are built while field is still null. That does no harm, since the callback reads
    // the pointer only when the icon is tapped.
    field = new TextFromPage(options());
    layout->addWidget(field);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QCOMPARE(field->lineEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(field->lineEdit()->displayText() != QStringLiteral("secret"));

    // The same pointer is used after each rebuild, so setOptions has to update the existing button
    // and not replace it. The flag starts true with the tip "Show"; one click makes it false with
    // "Hide", and the second makes it true again.
    auto *eye = field->findChild<QToolButton *>();
    QVERIFY(eye && eye->isVisible());
    QTest::mouseClick(eye, Qt::LeftButton);
    QVERIFY(!obscure);
    QCOMPARE(field->lineEdit()->echoMode(), QLineEdit::Normal);
    QCOMPARE(field->lineEdit()->displayText(), QStringLiteral("secret"));
    QCOMPARE(eye->toolTip(), QStringLiteral("Hide"));

    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(field->lineEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(field->text(), QStringLiteral("secret")); // the text survives both rebuilds

    // Without obscureText the text is readable.
    TextFromPage plain({.name = "Username", .initialValue = "admin"});
    QCOMPARE(plain.lineEdit()->echoMode(), QLineEdit::Normal);
}

void TestTextFromPage::disabledFieldIgnoresTapsAndInput_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
}

void TestTextFromPage::disabledFieldIgnoresTapsAndInput()
{
    QFETCH(bool, enabled);
    int taps = 0;
    QStringList changes;
    OneFieldForm page({.name = "Vat/Tax",
        .onChanged = [&](const QString &text) { changes << text; },
        .initialValue = "15",
        .enabled = enabled,
        .onTap = [&] { ++taps; }});
    QTest::mouseClick(page.field->lineEdit(), Qt::LeftButton);
    // Puts the cursor at the end without selecting anything, so that "0" is added after "15" and
    // gives "150" and does not land where the click fell.
    page.field->lineEdit()->end(false);
    QTest::keyClicks(page.field->lineEdit(), QStringLiteral("0"));

    QCOMPARE(taps, enabled ? 1 : 0);
    // A tapped field still takes typing; a disabled one shows its text and takes none.
    QCOMPARE(page.field->text(), enabled ? QStringLiteral("150") : QStringLiteral("15"));
    // One key typed, one report, holding the whole new text and not just the added character. The
    // disabled field reports nothing.
    QCOMPARE(changes, enabled ? QStringList {"150"} : QStringList {});
    QCOMPARE(page.field->lineEdit()->displayText(), page.field->text());
}

void TestTextFromPage::controllerCarriesTextBothWays()
{
    TextController controller;
    QStringList changes;
    OneFieldForm page({.name = "Start",
        .controller = &controller,
        .onChanged = [&](const QString &text) { changes << text; }});
    // The page writes a picked date: shown at once, and no change callback (not a user edit).
    controller.setText(QStringLiteral("2024-3-5"));
    QCOMPARE(page.field->lineEdit()->text(), QStringLiteral("2024-3-5"));
    QVERIFY(changes.isEmpty());

    // From here on the user edits. Backspace turns "2024-3-5" into "2024-3-", and that text must
    // reach both the controller and onChanged, unlike the write above, which onChanged did not
    // see.
    page.field->lineEdit()->end(false);
    QTest::keyClick(page.field->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(controller.text(), QStringLiteral("2024-3-"));
    QCOMPARE(changes, QStringList {"2024-3-"});

    QTest::keyClick(page.field->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(page.field->lineEdit(), Qt::Key_Delete);
    QCOMPARE(controller.text(), QString());
    QCOMPARE(changes.last(), QString()); // emptied: the empty text, not nothing
}

void TestTextFromPage::inputFormattersFilterEdits_data()
{
    QTest::addColumn<QList<InputFormatter>>("formatters");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("changes");

    // Keys arrive one at a time, so the formatter sees each edit. The "a" and the "-" are dropped,
    // and since the text then stays as it was, onChanged is not called for them: five keys, three
    // reports.
    QTest::newRow("digits only") << QList<InputFormatter> {InputFormatters::digitsOnly()} << "1a2-3"
                                 << "123" << QStringList {"1", "12", "123"};
    QTest::newRow("length limit") << QList<InputFormatter> {InputFormatters::lengthLimit(3)}
                                  << "12345"
                                  << "123" << QStringList {"1", "12", "123"};
    QTest::newRow("allow pattern")
        << QList<InputFormatter> {InputFormatters::allow(QRegularExpression("[0-9.]"))} << "1,5.0"
        << "15.0" << QStringList {"1", "15", "15.", "15.0"};
    // "9" stays, "x" is not a digit, "8" makes "98", and "7" would be a third character, so it is
    // dropped. Two reports from four keys.
    QTest::newRow("both, in order")
        << QList<InputFormatter> {InputFormatters::digitsOnly(), InputFormatters::lengthLimit(2)}
        << "9x87"
        << "98" << QStringList {"9", "98"};
}

void TestTextFromPage::inputFormattersFilterEdits()
{
    QFETCH(QList<InputFormatter>, formatters);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QStringList, changes);

    QStringList seen;
    TextController controller;
    OneFieldForm page({.name = "Paid",
        .keyboardType = KeyboardType::Number,
        .controller = &controller,
        .onChanged = [&](const QString &text) { seen << text; },
        .inputFormatters = formatters});
    QTest::keyClicks(page.field->lineEdit(), typed);
    QCOMPARE(page.field->text(), kept);
    QCOMPARE(controller.text(), kept);
    QCOMPARE(seen, changes);
    // The hint only suggests a keyboard to the input method and refuses no character. The
    // filtering checked above is the formatters' work.
    QVERIFY(page.field->lineEdit()->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
}

// Rebuilds the field twice through setOptions. The first time, the name and the save callback are
// replaced while the edited text "Suite A" stays; the second time, a controller is added and its
// text takes over.
void TestTextFromPage::rebuildKeepsText()
{
    QStringList saved;
    TextFromPage::Options options {.name = "Type",
        .onSaved = [&](const QString &t) { saved << "first:" + t; },
        .initialValue = "Suite"};
    OneFieldForm page(options);
    page.field->lineEdit()->end(false);
    QTest::keyClicks(page.field->lineEdit(), QStringLiteral(" A"));

    // A rebuild with new values: the initial value applies only at creation.
    options.initialValue = QStringLiteral("Other");
    options.name = QStringLiteral("Room Type");
    options.onSaved = [&](const QString &t) { saved << "second:" + t; };
    page.field->setOptions(options);
    QCOMPARE(page.field->name(), QStringLiteral("Room Type"));
    page.form->save();
    // One entry only: the earlier callback is gone, and the new initial value "Other" has not
    // replaced what the user typed.
    QCOMPARE(saved, QStringList {"second:Suite A"});

    // A rebuild that brings a controller shows the controller's text.
    TextController controller(QStringLiteral("from controller"));
    // This controller is declared after the page, so it is destroyed first when the test ends. The
    // field has to bear that, as controllerReleasedBeforeField checks.
    options.controller = &controller;
    page.field->setOptions(options);
    QCOMPARE(page.field->text(), QStringLiteral("from controller"));
}

void TestTextFromPage::controllerReleasedBeforeField()
{
    // On the heap, so that it can be deleted while the field still lives. The field must keep its
    // text and go on taking keys without touching the controller again.
    auto *controller = new TextController(QStringLiteral("kept"));
    OneFieldForm page({.name = "Date", .controller = controller});
    delete controller;
    QCOMPARE(page.field->text(), QStringLiteral("kept"));
    QTest::keyClicks(page.field->lineEdit(), QStringLiteral("!"));
    QCOMPARE(page.field->text(), QStringLiteral("kept!"));
}

void TestTextFromPage::pageTextLosesDirectionOverrides_data()
{
    QTest::addColumn<QString>("how"); // how the text reaches the field
    QTest::addColumn<QString>("shown"); // what it then shows and saves

    // A record's text, written by the page, is shown as a list shows it, and so saved.
    const QString asListed = QStringLiteral("Bank evil tail");
    // Each string is both the row's name and the value the test branches on, by whole text, by its
    // beginning or by the word "controller" in it. Rewording one here means changing those
    // comparisons too.
    for (const char *how : {"initial value", "controller's start", "written to the controller",
             "written to the field", "written to the field of a controller"})
        QTest::newRow(how) << QString::fromLatin1(how) << asListed;
    // What the user types stays as typed.
    const QString typed = QStringLiteral("Bank \u202Eevil\u202C tail");
    QTest::newRow("typed") << "typed" << typed;
    QTest::newRow("typed into the field of a controller") << "typed, controller" << typed;
}

void TestTextFromPage::pageTextLosesDirectionOverrides()
{
    QFETCH(QString, how);
    QFETCH(QString, shown);
    const QString text = QStringLiteral("Bank \u202Eevil\u202C tail");

    TextController controller(how == QLatin1String("controller's start") ? text : QString());
    // True for the four values that mention a controller, including "typed, controller". In the
    // other rows the controller exists but the field does not know it.
    const bool controlled = how.contains(QLatin1String("controller"));
    QStringList saved;
    OneFieldForm page({.name = "Name",
        .controller = controlled ? &controller : nullptr,
        .onSaved = [&](const QString &t) { saved << t; },
        .initialValue = how == QLatin1String("initial value") ? text : QString()});
    if (how == QLatin1String("written to the controller")) {
        controller.setText(text);
    } else if (how.startsWith(QLatin1String("written to the field"))) {
        page.field->setText(text);
    } else if (how.startsWith(QLatin1String("typed"))) {
        page.field->lineEdit()->setFocus();
        // Key by key, each with its character (keyClicks takes only ASCII).
        for (const QChar c : text)
            QTest::sendKeyEvent(
                QTest::Click, page.field->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(page.field->text(), shown);
    // The controller must hold the same text as the field, so what a page writes to it or creates
    // it with loses the overrides there as well.
    if (controlled)
        QCOMPARE(controller.text(), shown);
    page.form->save();
    QCOMPARE(saved, QStringList {shown});
}

void TestTextFromPage::recordTextSentAsShown_data()
{
    // The rows must fill the four columns fetched below. Of the two subjects only "bank rename" is
    // compared by name; the other one takes the else branch.
    pagekit::addDirectionOverrideRows({"bank rename", "item update"});
}

// A record whose text carries a direction override reads in its list as screenText draws it; the
// field that edits it starts with that same text, and an untouched Save sends what it shows.
void TestTextFromPage::recordTextSentAsShown()
{
    QFETCH(QString, subject);
    QFETCH(QString, text);
    QFETCH(QString, looksLike);
    QFETCH(QString, reversed);

    // Declared before the page, so the service is still there while the page is being destroyed.
    pagekit::Kit kit(QStringLiteral("tok-textfield-5c1e"));
    TestService &service = *kit.service;
    const QString name = QStringLiteral("Bank ") + text;
    std::unique_ptr<QWidget> page;
    TextFromPage *field = nullptr;
    QString path;
    std::function<void()> save;
    if (subject == QLatin1String("bank rename")) {
        // The answer is set before the page is created, because the page loads its list on its own
        // and the test then only waits for it.
        service.reply("GET", "/api/banks", 200,
            Json::array({Json {{"id", 7}, {"name", name.toStdString()}}}));
        auto *banks = new BankPage;
        page.reset(banks);
        QTRY_VERIFY(!banks->isBusy());
        // Emits the table's signal directly in place of a click. Row 0 exists only once the load
        // is over, hence the wait before it.
        Q_EMIT banks->table()->editClicked(0);
        QCOMPARE(FormDialog::openDialogs().size(), 1);
        FormDialog *dialog = FormDialog::openDialogs().first();
        field = dialog->findChild<TextFromPage *>();
        path = QStringLiteral("/api/banks/7");
        save = [dialog] { QTest::mouseClick(dialog->button("Save"), Qt::LeftButton); };
    } else {
        // The page loads these two lists before it stops loading. Their ids, 1 and 2, are the
        // category and type the item refers to. The item itself is handed over in memory, not
        // fetched.
        service.reply("GET", "/api/food-categories", 200, R"([{"id":1,"name":"Lunch"}])");
        service.reply("GET", "/api/food-types", 200, R"([{"id":2,"name":"Rice"}])");
        auto *item = new EditIteamsPage(alliteam::Alliteam::fromJson(Json {{"id", 4},
            {"food_category_id", 1}, {"food_type_id", 2}, {"name", name.toStdString()},
            {"description", "Chicken"}, {"price", 350}, {"category", "Lunch"}, {"type", "Rice"}}));
        page.reset(item);
        QTRY_VERIFY(!item->isLoading());
        field = pagekit::field<TextFromPage>(item, "Name");
        path = QStringLiteral("/api/items/4");
        save = [item] { pagekit::press(item); };
    }
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("Bank ") + looksLike);
    QVERIFY(field->text() != QStringLiteral("Bank ") + reversed);

    // Set before the save, so that the request finds its answer waiting. The path ends in the
    // record's own id, 7 for the bank and 4 for the item.
    service.reply("POST", path, 200, R"({"message":"Updated"})");
    save();
    QVERIFY(service.waitForRequests("POST", path, 1));
    // field() gives an optional, so a request without a name fails here just as one with the wrong
    // name does.
    QCOMPARE(service.lastRequest("POST", path).field("name"),
        std::optional<QString>(QStringLiteral("Bank ") + looksLike));
}

QTEST_MAIN(TestTextFromPage)
#include "tst_textfrompage.moc"
