/*
 * Builds the booking form and connects its fields with the shared Tablebookingprovider, which
 * keeps the look-up and the busy flags. The constructor creates the fields, listens to the holder
 * and then asks for the look-up; holder notices and the end of that load lead to refresh(), which
 * copies the holder's state onto the page. A press on the save button runs validationchack(),
 * which validates the fields, saves them into values_ and hands those to the derived page's
 * send().
 */
#include "restaurant/tablebooking/tablebookingformpage.h"

#include "core/isodate.h"
#include "core/registry.h"
#include "core/timeofday.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/notifications.h"
#include "ui/seams.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"
#include "ui/timepicker.h"

namespace {

DropdownEntries tableRoomEntries(const QList<tablebooking::roomtableinfo::Room> &entries)
{
    return dropdownEntries(entries, &lookupentry::numberOf, QStringLiteral("null"));
}

} // namespace

TableBookingFormPage::TableBookingFormPage(
    const Texts &texts, const Start &start, bool gapBeforeButton, QWidget *parent)
    : FormPage({.title = texts.title, .buttonText = texts.button}, parent)
    , texts_(texts)
    , holder_(Registry::instance().get<Tablebookingprovider>())
    , dateController_(new TextController(start.date, this))
    , timeController_(new TextController(start.time, this))
{
    // A booking carries no room id, so the room can only be found by its number; the table below
    // also starts with its id.
    roomField_ = choiceField(
        QStringLiteral("Room"), texts.roomHint, start.room, std::nullopt, &values_.roomId);
    tableField_ = choiceField(
        QStringLiteral("Table"), QString(), start.table, start.tableId, &values_.tableId);
    dateField_ = requiredField(QStringLiteral("Date"), QStringLiteral("Date"),
        QStringLiteral("Enter Date"), dateController_,
        [this](const QString &text) { values_.date = text; });
    timeField_ = requiredField(QStringLiteral("Time"), QStringLiteral("time"),
        QStringLiteral("Enter Time"), timeController_,
        [this](const QString &text) { values_.startTime = text; });
    {
        // The options are read back and changed, not built anew, so the validator and save
        // callback set by requiredField() stay in place.
        TextFromPage::Options o = dateField_->options();
        o.onPick = [this] { pickDate(); };
        dateField_->setOptions(o);
        o = timeField_->options();
        o.onPick = [this] { pickTime(); };
        timeField_->setOptions(o);
    }
    durationField_ = requiredField(QStringLiteral("Duration"), QStringLiteral("Duration"),
        QStringLiteral("Enter Duration"), nullptr,
        [this](const QString &text) { values_.duration = text; });
    // This field was given no controller, so its start text is set on the field itself.
    durationField_->setText(start.duration);

    addRow({roomField_});
    addRow({tableField_});
    addRow({dateField_});
    addRow({timeField_});
    addRow({durationField_});
    if (gapBeforeButton) {
        auto *gap = new QWidget;
        gap->setFixedHeight(10);
        addWidget(gap);
    }
    addSaveButton();
    connect(this, &FormPage::saveClicked, this, &TableBookingFormPage::validationchack);

    // Listening starts before the load is requested, so no change the holder reports during the
    // load is missed.
    listen(holder_, this, [this] { refresh(); });
    holder_->getroomtableinfo(crud::guarded(this, [this](crud::Outcome outcome) {
        // Set whatever the outcome, since a failed load would otherwise leave the spinner up for
        // good.
        loaded_ = true;
        lookupFailed_ = outcome != crud::Outcome::Success;
        refresh();
    }));
    refresh();
}

// The callbacks keep the id pointer, which leads into values_, so that member must live as long as
// the field can call them.
DropdownTextFrom *TableBookingFormPage::choiceField(const QString &label, const QString &hint,
    const std::optional<QString> &selected, const std::optional<qint64> &selectedId,
    std::optional<QString> *id)
{
    DropdownTextFrom::Options o;
    o.name = label;
    o.hinttext = hint;
    o.selectedItem = selected;
    o.selectedId = idText(selectedId);
    // The field is created first and given its options again below, because the callbacks need the
    // pointer to the field itself.
    auto *field = new DropdownTextFrom(o);
    // A pick, and the form's save, keep the id of the entry the choice names; a choice that names
    // none changes nothing.
    o.onChanged = [field, id](const std::optional<QString> &) {
        if (auto found = field->currentId())
            *id = found;
    };
    // Saving repeats the look-up of the id, so a field that starts with a choice and is never
    // touched still fills its value.
    o.onSaved = o.onChanged;
    field->setOptions(o);
    return field;
}

TextFromPage *TableBookingFormPage::requiredField(const QString &label, const QString &hint,
    const QString &empty, TextController *controller, std::function<void(const QString &)> saved)
{
    TextFromPage::Options o;
    o.name = label;
    o.hinttext = hint;
    o.controller = controller;
    // Only emptiness is checked here. The message is captured by value because the validator
    // outlives this call.
    o.validator = [empty](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return empty;
        return std::nullopt;
    };
    o.onSaved = std::move(saved);
    auto *field = new TextFromPage(o);
    field->setShowsErrorText(true);
    return field;
}

void TableBookingFormPage::pickDate()
{
    const DatePicker::Options range {Clock::today(), QDate(1500, 1, 1), QDate(3000, 1, 1)};
    DatePicker::pick(this, range, crud::guarded(this, [this](std::optional<QDate> picked) {
        // Without a picked date the field keeps its text.
        if (picked)
            dateController_->setText(isodate::unpadded(*picked));
    }));
}

void TableBookingFormPage::pickTime()
{
    TimePicker::pick(this, {}, crud::guarded(this, [this](std::optional<QTime> picked) {
        if (picked)
            timeController_->setText(timeofday::text(*picked));
    }));
}

void TableBookingFormPage::refresh()
{
    // Until this page's own load has ended the spinner stays, even when another page's load
    // cleared the holder's flag in the meantime.
    setLoading(holder_->lookupLoading() || !loaded_);
    setSaving(holder_->saving());
    // Reads isLoading(), so it has to follow setLoading() above; a failure is shown only once the
    // spinner is gone.
    setUnavailable(!isLoading() && lookupFailed_
            ? QStringLiteral("The rooms and tables could not be loaded.")
            : QString());
    // Until a look-up has been stored, the drop-downs keep the entries they have.
    if (const auto &lookup = holder_->lookup()) {
        roomField_->setEntries(tableRoomEntries(lookup->rooms));
        tableField_->setEntries(tableRoomEntries(lookup->tables));
    }
}

void TableBookingFormPage::validationchack()
{
    // validate() comes last, so a press while the page is saving, loading or unavailable returns
    // before any field is checked.
    if (holder_->saving() || isLoading() || isUnavailable() || !form()->validate())
        return;
    // Runs the onSaved callbacks that fill values_, so it must come before send().
    form()->save();
    // Outcomes other than Success and Refused show no notification from this page.
    send(values_, crud::guarded(this, [this](crud::Outcome outcome) {
        if (outcome == crud::Outcome::Success)
            showPlainNotification(texts_.succeeded);
        else if (outcome == crud::Outcome::Refused)
            showPlainNotification(texts_.failed);
    }));
    // Takes the flag from the holder, as send() may have started no request: an update without a
    // booking id leaves the button usable.
    setSaving(holder_->saving());
}
