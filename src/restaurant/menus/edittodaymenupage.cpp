/*
 * Shows the rows of one daily menu with a tick box each and sends the ticked ones as an update.
 * The constructor starts two loads, and each end of a load or holder notification leads to
 * refresh, which sets the page state and rebuilds the rows. The ticks live in the holder and not
 * in the boxes, so they survive a rebuild, and validationchack reads them from there.
 */
#include "restaurant/menus/edittodaymenupage.h"

#include "core/registry.h"
#include "ui/crud.h"
#include "ui/dropdowntextfrom.h"
#include "ui/notifications.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/tickbox.h"
#include "ui/validators.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The name of the last entry whose id is `id`, as a row shows its type or category; the empty
// text when none is.
template <class Entry>
QString nameOfId(const QList<Entry> &entries, const std::optional<qint64> &id)
{
    // The loop runs to the end, so a later duplicate wins: with ids 3, 5, 3 and a search for 3,
    // the third entry's name is returned. Entries without an id never match.
    QString name;
    for (const Entry &e : entries) {
        if (id && e.id && QString::number(*e.id) == QString::number(*id))
            name = itemNameText(e.name);
    }
    return name;
}


// A drop-down that shows the row's choice and cannot be changed: a pick would change nothing
// that is sent.
DropdownTextFrom *shownChoice(const QString &label, const QStringList &items, const QString &shown)
{
    DropdownTextFrom::Options o;
    o.name = label;
    o.items = items;
    o.selectedItem = shown;
    auto *field = new DropdownTextFrom(o);
    field->setEnabled(false);
    return field;
}

} // namespace

Edittodaymenupage::Edittodaymenupage(qint64 menuId, QWidget *parent)
    : FormPage(
        {.title = QStringLiteral("Today Menu Update"), .buttonText = QStringLiteral("Update")},
        parent)
    , menuId_(menuId)
    , holder_(Registry::instance().get<TodayMenuProvider>())
{
    rows_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    addWidget(rows_);
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &Edittodaymenupage::validationchack);

    listen(holder_, this, [this] { refresh(); });
    // This outcome is kept, because refresh has no other way to learn that the choices failed. The
    // menu's own outcome below is ignored, as rowsLoadedFor answers that question.
    holder_->getallfoodcategory(crud::guarded(this, [this](crud::Outcome outcome) {
        choicesFailed_ = outcome != crud::Outcome::Success;
        loadEnded();
    }));
    // Each of the two loads calls loadEnded once, so loadsRunning_ has to begin at 2 to reach 0;
    // another load added here must raise that number.
    holder_->getedittodaymenu(menuId_, crud::guarded(this, [this](crud::Outcome) { loadEnded(); }));
    // Shows the loading state at once instead of waiting for the first notification.
    refresh();
}

QList<QCheckBox *> Edittodaymenupage::tickBoxes() const
{
    QList<QCheckBox *> out;
    // The box sits inside the row's frame, which the recursive search of findChild reaches. The
    // result follows the row order.
    for (QWidget *box : rowBoxes_)
        out.append(box->findChild<QCheckBox *>());
    return out;
}

void Edittodaymenupage::loadEnded()
{
    --loadsRunning_;
    refresh();
}

void Edittodaymenupage::refresh()
{
    // The page's own count keeps the spinner up until both loads have ended, even if the holder's
    // flag has already cleared.
    setLoading(loadsRunning_ > 0 || holder_->loading());
    // A missing menu is reported before missing choices, so when both loads fail the user reads
    // about the menu. While loading, neither message is set.
    if (!isLoading() && !holder_->rowsLoadedFor(menuId_))
        setUnavailable(QStringLiteral("This menu could not be loaded."));
    else if (!isLoading() && choicesFailed_)
        setUnavailable(QStringLiteral("The food categories and types could not be loaded."));
    else
        setUnavailable(QString());
    buildRows();
}

void Edittodaymenupage::buildRows()
{
    // Deletion waits for the event loop, so the old boxes are hidden first; otherwise they would
    // stay visible beside the new ones for a moment.
    for (QWidget *box : std::as_const(rowBoxes_)) {
        box->hide();
        box->deleteLater(); // a refresh may follow a click in one of them
    }
    rowBoxes_.clear();
    const QList<TodayMenuProvider::Row> rows = holder_->loadedRowsOf(menuId_);
    for (int i = 0; i < rows.size(); ++i) {
        // The position in the list is the key under which the holder keeps the tick, so rows must
        // be neither skipped nor reordered here.
        QWidget *box = rowBox(i, rows.at(i));
        rowsLayout_->addWidget(box);
        rowBoxes_.append(box);
    }
    // No rows: neither rows nor "Update".
    saveButton()->setVisible(!rows.isEmpty());
}

QWidget *Edittodaymenupage::rowBox(int index, const TodayMenuProvider::Row &row)
{
    auto *outer = new QWidget;
    auto *margin = new QVBoxLayout(outer);
    margin->setContentsMargins(5, 5, 5, 5);
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("menuRow"));
    frame->setStyleSheet(QStringLiteral("QFrame#menuRow { border: 1px solid black; }"));
    margin->addWidget(frame);

    auto *layout = new QHBoxLayout(frame);
    auto *tick = new TickBox;
    // The stored tick is set before the signal is connected, so building a row does not write the
    // same value back to the holder.
    tick->setChecked(holder_->isTicked(index));
    connect(tick, &QCheckBox::toggled, this,
        [this, index](bool ticked) { holder_->setTicked(index, ticked); });
    layout->addWidget(tick, 0, Qt::AlignVCenter);

    auto *fields = new QVBoxLayout;
    fields->addWidget(shownChoice(QStringLiteral("Type"), itemNameTexts(holder_->foodtypes()),
        nameOfId(holder_->foodtypes(), row.foodTypeId)));
    fields->addWidget(shownChoice(QStringLiteral("Category"), itemNameTexts(holder_->foodcategories()),
        nameOfId(holder_->foodcategories(), row.foodCategoryId)));
    TextFromPage::Options item;
    item.name = QStringLiteral("Iteam");
    item.hinttext = QStringLiteral("Iteam");
    // A row without a name shows an empty field.
    item.initialValue = row.name.value_or(QString());
    item.enabled = false;
    fields->addWidget(new TextFromPage(item));
    layout->addLayout(fields, 1);
    return outer;
}

void Edittodaymenupage::validationchack()
{
    // A press is dropped while a save or load runs, or when this menu's rows are not the ones
    // loaded. No field check follows, since the tick is the only input a user can change.
    if (isSaving() || isLoading() || isUnavailable() || !holder_->rowsLoadedFor(menuId_))
        return;
    // Set before the request starts, so that its completion is what ends the saving state.
    setSaving(true);
    holder_->updatetodaymenu(
        menuId_, holder_->tickedRowsOf(menuId_), crud::guarded(this, [this](crud::Outcome outcome) {
            // Saving ends on every outcome, so the button can be used again. An outcome that is
            // neither Success nor Refused shows no notification here.
            setSaving(false);
            if (outcome == crud::Outcome::Success)
                showPlainNotification(QStringLiteral("Today Menu Update Successfull"));
            else if (outcome == crud::Outcome::Refused)
                showPlainNotification(QStringLiteral("Today Menu Update Unsuccessfull"));
        }));
}
