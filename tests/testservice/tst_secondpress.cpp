// Enter never sends the same thing twice, on every form of the program, in the real window with
// the standalone test service's sample data: each form with a main button is filled as a user
// would, so that its save succeeds; Enter in its first single-line field sends the save; Enter
// again with nothing changed sends nothing; a field changed, Enter sends the save once more. The
// rows are the stops of the page walk (every page of the table of pages as the menu opens it, the
// update pages and dialogs behind the lists' edit buttons, what the room tiles open), and on each
// the forms a user reaches from there: each tab of a page of tabs, and the dialog of a list's
// "New ..." button; a new page joins by itself. (Two Enters in the Duration of New Table Booking
// once booked the same table twice.) The rows run in several processes, a part each
// (testenv::inPart).
//
// And a double Enter whose first press closes its dialog (the lists' add and edit dialogs close
// as their save succeeds, faster than a key bounces) is one press: the second presses nothing in
// the page under it, where the focus went back to the table's row or the button that opened the
// dialog; an Enter after the double-click interval there works as usual.

#include "pagewalk.h"
#include "standaloneservice.h"

#include "app/areas.h"
#include "core/isodate.h"
#include "support/formparts.h"
#include "support/pagekit.h"
#include "support/testenv.h"
#include "ui/alert.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formdialog.h"
#include "ui/formfield.h"
#include "ui/multiselectchipfield.h"
#include "ui/notifications.h"
#include "ui/photoblock.h"
#include "ui/pickerdialog.h"
#include "ui/pressgate.h"
#include "ui/seams.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>

#include <memory>
#include <tuple>

namespace secondpress {

// The values a user gives the fields that ask for something particular, by the field's name; any
// other field that takes typing gets what its keyboard asks for (typedValue).
const QHash<QString, QString> namedValues {
    // The sign-in's own user (scripts/run.sh's): another is refused.
    {QStringLiteral("Username"), QStringLiteral("admin@brinmoor.test")},
    {QStringLiteral("Password"), QStringLiteral("secret")},
    // A new user's password and its confirmation agree.
    {QStringLiteral("Confirm Password"), QStringLiteral("secret")},
    // A service charge goes to a room that holds a booking now (the sample data's "201").
    {QStringLiteral("Room Number"), QStringLiteral("201")},
};

// The forms whose save is refused without a photo (a booking of several rooms asks for the
// guest's, a tour guide's form for the guide's at each save, the sign-up for the hotel's logo):
// they get one from the file dialog. Elsewhere a photo is left as the form has it, as a clerk who
// changes a record's text leaves its pictures.
const char *const photosAsked[]
    = {"MultipleRoomBookingPage", "TourGuideFormPage", "RegistationPage"};

bool asksForPhoto(const QWidget *form)
{
    return std::any_of(std::begin(photosAsked), std::end(photosAsked),
        [form](const char *page) { return form->inherits(page); });
}

// What a user types in a field that asks for nothing particular: what its keyboard asks for. A
// plain text gets digits, which every field of a name, an amount or a count takes.
QString typedValue(const TextFromPage *field)
{
    if (const auto named = namedValues.constFind(field->name()); named != namedValues.cend())
        return *named;
    switch (field->options().keyboardType) {
    case KeyboardType::Email:
        return QStringLiteral("guest@brinmoor.test");
    case KeyboardType::Phone:
        return QStringLiteral("01711000000");
    case KeyboardType::Number:
    case KeyboardType::Text:
        break;
    }
    return QStringLiteral("12");
}

// The requests since `from` that change something (every request but a GET, which loads), as
// "METHOD path".
QStringList changes(const StandaloneService &service, qsizetype from)
{
    QStringList out;
    const QList<StandaloneService::Exchange> &all = service.exchanges();
    for (qsizetype i = from; i < all.size(); ++i) {
        if (all.at(i).method != "GET")
            out.append(QString::fromLatin1(all.at(i).method) + QLatin1Char(' ') + all.at(i).path);
    }
    return out;
}

// The changes since `from` that the service refused, with the start of its answer.
QStringList refusals(const StandaloneService &service, qsizetype from)
{
    QStringList out;
    const QList<StandaloneService::Exchange> &all = service.exchanges();
    for (qsizetype i = from; i < all.size(); ++i) {
        const StandaloneService::Exchange &e = all.at(i);
        if (e.method != "GET" && e.status != 200)
            out.append(QStringLiteral("%1 %2 answered %3 %4")
                           .arg(QString::fromLatin1(e.method), e.path)
                           .arg(e.status)
                           .arg(QString::fromUtf8(e.answer)));
    }
    return out;
}

bool shows(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled();
}

// Whether the form is gone from the user's view (a dialog closed, a page that moved on).
bool gone(const QPointer<QWidget> &form)
{
    return !form || !form->isVisible();
}

// The shown fields of `form` (not of a form nested in it), in the order of the page; held, as a
// pick may make the page build some of them again.
QList<QPointer<FormField>> shownFields(QWidget *form)
{
    QList<QPointer<FormField>> out;
    for (FormField *field : form->findChildren<FormField *>()) {
        if (field->isVisible() && formparts::ownedBy(field, form))
            out.append(field);
    }
    return out;
}

// What `form` offers the keys now, in order (a form of steps offers others at each step, some only
// tick boxes or a text to read): each widget of it that shows and takes the focus by Tab.
QStringList offered(const QPointer<QWidget> &form)
{
    QStringList shown;
    if (!form)
        return shown;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && formparts::ownedBy(w, form))
            shown.append(pagekit::describe(w));
    }
    return shown;
}

