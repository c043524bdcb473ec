/*
 * Puts a form together from rows and switches its page between a spinner, a failure notice and the
 * form itself. Two flags, loading_ and unavailable_, decide the view through showCurrentPage(),
 * while saving_, listChecks_ and check_ decide through showSaveBusy() whether the save button is
 * busy. What could not be read or offered arrives by addLeftOut(), setEntriesLeftOut() and
 * setEmptyLookup(). Each keeps its own store, and countLeftOut() works the line over the form out
 * afresh from all three. Rows stand in the order they are added, and a row's pick lists report
 * only once the row is inside the page.
 */
#include "ui/formpage.h"

#include "core/console.h"
#include "ui/dropdowntextfrom.h"
#include "ui/enterkey.h"
#include "ui/form.h"
#include "ui/leftoutline.h"
#include "ui/listpage.h"
#include "ui/loadfailure.h"
#include "ui/outcomecheck.h"
#include "ui/pagetitlebar.h"
#include "ui/scrollbars.h"
#include "ui/slotview.h"
#include "ui/spinner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Keeps a row shown while any of its cells is: a row whose fields a choice hides (the payment
// inputs of another method) takes no room and no spacing between the rows around it.
class RowFollowsCells : public QObject {
public:
    // The row is the QObject parent, so the watcher goes with it and nobody has to keep the
    // pointer.
    RowFollowsCells(QWidget *row, QList<QWidget *> cells)
        : QObject(row)
        , row_(row)
        , cells_(std::move(cells))
    {
        for (QWidget *cell : cells_)
            cell->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The ...ToParent events tell of a cell's own show or hide even while the page around it
        // is not visible, so a choice made before the page opens counts too.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        bool anyShown = false;
        // isHidden() is asked rather than isVisible(), which is false for every cell while the
        // page is off screen and would hide each row.
        for (QWidget *cell : cells_)
            anyShown = anyShown || !cell->isHidden();
        // Equal values mean a mismatch: a cell is shown in a hidden row (true, true), or none is
        // in a shown row (false, false). Otherwise the row is left alone, which spares needless
        // layout work.
        if (anyShown == row_->isHidden())
            row_->setHidden(!anyShown);
    }

    QWidget *row_;
    QList<QWidget *> cells_;
};

} // namespace

// The parts are made without a parent here. The layouts, the stack and the scroll area in the body
// take them into the widget tree, which then owns them.
FormPage::FormPage(const Options &options, QWidget *parent)
    : QWidget(parent)
    , options_(options)
    , titleBar_(new PageTitleBar(options.title, options.backArrow))
    , stack_(new QStackedWidget)
    , spinner_(new Spinner)
    , scroll_(new QScrollArea)
    , form_(new Form)
    , failure_(new LoadFailure)
    , leftOut_(new LeftOutLine)
    , enterKey_(new EnterKey(this, EnterKey::MainButton()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar_);
    layout->addWidget(stack_, 1);

    // The spinner sits centred in a page of its own. That page is what the stack holds, so
    // showCurrentPage() reaches it as spinner_->parentWidget().
    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage);

    // The form scrolls as a whole; its background stays that of the frame.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    styleScrollBars(scroll_);
    auto *formLayout = new QVBoxLayout(form_);
    formLayout->setContentsMargins(20, 10, 20, 20);
    formLayout->addWidget(leftOut_);
    // Rows go into this inner layout, so the left-out line stays above them and the stretch below
    // them however many are added later.
    rows_ = new QVBoxLayout;
    rows_->setSpacing(12);
    formLayout->addLayout(rows_);
    formLayout->addStretch(1);
    scroll_->setWidget(form_);
    // (setWidget turns the background on; the frame's picture shows through instead.)
    scroll_->viewport()->setAutoFillBackground(false);
    form_->setAutoFillBackground(false);
    stack_->addWidget(scroll_);

    stack_->addWidget(failure_);
    connect(failure_, &LoadFailure::reloadClicked, this, &FormPage::reloadPage);
    // The stack would otherwise start on the first widget it was given, the spinner's page,
    // although loading_ starts false.
    stack_->setCurrentWidget(scroll_);

    if (!options.buttonText.isEmpty()) {
        saveButton_ = new BusyButton(options.buttonText);
        connect(saveButton_, &BusyButton::clicked, this, [this] {
            // The state is read at the moment of the press, so a click that arrives while a save
            // or a check runs, or while the form is covered, is dropped here.
            if (!isSaving() && !isChecking() && showsForm())
                Q_EMIT saveClicked();
        });
        enterKey_->setMainButton(saveButton_->button());
    }
}

