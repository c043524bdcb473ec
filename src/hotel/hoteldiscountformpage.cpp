/*
 * Builds the three-field discount form and keeps the values to send beside the widgets, as an
 * optional discount id and two optional date texts. A picked date goes into both its stored text
 * and its controller, while the discount id is read from the drop-down when that changes or is
 * saved. The validators judge the stored dates and the drop-down's current id, so validateAndSave
 * has to return true before a derived page dereferences the three optionals. refresh passes the
 * holder's discounts to the drop-down and sets the loading state and failure line.
 */
#include "hotel/hoteldiscountformpage.h"

#include "core/isodate.h"
#include "core/registry.h"
#include "hotel/discountprovider.h"
#include "ui/datepicker.h"
#include "ui/dropdowntextfrom.h"
#include "ui/form.h"
#include "ui/seams.h"
#include "ui/textcontroller.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

namespace {

DropdownEntries discountEntries(const Discountprovider *holder)
{
    return dropdownEntries(
        holder->discounts(), &alldiscount::Alldiscount::discount, QStringLiteral("null"));
}

} // namespace

HotelDiscountFormPage::HotelDiscountFormPage(
    const FormPage::Options &options, const Initial &initial, QWidget *parent)
    : FormPage(options, parent)
    , holder_(Registry::instance().get<Discountprovider>())
    , startDate_(initial.start)
    , endDate_(initial.end)
    , startController_(new TextController(initial.start.value_or(QString()), this))
    , endController_(new TextController(initial.end.value_or(QString()), this))
{
    DropdownTextFrom::Options discount;
    discount.name = QStringLiteral("Discount Type");
    discount.hinttext = QStringLiteral("Select Discount Type");
    discount.selectedItem = initial.discount;
    // The callbacks reach the drop-down through the member when they run, because it is created
    // only after they are set.
    discount.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (discountField_->currentId())
            return std::nullopt;
        return QStringLiteral("Select Discount Type");
    };
    const auto choose = [this](const std::optional<QString> &) {
        // A selection without an id leaves the earlier discountId_ in place; the validator is what
        // keeps such a form from being saved.
        if (std::optional<QString> id = discountField_->currentId())
            discountId_ = id;
    };
    discount.onChanged = choose;
    discount.onSaved = choose;
    discountField_ = new DropdownTextFrom(discount);
    discountField_->setShowsErrorText(true);

    startField_ = dateField(QStringLiteral("Start Date"), startController_, true);
    endField_ = dateField(QStringLiteral("End Date"), endController_, false);
    addRow({discountField_, startField_, endField_});
}

TextFromPage *HotelDiscountFormPage::dateField(
    const QString &name, TextController *controller, bool start)
{
    TextFromPage::Options o;
    o.name = name;
    o.hinttext = name;
    o.controller = controller;
    o.onPick = [this, start] { pickDate(start); };
    o.validator = [this, start](const QString &) -> std::optional<QString> {
        // Judges the stored date rather than the field's text; an absent and an empty date both
        // count as not picked.
        const std::optional<QString> &date = start ? startDate_ : endDate_;
        if (date && !date->isEmpty())
            return std::nullopt;
        return start ? QStringLiteral("Select Start Date") : QStringLiteral("Select End Date");
    };
    auto *field = new TextFromPage(o);
    field->setShowsErrorText(true);
    return field;
}

void HotelDiscountFormPage::pickDate(bool start)
{
    const DatePicker::Options options {Clock::today(), QDate(2000, 1, 1), QDate(2050, 1, 1)};
    DatePicker::pick(this, options, [this, start](std::optional<QDate> picked) {
        if (!picked)
            return; // cancelled: the field and the date stay what they were
        const QString text = isodate::unpadded(*picked);
        (start ? startDate_ : endDate_) = text;
        (start ? startController_ : endController_)->setText(text);
    });
}

bool HotelDiscountFormPage::validateAndSave()
{
    if (!showsForm() || !form()->validate())
        return false;
    // Saving has to precede the check below: onSaved is what fills discountId_ when the drop-down
    // was never touched.
    form()->save();
    return discountId_ && startDate_ && endDate_;
}

void HotelDiscountFormPage::refresh(bool waiting, const QString &recordFailure)
{
    setLoading(waiting || holder_->loading());
    // Entries are set again on each refresh, even while loading, so the drop-down follows the
    // holder's current list.
    discountField_->setEntries(discountEntries(holder_));
    if (!recordFailure.isEmpty())
        setUnavailable(recordFailure);
    else
        setUnavailable(holder_->discountsLoaded()
                ? QString()
                : QStringLiteral("The discounts could not be loaded."));
}