// Whether `form` stands still as the user sees it: no part of it that fills its view stands out
// of place. A form of steps (the sign-up) slides each step, as big as its view, out to one side
// as the next slides in, both showing until the move ends; what it offers is read once it rests.
bool atRest(const QPointer<QWidget> &form)
{
    if (!form)
        return true;
    for (const QWidget *w : form->findChildren<QWidget *>()) {
        const QWidget *view = w->parentWidget();
        if (w->isVisible() && !w->isWindow() && view && w->size() == view->size()
            && w->pos() != QPoint(0, 0))
            return false;
    }
    return true;
}

// The fields of `form` marked as refused, by name.
QStringList marked(const QPointer<QWidget> &form)
{
    QStringList names;
    for (const QPointer<FormField> &field :
        form ? shownFields(form) : QList<QPointer<FormField>>()) {
        if (field->isInvalid())
            names.append(field->name());
    }
    return names;
}

// Whether `form` shows that a press was refused: a field marked, a photo block's words, a notice.
bool refusalShown(const QPointer<QWidget> &form)
{
    if (!marked(form).isEmpty() || !Notifications::history().isEmpty())
        return true;
    const QList<PhotoBlock *> blocks
        = form ? form->findChildren<PhotoBlock *>() : QList<PhotoBlock *>();
    return std::any_of(blocks.cbegin(), blocks.cend(),
        [](const PhotoBlock *b) { return b->isVisible() && !b->message().isEmpty(); });
}

// The single-line fields of `form` that take typing, in the order of the page: those Enter saves
// from. In a form that collects typed lines (formparts::lineButtons), the fields above the line's
// button are the line's, where Enter adds a line instead.
QList<TextFromPage *> typingFields(QWidget *form)
{
    const QString line
        = formparts::lineButtons().value(QString::fromLatin1(form->metaObject()->className()));
    QAbstractButton *lineButton = line.isEmpty() ? nullptr : formparts::shownButton(form, line);
    const int lineEnd = lineButton ? lineButton->mapTo(form, QPoint()).y() : -1;
    QList<TextFromPage *> out;
    for (TextFromPage *field : form->findChildren<TextFromPage *>()) {
        const TextFromPage::Options &o = field->options();
        if (formparts::ownedBy(field, form) && shows(field->lineEdit())
            && !field->lineEdit()->isReadOnly() && !o.onPick && !o.onTap
            && field->mapTo(form, QPoint()).y() > lineEnd)
            out.append(field);
    }
    return out;
}

// The rows of a drop-down whose entries name a record (all of them in a list of texts).
QList<int> recordRows(const DropdownTextFrom *field)
{
    const DropdownTextFrom::Options &o = field->options();
    QList<int> rows;
    for (int i = 0; i < o.items.size(); ++i) {
        if (o.itemIds.isEmpty() || (i < o.itemIds.size() && o.itemIds.at(i).has_value()))
            rows.append(i);
    }
    return rows;
}

// Picks the entry at `row` as a user does, from the opened list.
bool pickRow(DropdownTextFrom *field, int row)
{
    const QStringList &items = field->options().items;
    return pagekit::pick(field, items.at(row), int(items.mid(0, row).count(items.at(row))));
}

// What fill() fills: every field that is empty or refused, or, in an update form, which its record
// fills, only those its last press marked as refused.
enum class Fill { Empty, Refused };

// Fills the labelled fields of `form` that `what` asks for: a text as typedValue gives it, a date
// or a time from its picker, a drop-down's first entry that names a record. How many it filled;
// -1 when one could not be filled (`why` says which).
int fillFields(QWidget *form, Fill what, QString *why)
{
    int filled = 0;
    for (const QPointer<FormField> &field : shownFields(form)) {
        if (!field || !shows(field) || (!field->isInvalid() && what == Fill::Refused))
            continue;
        if (auto *text = qobject_cast<TextFromPage *>(field)) {
            const TextFromPage::Options &o = text->options();
            if (!shows(text->lineEdit()) || (!text->isInvalid() && !text->text().isEmpty()))
                continue;
            if (o.onPick || o.onTap) {
                // The picker the field opens answers (the other kind's answer is dropped).
                DatePicker::setNextAnswer(QDate::currentDate());
                TimePicker::setNextAnswer(QTime(10, 30));
                pagekit::tap(text);
                const bool picked = QTest::qWaitFor([text] { return !text->text().isEmpty(); });
                DatePicker::reset();
                TimePicker::reset();
                if (!picked) {
                    *why = text->name() + QStringLiteral(": its picker gave nothing");
                    return -1;
                }
            } else if (!text->lineEdit()->isReadOnly()) {
                pagekit::type(text, typedValue(text));
            } else {
                continue;
            }
            ++filled;
        } else if (auto *choice = qobject_cast<DropdownTextFrom *>(field)) {
            if (!choice->isInvalid() && choice->currentChoice())
                continue;
            if (!QTest::qWaitFor([choice] { return !recordRows(choice).isEmpty(); })
                || !pickRow(choice, recordRows(choice).constFirst())) {
                *why = choice->name() + QStringLiteral(": nothing could be picked");
                return -1;
            }
            ++filled;
        }
    }
    return filled;
}