FormPage::~FormPage()
{
    // The pick lists go after the page's members, in QWidget's destructor: none may reach the
    // page then.
    for (auto it = entriesLeftOut_.cbegin(); it != entriesLeftOut_.cend(); ++it)
        disconnect(it.key(), &QObject::destroyed, this, &FormPage::forgetEntriesOf);
    // A pick list that stands in both stores is disconnected twice; the second call finds nothing
    // to undo.
    for (const EmptyLookup &empty : std::as_const(emptyLookups_))
        disconnect(empty.offeredBy, &QObject::destroyed, this, &FormPage::forgetEntriesOf);
}

QWidget *FormPage::addRow(const QList<QWidget *> &cells)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    // The equal stretch shares the width evenly, and the top alignment keeps a short cell level
    // with the start of a taller neighbour.
    for (QWidget *cell : cells)
        layout->addWidget(cell, 1, Qt::AlignTop);
    rows_->addWidget(row);
    new RowFollowsCells(row, cells);
    // This has to follow rows_->addWidget(): only from then on does the walk up the parents in
    // countingLeftOutOf() lead from a cell to this page.
    adoptPickLists(row);
    return row;
}

QWidget *FormPage::addHalfWidthRow(QWidget *field)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(field);
    layout->addStretch(1);
    rows_->addWidget(row);
    adoptPickLists(row);
    // Kept as a plain pointer and used at every resize, so the field must live as long as the page
    // does.
    halfWidth_.append(field);
    fitHalfWidthFields();
    return row;
}

void FormPage::addWidget(QWidget *widget)
{
    // Inset like the labelled fields, whose boxes stand 10 in from their edges.
    auto *row = new QWidget;
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(widget);
    rows_->addWidget(row);
    adoptPickLists(row);
}

void FormPage::addSaveButton()
{
    if (!saveButton_)
        return;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->addStretch(1);
    saveButton_->setMinimumWidth(160);
    layout->addWidget(saveButton_);
    layout->addStretch(1);
    rows_->addWidget(row);
    // Remembered so that outcomeCheck() can find the place of the button among the rows.
    saveRow_ = row;
}

OutcomeCheck *FormPage::outcomeCheck()
{
    if (!check_) {
        check_ = new OutcomeCheck;
        // It stands right over the button that would send the save again.
        const int at = saveRow_ ? rows_->indexOf(saveRow_) : -1;
        // With the save row at index 3, the check takes index 3 and the button moves to 4. Without
        // a save row the index is -1, which makes insertWidget() append.
        rows_->insertWidget(at, check_);
        connect(check_, &OutcomeCheck::stateChanged, this, &FormPage::showSaveBusy);
    }
    return check_;
}

void FormPage::recheckList(ListPage *list)
{
    // A counter and not a flag, since several lists may be checked at once: after two calls the
    // first answer leaves 1 and the button stays busy until the second brings 0. It is raised
    // before recheck(), so that an answer given during that call would still find it counted.
    ++listChecks_;
    showSaveBusy();
    list->recheck(crud::guarded(this, [this](crud::Ended) {
        --listChecks_;
        showSaveBusy();
    }));
}

bool FormPage::isChecking() const
{
    return listChecks_ > 0 || (check_ && check_->isChecking());
}

void FormPage::showSaveBusy()
{
    if (saveButton_)
        saveButton_->setBusy(saving_ || isChecking());
}

void FormPage::setMainButton(QAbstractButton *button)
{
    enterKey_->setMainButton(button);
}

QAbstractButton *FormPage::mainButton() const
{
    return enterKey_->mainButton();
}

void FormPage::addRowSection(
    const QList<QWidget *> &section, QAbstractButton *button, QAbstractItemView *lines)
{
    enterKey_->addRowSection(section, button, lines);
}

void FormPage::setLoading(bool loading)
{
    loading_ = loading;
    showCurrentPage();
    // The bar is hidden only if the page is loading and the option asks for it; setLoading(false)
    // brings it back in either case.
    titleBar_->setVisible(!(loading && options_.spinnerHidesTitle));
}

// Suppose call 1 at a place counts 3 for reply 7. Call 2 with 1 for reply 9 clears that, leaving
// 1; a late answer to call 1 is then ignored, while call 2 with 2 for reply 10 adds up to 3. A
// count of 0 must be passed in as well, because it is what clears the number of an earlier call.
void FormPage::addLeftOut(const LeftOutSource &source, int count)
{
    SiteLeftOut &site = leftOutBySite_[source.site];
    // The answer to a look-up asked again since, arriving late, says nothing of what is offered.
    if (source.call < site.call)
        return;
    if (site.call != source.call) {
        site.call = source.call;
        site.byReply.clear();
    }
    site.byReply.insert(source.reply, count);
    countLeftOut();
}

