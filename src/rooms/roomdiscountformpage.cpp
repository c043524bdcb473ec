/*
 * Builds the four-field row that the room-discount forms share and keeps the values to send.
 * Values flow from the fields into the page's ids and dates through the onSaved callbacks, which
 * validateAndSave() triggers once validation has passed; pickDate() also writes a picked date at
 * once. refresh() works the other way, copying the holder's look-up into the drop-downs and
 * choosing what the page shows.
 */
#include "rooms/roomdiscountformpage.h"

#include "core/isodate.h"
#include "core/registry.h"
#include "rooms/roomdiscountprovider.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/seams.h"
#include "ui/spinner.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

#include <QVBoxLayout>

namespace {

DropdownEntries roomEntries(const std::optional<room_and_discount::RooomAndDiscount> &lookup)
{
    // Until a look-up has been loaded there is nothing to list, so the drop-down gets no entries.
    if (!lookup)
        return {};
    return dropdownEntries(lookup->rooms, &room_and_discount::Room::number, QStringLiteral("null"));
}

DropdownEntries discountEntries(const std::optional<room_and_discount::RooomAndDiscount> &lookup)
{
    if (!lookup)
        return {};
    return dropdownEntries(
        lookup->discounts, &room_and_discount::Discount::discount, QStringLiteral("null"));
}

} // namespace

// The dates are seeded twice, as page state and as the controllers' text, so an existing record's
// dates are both held and shown from the start. The ids have no such seed: they stay empty until
// the first save, even when the drop-downs start with a selected item.
RoomDiscountFormPage::RoomDiscountFormPage(
    const FormPage::Options &options, const Initial &initial, QWidget *parent)
    : FormPage(options, parent)
    , holder_(Registry::instance().get<RoomdiscountProvider>())
    , startDate_(initial.start)
    , endDate_(initial.end)
    , startController_(new TextController(initial.start.value_or(QString()), this))
    , endController_(new TextController(initial.end.value_or(QString()), this))
{
    DropdownTextFrom::Options room;
    room.name = QStringLiteral("Room");
    room.hinttext = QStringLiteral("Room");
    room.selectedItem = initial.room;
    // The lambda captures the page and not the field, because roomField_ is still null here and is
    // assigned only below. It ignores the text it is given and asks for the entry's id, since a
    // shown text need not name an entry.
    room.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (roomField_->currentId())
            return std::nullopt;
        return QStringLiteral("Select Room");
    };
    room.onSaved = [this](const std::optional<QString> &) {
        // A choice without an id leaves the old roomId_ in place. That old id is not sent, because
        // the validator has already stopped such a form before save() runs.
        if (std::optional<QString> id = roomField_->currentId())
            roomId_ = id;
    };
    roomField_ = new DropdownTextFrom(room);

    DropdownTextFrom::Options discount;
    discount.name = QStringLiteral("Discount");
    discount.hinttext = QStringLiteral("Discount");
    discount.selectedItem = initial.discount;
    discount.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (discountField_->currentId())
            return std::nullopt;
        return QStringLiteral("Select Discount");
    };
    discount.onSaved = [this](const std::optional<QString> &) {
        if (std::optional<QString> id = discountField_->currentId())
            discountId_ = id;
    };
    discountField_ = new DropdownTextFrom(discount);

    TextFromPage::Options start;
    start.name = QStringLiteral("Start");
    start.hinttext = QStringLiteral("Start Date");
    start.controller = startController_;
    start.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Enter Start Date");
        return std::nullopt;
    };
    start.onTap = [this] { pickDate(true); };
    // Saving takes the field's text, so whatever the field shows replaces the date held until
    // then.
    start.onSaved = [this](const QString &text) { startDate_ = text; };
    startField_ = new TextFromPage(start);

    TextFromPage::Options end;
    end.name = QStringLiteral("End");
    end.hinttext = QStringLiteral("End Date");
    end.controller = endController_;
    end.validator = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Enter end date");
        return std::nullopt;
    };
    end.onTap = [this] { pickDate(false); };
    end.onSaved = [this](const QString &text) { endDate_ = text; };
    endField_ = new TextFromPage(end);

    roomField_->setShowsErrorText(true);
    discountField_->setShowsErrorText(true);
    addRow({roomField_, discountField_, startField_, endField_});
}

// Offers dates from 1 January 2000 to 1 January 5000. The callback captures `start` by value, so
// it still knows which field to fill if the choice arrives after this method has returned.
void RoomDiscountFormPage::pickDate(bool start)
{
    const DatePicker::Options options {Clock::today(), QDate(2000, 1, 1), QDate(5000, 1, 1)};
    DatePicker::pick(this, options, [this, start](std::optional<QDate> picked) {
        if (!picked)
            return; // cancelled: the date stays what it was
        const QString text = isodate::unpadded(*picked);
        if (start) {
            // State and field text change together: startDate() is current before a save, and the
            // next save reads the same text back from the field.
            startDate_ = text;
            startController_->setText(text);
        } else {
            endDate_ = text;
            endController_->setText(text);
        }
    });
}

bool RoomDiscountFormPage::validateAndSave()
{
    // When the fields are not on show, nothing is validated or saved, and the caller is told not
    // to send.
    if (!showsForm())
        return false;
    const bool valid = form()->validate();
    if (!valid)
        return false;
    // Runs the onSaved callbacks that fill the ids and dates tested below. That test asks only
    // whether each value is present; empty texts are the validators' concern.
    form()->save();
    // Validation found both entries, so saving has set both ids.
    return roomId_ && discountId_ && startDate_ && endDate_;
}

void RoomDiscountFormPage::refresh(bool waiting, const QString &recordFailure)
{
    // The holder's flag is cleared by the first of overlapping loads to end, so `waiting` lets a
    // caller keep the spinner up for a load still running.
    setLoading(waiting || holder_->busy());
    const auto &lookup = holder_->roomAndDiscount();
    // The lists are filled from whatever look-up is held, even one from an earlier visit. If an
    // earlier load succeeded and the newest failed, the drop-downs have entries but the failure
    // line is still set below.
    roomField_->setEntries(roomEntries(lookup));
    discountField_->setEntries(discountEntries(lookup));
    if (!recordFailure.isEmpty())
        setUnavailable(recordFailure);
    else // only what this visit's load brought: an earlier visit's look-up may be out of date
        setUnavailable(holder_->roomAndDiscountLoaded()
                ? QString()
                : QStringLiteral("The rooms and discounts could not be loaded."));
}