// Chooses a photo where the form asks for one (asksForPhoto): a photo block's "Choose File" while
// it names no file, the sign-up's "Choose logo" once; each button once (`chosen`). How many.
int choosePhotos(QWidget *form, const QString &photo, QSet<QAbstractButton *> *chosen)
{
    if (!asksForPhoto(form))
        return 0;
    QList<QPointer<QAbstractButton>> buttons; // (held: a pick may build parts again)
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
        buttons.append(button);
    int filled = 0;
    for (const QPointer<QAbstractButton> &choose : std::as_const(buttons)) {
        if (!choose)
            continue;
        auto *block = qobject_cast<PhotoBlock *>(choose->parentWidget());
        const bool chooses = block ? choose == block->chooseButton()
                                   : choose->accessibleName().startsWith(QLatin1String("Choose"));
        if (!chooses || !shows(choose) || chosen->contains(choose.data())
            || (block && !block->text().isEmpty()))
            continue;
        chosen->insert(choose.data());
        FileDialogSeam::setNextFiles({photo});
        QTest::mouseClick(choose, Qt::LeftButton);
        (void)pagewalk::settle();
        ++filled;
    }
    return filled;
}

// Chooses the first of each list of ticks and of each choice of round buttons (those that stand
// together) where none is chosen, by the keys (a room's facility and its charge, the sign-up's
// services and its terms), and the first chip of a choice of chips with none. How many.
int chooseFirsts(QWidget *form)
{
    QHash<QPair<QWidget *, bool>, QList<QAbstractButton *>> groups;
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        const bool round = qobject_cast<QRadioButton *>(button);
        if ((round || qobject_cast<QCheckBox *>(button)) && shows(button)
            && formparts::ownedBy(button, form))
            groups[{button->parentWidget(), round}].append(button);
    }
    QList<QPointer<QAbstractButton>> firsts;
    for (const QList<QAbstractButton *> &group : std::as_const(groups)) {
        if (std::none_of(group.cbegin(), group.cend(), [](auto *b) { return b->isChecked(); }))
            firsts.append(group.constFirst());
    }
    for (MultiSelectChipField *chips : form->findChildren<MultiSelectChipField *>()) {
        if (chips->isVisible() && chips->selection().isEmpty() && !chips->chipButtons().isEmpty())
            firsts.append(chips->chipButtons().constFirst());
    }
    int filled = 0;
    for (const QPointer<QAbstractButton> &button : std::as_const(firsts)) {
        if (!button)
            continue;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        ++filled;
    }
    return filled;
}

// Fills what a user must fill before a save of `form` can succeed (what `what` asks for), and
// what that reveals, until nothing more asks to be filled; what a choice looks up (a hall's rent,
// a package's charge) comes before the next pass. On a form that collects lines, a line filled is
// added with the line's button. `why` says what could not be filled.
bool fill(QWidget *form, Fill what, const QString &photo, QString *why)
{
    if (!form) {
        *why = QStringLiteral("the form went");
        return false;
    }
    QSet<QAbstractButton *> chosen;
    bool any = false;
    for (int pass = 0; pass < 4; ++pass) {
        const int fields = fillFields(form, what, why);
        if (fields < 0)
            return false;
        const int filled = fields + choosePhotos(form, photo, &chosen)
            + (what == Fill::Empty ? chooseFirsts(form) : 0);
        if (filled == 0)
            break;
        any = true;
        if (!pagewalk::settle()) {
            *why = QStringLiteral("what its choices look up never came");
            return false;
        }
    }
    const QString line
        = formparts::lineButtons().value(QString::fromLatin1(form->metaObject()->className()));
    if (QAbstractButton *add = line.isEmpty() ? nullptr : formparts::shownButton(form, line);
        add && any)
        QTest::mouseClick(add, Qt::LeftButton);
    return true;
}