void FormPage::setEntriesLeftOut(QObject *offeredBy, const void *lookup, int count)
{
    if (count <= 0) {
        if (entriesLeftOut_.remove(offeredBy)) {
            const bool named = std::any_of(emptyLookups_.cbegin(), emptyLookups_.cend(),
                [offeredBy](const EmptyLookup &e) { return e.offeredBy == offeredBy; });
            // One destroyed connection serves both stores, so it may be cut only when the pick
            // list is in neither.
            if (!named)
                disconnect(offeredBy, &QObject::destroyed, this, &FormPage::forgetEntriesOf);
            countLeftOut();
        }
        return;
    }
    const auto known = entriesLeftOut_.constFind(offeredBy);
    if (known != entriesLeftOut_.cend() && known->lookup == lookup && known->count == count)
        return;
    entriesLeftOut_.insert(offeredBy, {lookup, count});
    // The unique connection keeps a pick list that reports again, or that is already in the other
    // store, from being connected twice.
    connect(offeredBy, &QObject::destroyed, this, &FormPage::forgetEntriesOf, Qt::UniqueConnection);
    countLeftOut();
}

void FormPage::setEmptyLookup(QObject *offeredBy, const void *lookup, const QString &text)
{
    const auto known = std::find_if(emptyLookups_.begin(), emptyLookups_.end(),
        [offeredBy](const EmptyLookup &e) { return e.offeredBy == offeredBy; });
    if (text.isEmpty()) {
        if (known == emptyLookups_.end())
            return;
        emptyLookups_.erase(known);
        // The connection stays while the pick list still has a count in entriesLeftOut_.
        if (!entriesLeftOut_.contains(offeredBy))
            disconnect(offeredBy, &QObject::destroyed, this, &FormPage::forgetEntriesOf);
        countLeftOut();
        return;
    }
    if (known != emptyLookups_.end()) {
        if (known->lookup == lookup && known->text == text)
            return;
        known->lookup = lookup;
        known->text = text;
    } else {
        emptyLookups_.append({offeredBy, lookup, text});
        connect(
            offeredBy, &QObject::destroyed, this, &FormPage::forgetEntriesOf, Qt::UniqueConnection);
    }
    countLeftOut();
}

// Runs while offeredBy is being destroyed, so the pointer serves only as a key and must not be
// used as a pick list. Both removals are done before the test, so that neither is skipped when the
// other finds something.
void FormPage::forgetEntriesOf(QObject *offeredBy)
{
    const bool counted = entriesLeftOut_.remove(offeredBy) > 0;
    const bool named = emptyLookups_.removeIf([offeredBy](const EmptyLookup &e) {
        return e.offeredBy == offeredBy;
    }) > 0;
    if (counted || named)
        countLeftOut();
}