// Changes one value of `form` as a user would: a character typed at the end of its first field
// that takes any text (else of its first field that takes typing), another entry picked in a
// drop-down, else its first tick box turned over (the rows of a menu). Where the user now stands
// (null when nothing could be changed).
QWidget *changeOneField(QWidget *form)
{
    if (!form)
        return nullptr;
    QList<TextFromPage *> fields = typingFields(form);
    std::stable_partition(fields.begin(), fields.end(),
        [](const TextFromPage *f) { return f->options().keyboardType == KeyboardType::Text; });
    for (TextFromPage *field : std::as_const(fields)) {
        const QString before = field->text();
        field->lineEdit()->setFocus(Qt::TabFocusReason);
        field->lineEdit()->end(false);
        QTest::keyClick(field->lineEdit(), Qt::Key_1);
        if (field->text() != before)
            return field->lineEdit();
    }
    for (const QPointer<FormField> &field : shownFields(form)) {
        auto *choice = qobject_cast<DropdownTextFrom *>(field.data());
        if (!choice || !shows(choice))
            continue;
        const QStringList &items = choice->options().items;
        for (int row : recordRows(choice)) {
            if (items.at(row) != choice->currentChoice() && pickRow(choice, row))
                return choice;
        }
    }
    for (QCheckBox *tick : form->findChildren<QCheckBox *>()) {
        if (shows(tick) && formparts::ownedBy(tick, form)) {
            tick->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tick, Qt::Key_Space);
            return tick;
        }
    }
    return nullptr;
}

// Where Enter is pressed in `form`: its first single-line field that saves, else its main button
// itself, as Tab reaches it.
QWidget *enterTarget(QWidget *form, QAbstractButton *main)
{
    if (!form)
        return nullptr;
    const QList<TextFromPage *> fields = typingFields(form);
    return fields.isEmpty() ? static_cast<QWidget *>(main) : fields.constFirst()->lineEdit();
}

// Enter as a user presses it with the focus on `target` (tabbed into, not clicked: a click on
// some fields opens their picker).
bool enterIn(QWidget *target)
{
    if (!target)
        return false;
    // The user's window takes the keys (a box that went with its page leaves none active).
    target->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(target->window()))
        return false;
    target->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([target] { return QApplication::focusWidget() == target; }))
        return false;
    QTest::keyClick(target, Qt::Key_Return);
    return true;
}

// Reads and closes the alerts a save opened ("Room Booking Successfull") with their "Ok".
void closeAlerts()
{
    for (const QPointer<Alert> alert : AlertSeam::openAlerts()) {
        QDialog *dialog = alert->dialog();
        if (QAbstractButton *ok
            = dialog ? formparts::shownButton(dialog, alert->spec().okText) : nullptr)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            alert->pressOk();
        if (alert)
            alert->close();
    }
}

// One form of a stop, as the user reaches it from the stop.
struct Target {
    int tab = -1; // the tab shown, on a page of tabs
    int form = 0; // which of the forms shown
    bool newDialog = false; // the dialog of the list's "New ..." button
    QString name() const
    {
        if (newDialog)
            return QStringLiteral("its \"New ...\" dialog");
        QString name = QStringLiteral("form %1").arg(form + 1);
        if (tab >= 0)
            name += QStringLiteral(" of tab %1").arg(tab + 1);
        return name;
    }
};

} // namespace secondpress

class TestSecondPress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        pagekit::setUpProgram();
        initAreas();
        QVERIFY(photoDir_.isValid());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        photo_ = pagekit::writeFile(photoDir_, QStringLiteral("guest.png"), pngBytes(picture));
        walk_ = std::make_unique<pagewalk::Walk>();
        QVERIFY2(walk_->failure().isEmpty(), qPrintable(walk_->failure()));
    }
    void cleanupTestCase() { walk_.reset(); }

    void enterSendsOnceUntilAFieldChanges_data();
    void enterSendsOnceUntilAFieldChanges();
    void aDoubleEnterClosesItsDialogOnly_data();
    void aDoubleEnterClosesItsDialogOnly();
    void aDoubleEnterThatOpensAWindowPressesNothingThere_data();
    void aDoubleEnterThatOpensAWindowPressesNothingThere();

private:
    QList<secondpress::Target> targets(const pagewalk::Stop &stop);
    QWidget *reach(const pagewalk::Stop &stop, const secondpress::Target &target, QString *why);
    QString pressTwice(QWidget *form, QString *note);

    QTemporaryDir photoDir_;
    QString photo_;
    std::unique_ptr<pagewalk::Walk> walk_;
};

void TestSecondPress::enterSendsOnceUntilAFieldChanges_data()
{
    QTest::addColumn<pagewalk::Stop>("stop");
    const QList<pagewalk::Stop> stops = pagewalk::stops();
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (testenv::inPart(int(i)))
            QTest::newRow(qPrintable(stops.at(i).name)) << stops.at(i);
    }
}

// The forms a user reaches from `stop`, open now: those it shows (on each tab of a page of tabs),
// and the dialog of a list's "New ..." button.
QList<secondpress::Target> TestSecondPress::targets(const pagewalk::Stop &stop)
{
    QWidget *scope = walk_->scope();
    if (qobject_cast<FormDialog *>(scope))
        return {secondpress::Target {}};
    QList<secondpress::Target> out;
    auto *tabs = scope->findChild<QTabBar *>();
    if (tabs && tabs->isVisible()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            (void)pagewalk::settle();
            for (int i = 0; i < formparts::shownForms(scope).size(); ++i)
                out.append({tab, i, false});
        }
    } else {
        for (int i = 0; i < formparts::shownForms(scope).size(); ++i)
            out.append({-1, i, false});
    }
    if (stop.way == pagewalk::Way::Open && formparts::newButton(scope))
        out.append({-1, 0, true});
    return out;
}

// Opens `stop` afresh and shows `target` in it; the form, or null (`why` says why).
QWidget *TestSecondPress::reach(
    const pagewalk::Stop &stop, const secondpress::Target &target, QString *why)
{
    if (walk_->open(stop, why) != pagewalk::Reached::Shown)
        return nullptr;
    QWidget *scope = walk_->scope();
    if (target.tab >= 0) {
        auto *tabs = scope->findChild<QTabBar *>();
        if (!tabs || tabs->count() <= target.tab) {
            *why = QStringLiteral("the tab is not there");
            return nullptr;
        }
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(target.tab).center());
        if (!pagewalk::settle() || tabs->currentIndex() != target.tab) {
            *why = QStringLiteral("the tab did not show");
            return nullptr;
        }
    }
    if (target.newDialog) {
        QPushButton *button = formparts::newButton(scope);
        if (!button) {
            *why = QStringLiteral("the \"New ...\" button is not there");
            return nullptr;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        if (!QTest::qWaitFor([] { return !FormDialog::openDialogs().isEmpty(); })
            || !pagewalk::settle()) {
            *why = button->text() + QStringLiteral(" opened no dialog");
            return nullptr;
        }
        return walk_->scope();
    }
    if (qobject_cast<FormDialog *>(scope))
        return scope;
    QWidget *form = formparts::shownForms(scope).value(target.form);
    if (!form)
        *why = QStringLiteral("the form does not show");
    return form;
}

// Enter, Enter again, a change and Enter on `form`: what went wrong, or nothing; `note` says what
// could not be checked on a form that is gone after its success. An update form (its main button
// reads "Update") is pressed as its record fills it, and filled only where that press is refused:
// what a clerk leaves as it stands is not changed by the test.
QString TestSecondPress::pressTwice(QWidget *form, QString *note)
{
    using namespace secondpress;
    const StandaloneService &service = *walk_->service();
    const QPointer<QWidget> held(form);
    const auto mainButton = [&held]() -> QAbstractButton * {
        const QList<QAbstractButton *> mains
            = held ? formparts::mainButtons(held) : QList<QAbstractButton *>();
        return mains.size() == 1 ? mains.constFirst() : nullptr;
    };
    const QList<QAbstractButton *> mains = formparts::mainButtons(form);
    if (mains.isEmpty()) {
        *note = QStringLiteral("no main button");
        return {};
    }
    if (mains.size() > 1)
        return QStringLiteral("more than one main button");
    const Fill what
        = mains.constFirst()->text() == QLatin1String("Update") ? Fill::Refused : Fill::Empty;
    QString why;
    if (what == Fill::Empty && !fill(form, what, photo_, &why))
        return QStringLiteral("could not be filled: ") + why;

    // Enter in `target` until a request is sent: a form of steps (the sign-up) moves on at each
    // Enter until its last sends; an update form refused as its record filled it is filled where
    // marked. What went wrong, or nothing.
    const auto enterUntilSent = [&](QWidget *target, qsizetype mark, bool filled) -> QString {
        for (int step = 0;; ++step) {
            if (!QTest::qWaitFor([&] { return atRest(held); }, 10000))
                return QStringLiteral("the form never came to rest");
            const QStringList fields = offered(held);
            Notifications::clearHistory();
            if (!enterIn(step == 0 ? target : enterTarget(held, mainButton())))
                return QStringLiteral("the focus could not be put where Enter saves");
            (void)QTest::qWaitFor(
                [&] {
                    return !changes(service, mark).isEmpty() || gone(held)
                        || offered(held) != fields || refusalShown(held);
                },
                10000);
            (void)QTest::qWaitFor([&] { return atRest(held); }, 10000);
            // (A request on its way reaches the service.)
            if (!pagewalk::settle())
                return QStringLiteral("its loads never ended");
            if (!changes(service, mark).isEmpty())
                return {};
            const bool refusedAsFilled = !filled && !gone(held) && offered(held) == fields;
            if (!refusedAsFilled && (gone(held) || offered(held) == fields || step == 8))
                return QStringLiteral("Enter sent nothing (marked: [%1], notices: [%2])")
                    .arg(marked(held).join(QStringLiteral(", ")),
                        pagekit::notificationTexts().join(QStringLiteral(", ")));
            filled = true;
            if (!fill(held, what, photo_, &why))
                return QStringLiteral("could not be filled: ") + why;
        }
    };
    // What a press came to, as the user sees it: its requests answered, the button back from its
    // spinner (or the form gone), an alert that tells it read and closed.
    const auto outcome = [&] {
        if (!pagewalk::settle()
            || !QTest::qWaitFor([&] { return gone(held) || shows(mainButton()); }, 20000))
            return false;
        closeAlerts();
        return pagewalk::settle();
    };

    // Enter sends the save, which succeeds.
    qsizetype mark = service.exchanges().size();
    if (const QString failure
        = enterUntilSent(enterTarget(held, mainButton()), mark, what == Fill::Empty);
        !failure.isEmpty())
        return failure;
    if (!outcome())
        return QStringLiteral("the save's outcome never showed");
    const QStringList first = changes(service, mark);
    if (const QStringList refused = refusals(service, mark); !refused.isEmpty())
        return QStringLiteral("the save did not succeed: ") + refused.join(QStringLiteral("; "));
    if (gone(held)) {
        *note = QStringLiteral("gone after its success, which sent [%1]: no form to press again")
                    .arg(first.join(QStringLiteral(", ")));
        return {};
    }

    // Enter again with nothing changed sends nothing.
    mark = service.exchanges().size();
    if (!enterIn(enterTarget(held, mainButton())))
        return QStringLiteral("the focus could not be put back where Enter saves");
    if (!pagewalk::settle())
        return QStringLiteral("the second Enter's loads never ended");
    if (const QStringList again = changes(service, mark); !again.isEmpty())
        return QStringLiteral("Enter again with nothing changed sent [%1] again")
            .arg(again.join(QStringLiteral(", ")));
    closeAlerts();

    // A field changed, Enter sends the save once more. (A form that emptied itself after its
    // save is filled again first.)
    if (!fill(held, what, photo_, &why))
        return QStringLiteral("could not be filled again: ") + why;
    QWidget *changed = changeOneField(held);
    if (!changed)
        return QStringLiteral("nothing a user could change");
    mark = service.exchanges().size();
    if (const QString failure
        = enterUntilSent(qobject_cast<QLineEdit *>(changed) ? changed : mainButton(), mark, true);
        !failure.isEmpty())
        return QStringLiteral("after a change: ") + failure;
    if (!outcome())
        return QStringLiteral("the changed save's outcome never showed");
    if (const QStringList sent = changes(service, mark); sent != first)
        return QStringLiteral("after a change Enter sent [%1], the first Enter [%2]")
            .arg(sent.join(QStringLiteral(", ")), first.join(QStringLiteral(", ")));
    return {};
}