void FormPage::countLeftOut()
{
    // Each reply once, whichever places it reached.
    QHash<quint64, int> byReply;
    // Keyed by reply, a reply that left out 3 and reached two places gives 3, not 6.
    for (const SiteLeftOut &s : std::as_const(leftOutBySite_)) {
        for (auto it = s.byReply.cbegin(); it != s.byReply.cend(); ++it)
            byReply.insert(it.key(), it.value());
    }
    // Each look-up once, however many pick lists offer it.
    QHash<const void *, int> byLookup;
    // Two drop-downs that each leave out 2 entries of one look-up give 2, and with the 3 of a
    // reply the line counts 5.
    for (const EntriesLeftOut &e : std::as_const(entriesLeftOut_))
        byLookup.insert(e.lookup, e.count);
    int all = 0;
    for (const int n : std::as_const(byReply))
        all += n;
    for (const int n : std::as_const(byLookup))
        all += n;
    leftOut_->setCount(all);
    // A form may show before its last look-up has answered, its drop-down empty until then: while
    // a load of a holder the page listens to is on its way, and until the page has heard what it
    // brought (the refresh it caused is queued before the end is heard), no look-up is named
    // empty.
    for (ChangeNotifier *holder : holdersListenedBy(this)) {
        // A holder already awaited needs no second entry, and an idle one does not hold the names
        // back.
        if (holder->loadsOnTheirWay() == 0 || awaitedLoads_.contains(holder))
            continue;
        awaitedLoads_.append(holder);
        // A connection to a lambda cannot be made unique by Qt, so this list sees to it that each
        // holder is connected once, however often the count runs. Its QPointers turn null with the
        // holder, so a new one at the same address is not mistaken for it.
        if (heardFrom_.contains(holder))
            continue;
        heardFrom_.append(holder);
        connect(
            holder, &ChangeNotifier::loadsEnded, this,
            [this, holder = QPointer<ChangeNotifier>(holder)] {
                // The call is queued, so the holder may be gone by now; the captured QPointer is
                // then null. If another load has started meanwhile, the recount puts the holder
                // back on the list.
                awaitedLoads_.removeAll(holder);
                countLeftOut();
            },
            Qt::QueuedConnection);
        // A holder that goes ends its loads with it.
        connect(holder, &QObject::destroyed, this, &FormPage::countLeftOut, Qt::QueuedConnection);
    }
    // A destroyed holder sends no loadsEnded, so its entry would keep the empty look-ups unnamed
    // for good.
    awaitedLoads_.removeIf([](const QPointer<ChangeNotifier> &h) { return h.isNull(); });
    if (!awaitedLoads_.isEmpty()) {
        leftOut_->setEmptyLookups({});
        return;
    }
    // Each empty look-up once, however many drop-downs offer it, in the order the drop-downs
    // stand in the page (whichever told first).
    const QList<DropdownTextFrom *> boxes = findChildren<DropdownTextFrom *>();
    QList<EmptyLookup> inPageOrder = emptyLookups_;
    // An object that is not among the drop-downs has index -1 and comes first; the stable sort
    // keeps such entries in the order they reported.
    std::stable_sort(inPageOrder.begin(), inPageOrder.end(),
        [&boxes](const EmptyLookup &a, const EmptyLookup &b) {
            return boxes.indexOf(a.offeredBy) < boxes.indexOf(b.offeredBy);
        });
    QList<const void *> named;
    QStringList empty;
    for (const EmptyLookup &e : std::as_const(inPageOrder)) {
        if (named.contains(e.lookup))
            continue;
        named << e.lookup;
        empty << e.text;
    }
    leftOut_->setEmptyLookups(empty);
}

FormPage *FormPage::countingLeftOutOf(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        // Tested before the cast and from the object itself upwards, so a section with its own
        // line is never counted on the form around it as well.
        if (countsLeftOutApart(o))
            return nullptr;
        if (auto *form = qobject_cast<FormPage *>(o))
            return form;
    }
    return nullptr;
}

void FormPage::adoptPickLists(QWidget *widget)
{
    // findChildren() leaves out the widget it is called on, so the widget is tested by itself
    // first.
    if (auto *pickList = qobject_cast<DropdownTextFrom *>(widget))
        pickList->tellEntriesLeftOut();
    for (DropdownTextFrom *pickList : widget->findChildren<DropdownTextFrom *>())
        pickList->tellEntriesLeftOut();
}

void FormPage::setUnavailable(const QString &message)
{
    // The message is kept even while the page is loading; it comes into view when
    // setLoading(false) runs.
    unavailable_ = message;
    failure_->setText(message);
    showCurrentPage();
}

QLabel *FormPage::unavailableLabel() const
{
    return failure_->label();
}

void FormPage::reloadPage()
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *slot = qobject_cast<SlotView *>(w)) {
            // Reopening replaces this page, so nothing of it may be touched after the call.
            slot->reopen();
            return;
        }
    }
    console() << "this page stands in no page slot: nothing to reload";
}

void FormPage::showCurrentPage()
{
    // Loading comes before a failure, and a failure before the form.
    if (loading_)
        stack_->setCurrentWidget(spinner_->parentWidget());
    else if (!unavailable_.isEmpty())
        stack_->setCurrentWidget(failure_);
    else
        stack_->setCurrentWidget(scroll_);
}

void FormPage::setSaving(bool saving)
{
    saving_ = saving;
    showSaveBusy();
}

bool FormPage::isSaving() const
{
    return saving_;
}

void FormPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHalfWidthFields();
}

void FormPage::fitHalfWidthFields()
{
    // Half as wide as the window, but never wider than the page's own rows.
    const int windowWidth = window() ? window()->width() : width();
    // The 40 matches the form layout's left and right margins of 20 each.
    const int available = qMax(0, width() - 40);
    for (QWidget *field : std::as_const(halfWidth_))
        field->setFixedWidth(
            qMax(120, qMin(windowWidth / 2, available > 0 ? available : windowWidth / 2)));
}