void TestSecondPress::enterSendsOnceUntilAFieldChanges()
{
    QFETCH(pagewalk::Stop, stop);

    QString why;
    const pagewalk::Reached reached = walk_->open(stop, &why);
    if (reached == pagewalk::Reached::NotOffered)
        QSKIP(qPrintable(why));
    QVERIFY2(reached == pagewalk::Reached::Shown, qPrintable(why));
    const QList<secondpress::Target> forms = targets(stop);
    if (forms.isEmpty()) {
        qInfo("%s: no form to press (a list, a details page, a page without its record)",
            qPrintable(stop.name));
        return;
    }

    // Each form afresh, as the stop opens it again; what went wrong on each.
    QStringList failures;
    for (const secondpress::Target &target : forms) {
        QWidget *form = reach(stop, target, &why);
        if (!form) {
            failures.append(target.name() + QStringLiteral(": ") + why);
            continue;
        }
        QString note;
        if (const QString failure = pressTwice(form, &note); !failure.isEmpty())
            failures.append(target.name() + QStringLiteral(": ") + failure);
        else if (!note.isEmpty())
            qInfo("%s, %s: %s", qPrintable(stop.name), qPrintable(target.name()), qPrintable(note));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void TestSecondPress::aDoubleEnterClosesItsDialogOnly_data()
{
    QTest::addColumn<QString>("page"); // the list, as the menu opens it
    QTest::addColumn<QString>("open"); // its dialog: "New" clicked or pressed by keys, or "row"
    // The lists whose add or edit dialog closes as its save succeeds. (The dialogs of the vehicle
    // categories and the tour packages, and the hall categories' edit, stay open after it; the
    // bank lists add on the page itself.)
    const char *const both[] = {"FoodVatpage", "Foodtypepage", "FoodCategorypage", "TablePage"};
    QList<QPair<QString, QString>> rows;
    for (const char *page : both) {
        rows.append({QString::fromLatin1(page), QStringLiteral("New clicked")});
        rows.append({QString::fromLatin1(page), QStringLiteral("New by keys")});
        rows.append({QString::fromLatin1(page), QStringLiteral("row")});
    }
    rows.append({QStringLiteral("HallCategoryPage"), QStringLiteral("New clicked")});
    rows.append({QStringLiteral("HallCategoryPage"), QStringLiteral("New by keys")});
    rows.append({QStringLiteral("BankPage"), QStringLiteral("row")});
    rows.append({QStringLiteral("MobileBankPage"), QStringLiteral("row")});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (testenv::inPart(int(i)))
            QTest::addRow("%s, %s", qPrintable(rows.at(i).first), qPrintable(rows.at(i).second))
                << rows.at(i).first << rows.at(i).second;
    }
}

void TestSecondPress::aDoubleEnterClosesItsDialogOnly()
{
    QFETCH(QString, page);
    QFETCH(QString, open);

    QString why;
    const pagewalk::Stop stop {page, {page, {}}, pagewalk::Way::Open};
    QVERIFY2(walk_->open(stop, &why) == pagewalk::Reached::Shown, qPrintable(why));
    QWidget *list = walk_->scope();
    const StandaloneService &service = *walk_->service();
    // The press clock stands still but as the test moves it; afterwards it moves a second at
    // each press again, as the walk's does.
    auto now = std::make_shared<qint64>(0);
    PressGate::setClock([now] { return *now; });
    const auto restoreClock
        = qScopeGuard([] { PressGate::setClock([t = qint64(0)]() mutable { return t += 1000; }); });
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const auto enterOnFocus = [] {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_Return);
    };

    // The dialog, opened as a user does.
    QWidget *opener = nullptr;
    if (open == QLatin1String("row")) {
        auto *table = list->findChild<QTableView *>();
        QVERIFY(table && table->isVisible());
        QTRY_VERIFY(table->model() && table->model()->rowCount() > 0);
        opener = table;
    } else {
        opener = formparts::newButton(list);
        QVERIFY(opener);
    }
    if (open == QLatin1String("New clicked")) {
        QTest::mouseClick(opener, Qt::LeftButton);
    } else {
        opener->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), opener);
        QTest::keyClick(opener, Qt::Key_Return);
    }
    QTRY_COMPARE(FormDialog::openDialogs().size(), 1);
    QPointer<FormDialog> dialog = FormDialog::openDialogs().constFirst();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QVERIFY(pagewalk::settle());

    // Each field given a value of its own (no list refuses it as taken); Enter in the first.
    static int unique = 40;
    const QString value = QString::number(++unique);
    QLineEdit *first = nullptr;
    for (TextFromPage *field : dialog->findChildren<TextFromPage *>()) {
        QLineEdit *edit = field->lineEdit();
        if (!edit->isVisible() || edit->isReadOnly())
            continue;
        edit->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, value);
        if (!first)
            first = edit;
    }
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    const qsizetype mark = service.exchanges().size();
    *now += 1000;
    QTest::keyClick(first, Qt::Key_Return);
    QTRY_VERIFY2(!dialog || !dialog->isVisible(),
        qPrintable(QStringLiteral("the dialog did not close; sent [%1], refused [%2]")
                       .arg(secondpress::changes(service, mark).join(QStringLiteral(", ")),
                           secondpress::refusals(service, mark).join(QStringLiteral("; ")))));
    QVERIFY(pagewalk::settle());
    const QStringList sent = secondpress::changes(service, mark);
    QCOMPARE(sent.size(), 1);
    QVERIFY2(secondpress::refusals(service, mark).isEmpty(),
        qPrintable(secondpress::refusals(service, mark).join(QStringLiteral("; "))));

    // The key bounces: a second Enter 150 ms after the first, on what has the focus now.
    *now += 150;
    enterOnFocus();
    QVERIFY(pagewalk::settle());
    QVERIFY2(FormDialog::openDialogs().isEmpty(), "the second Enter opened a dialog");
    QVERIFY2(AlertSeam::openAlerts().isEmpty(), "the second Enter opened a box");
    QCOMPARE(secondpress::changes(service, mark), sent);

    // A press of its own, after the interval: what the focus stands on does its work (the row's
    // edit, the "New ..." button's dialog), and nothing more is sent.
    *now += interval + 100;
    enterOnFocus();
    QTRY_COMPARE(FormDialog::openDialogs().size(), 1);
    QVERIFY(pagewalk::settle());
    QCOMPARE(secondpress::changes(service, mark), sent);
    dialog = FormDialog::openDialogs().constFirst();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : dialog.data(), Qt::Key_Escape);
    QTRY_VERIFY(FormDialog::openDialogs().isEmpty());
}

void TestSecondPress::aDoubleEnterThatOpensAWindowPressesNothingThere_data()
{
    QTest::addColumn<QString>("stop"); // the page, as the walk opens it
    QTest::addColumn<QString>("target"); // the row clicked (its first cell's text), or the field
    QTest::addColumn<QString>("opens"); // "dialog", "picker"
    const QList<std::tuple<const char *, const char *, const char *>> rows {
        {"Foodtypepage", "Drinks", "dialog"},
        {"FoodVatpage", "7.5", "dialog"},
        {"FoodCategorypage", "Lunch", "dialog"},
        {"Alltablebookingpage, edit", "Time", "picker"},
        {"Alltablebookingpage, edit", "Date", "picker"},
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto &[stop, target, opens] = rows.at(i);
        if (testenv::inPart(int(i)))
            QTest::addRow("%s, %s", stop, target) << stop << target << opens;
    }
}

// The clerk clicks a list's row and presses Enter twice 150 ms apart (a habit, or a bouncing
// key): the first opens the row's edit dialog, and the second presses nothing in it: nothing is
// sent, the dialog stays open with the row's values. On Update Booking Table the first Enter in
// Time (or Date) opens its picker, and the second leaves it open, the field still showing the
// booking's time. An Enter of its own after the double-click interval does what Enter does
// there: the dialog saves, the picker gives the current time (today).
void TestSecondPress::aDoubleEnterThatOpensAWindowPressesNothingThere()
{
    QFETCH(QString, stop);
    QFETCH(QString, target);
    QFETCH(QString, opens);

    pagewalk::Stop found;
    for (const pagewalk::Stop &s : pagewalk::stops()) {
        if (s.name == stop)
            found = s;
    }
    QString why;
    QVERIFY2(walk_->open(found, &why) == pagewalk::Reached::Shown, qPrintable(why));
    QWidget *page = walk_->scope();
    const StandaloneService &service = *walk_->service();
    auto now = std::make_shared<qint64>(0);
    PressGate::setClock([now] { return *now; });
    const auto restoreClock
        = qScopeGuard([] { PressGate::setClock([t = qint64(0)]() mutable { return t += 1000; }); });
    Clock::setNow(QDateTime(QDate::currentDate(), QTime(10, 30)));
    const auto realTime = qScopeGuard([] { Clock::setNow({}); });
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Return as the keyboard sends it, to the window that takes the keys.
    const auto enter = [page] {
        QWidget *to = QApplication::activeModalWidget();
        pagekit::keys(to ? to : page->window(), QStringLiteral("Enter"));
    };

    // The row clicked, or the field given the keys as Tab gives them (a click opens a picker).
    TextFromPage *field = nullptr;
    if (opens == QLatin1String("dialog")) {
        auto *table = page->findChild<QTableView *>();
        QVERIFY(table && table->isVisible());
        QTRY_VERIFY(table->model() && table->model()->rowCount() > 0);
        QModelIndex cell;
        for (int row = 0; row < table->model()->rowCount() && !cell.isValid(); ++row) {
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                const QModelIndex at = table->model()->index(row, column);
                if (at.data().toString() == target) {
                    cell = at;
                    break;
                }
            }
        }
        QVERIFY2(cell.isValid(), "no row shows it");
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QTRY_COMPARE(QApplication::focusWidget(), table);
    } else {
        field = pagekit::field<TextFromPage>(page, target);
        QVERIFY(field);
        field->lineEdit()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), field->lineEdit());
    }
    const QString before = field ? field->text() : QString();
    const qsizetype mark = service.exchanges().size();

    // What the window shows: the dialog's fields, or the picker.
    QPointer<QWidget> window;
    const auto values = [&window] {
        QStringList out;
        if (window) {
            for (TextFromPage *f : window->findChildren<TextFromPage *>())
                out.append(f->text());
        }
        return out;
    };

    *now += 1000;
    enter();
    if (opens == QLatin1String("dialog")) {
        QTRY_COMPARE(FormDialog::openDialogs().size(), 1);
        window = FormDialog::openDialogs().constFirst();
    } else {
        QTRY_VERIFY(qobject_cast<PickerDialog *>(QApplication::activeModalWidget()));
        window = QApplication::activeModalWidget();
    }
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(pagewalk::settle());
    const QStringList shown = values();
    QVERIFY(!field || field->text() == before);

    // The key bounces: a second Enter 150 ms after the first.
    *now += 150;
    enter();
    QVERIFY(pagewalk::settle());
    QVERIFY2(window && window->isVisible(), "the second Enter closed the window it opened");
    QCOMPARE(values(), shown);
    if (field)
        QCOMPARE(field->text(), before);
    QCOMPARE(secondpress::changes(service, mark), QStringList());

    // An Enter of its own, after the interval, does its work there.
    *now += interval + 100;
    enter();
    QTRY_VERIFY2(!window || !window->isVisible(), "an Enter of its own left the window open");
    QVERIFY(pagewalk::settle());
    if (field) {
        QCOMPARE(secondpress::changes(service, mark), QStringList());
        QCOMPARE(field->text(),
            target == QLatin1String("Time") ? QStringLiteral("10:30 AM")
                                            : isodate::unpadded(QDate::currentDate()));
        // The next "Update" sends it, and the booking moves.
        const QList<QAbstractButton *> mains = formparts::mainButtons(page);
        QCOMPARE(mains.size(), 1);
        *now += 1000;
        QTest::mouseClick(mains.constFirst(), Qt::LeftButton);
        QTRY_COMPARE(secondpress::changes(service, mark).size(), 1);
        QVERIFY(pagewalk::settle());
        QVERIFY2(secondpress::refusals(service, mark).isEmpty(),
            qPrintable(secondpress::refusals(service, mark).join(QStringLiteral("; "))));
    } else {
        QCOMPARE(secondpress::changes(service, mark).size(), 1);
        QVERIFY2(secondpress::refusals(service, mark).isEmpty(),
            qPrintable(secondpress::refusals(service, mark).join(QStringLiteral("; "))));
    }
}

QTEST_MAIN(TestSecondPress)
#include "tst_secondpress.moc"
