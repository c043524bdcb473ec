/*
 * Shows one bank record in four text fields, loads it again on demand and posts the edited texts.
 * A field's position, 0 to 3, ties everything together: the labels, the slots of saved_, the
 * loaded values and the arguments of the update all follow the same order. A load leaves its
 * record in the provider, and the page reads it from there once the completion runs. In the other
 * direction the form is validated, saved into saved_ and then sent. Changing the window width only
 * moves the same widgets within the grid.
 */
#include "accounts/hotelbankinfopage.h"

#include "accounts/hotelbankprovider.h"
#include "core/registry.h"
#include "ui/buttonlook.h"
#include "ui/form.h"
#include "ui/spinner.h"
#include "ui/textfrompage.h"
#include "ui/validators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// Wider than this, the four fields stand in one row.
constexpr int oneRowWidth = 1340;

} // namespace

const QString HotelBankInfoPage::unavailableText
    = QStringLiteral("The bank details could not be loaded.");

HotelBankInfoPage::HotelBankInfoPage(QWidget *parent)
    : FormPage({.title = QStringLiteral("Hotel Bank Info"), .buttonText = QString()}, parent)
    , holder_(Registry::instance().get<HotelbankProvider>())
    , grid_(nullptr)
    , saved_(4)
    , refresh_(new QPushButton(QStringLiteral("Refresh")))
    , update_(new BusyButton(QStringLiteral("Update")))
{
    const QStringList labels {QStringLiteral("Bank Name"), QStringLiteral("Account Number"),
        QStringLiteral("Contact Person"), QStringLiteral("Contact Number")};
    // The grid sits in one widget that is added as a single row, so layOut can move the fields
    // without touching the form's own rows.
    auto *gridBox = new QWidget;
    grid_ = new QGridLayout(gridBox);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(20);
    grid_->setVerticalSpacing(12);
    for (int i = 0; i < labels.size(); ++i) {
        TextFromPage::Options o;
        o.name = labels.at(i);
        o.hinttext = labels.at(i);
        o.validator = requiredTextValidator;
        // Captures i by value, so each field writes its own slot; saved_ already has four
        // elements, which keeps the index in range.
        o.onSaved = [this, i](const QString &text) { saved_[i] = text; };
        fields_.append(new TextFromPage(o));
    }
    addRow({gridBox});

    refresh_->setMinimumHeight(45);
    buttonlook::apply(refresh_, buttonlook::filled());
    connect(refresh_, &QPushButton::clicked, this, [this] {
        // The bool is ignored because showLoadedRecord recognises a failed load by the missing
        // record.
        holder_->getbankinfo(crud::guarded(this, [this](bool) { showLoadedRecord(); }));
    });
    connect(update_, &BusyButton::clicked, this, &HotelBankInfoPage::validationchack);
    setMainButton(update_->button());
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 10, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    row->addWidget(refresh_);
    row->addWidget(update_);
    row->addStretch(1);
    addWidget(buttons);

    loadingSpinner()->setColourCycling(true);
    update_->spinner()->setColourCycling(true);

    // columns_ is still 0 here, which equals neither 2 nor 4, so this first call does place the
    // fields.
    layOut();
    setLoading(true);
    holder_->getbankinfo(crud::guarded(this, [this](bool) {
        showLoadedRecord();
        setLoading(false);
    }));
}

void HotelBankInfoPage::showLoadedRecord()
{
    // The holder holds only what the newest load brought.
    const hotel_bank_info::HotelBAnkinfo *info = holder_->bankinfo();
    if (!info) {
        setUnavailable(unavailableText);
        return;
    }
    const std::optional<QString> values[] = {
        info->bank,
        info->accountNumber,
        info->contactPerson,
        info->contactNumber,
    };
    // An absent value empties its field, so that no text from before the load stays beside the new
    // record.
    for (int i = 0; i < fields_.size(); ++i)
        fields_.at(i)->setText(values[i].value_or(QString()));
}

void HotelBankInfoPage::resizeEvent(QResizeEvent *event)
{
    FormPage::resizeEvent(event);
    layOut();
}

void HotelBankInfoPage::layOut()
{
    // Measures the whole window, not this page: 1340 still gives two columns, 1341 gives four.
    const int columns = window()->width() > oneRowWidth ? 4 : 2;
    if (columns == columns_)
        return;
    columns_ = columns;
    for (TextFromPage *field : std::as_const(fields_))
        grid_->removeWidget(field);
    // Field 3 lands in row 1, column 1 with two columns, and in row 0, column 3 with four.
    for (int i = 0; i < fields_.size(); ++i)
        grid_->addWidget(fields_.at(i), i / columns, i % columns, Qt::AlignTop);
    // Covers all four columns so that going from four to two sets columns 2 and 3 back to 0;
    // otherwise they would go on taking width while empty.
    for (int c = 0; c < 4; ++c)
        grid_->setColumnStretch(c, c < columns ? 1 : 0);
}

void HotelBankInfoPage::validationchack()
{
    if (update_->isBusy() || isLoading() || isUnavailable() || !form()->validate())
        return;
    form()->save();
    update_->setBusy(true);
    holder_->updatehotelbankinfo(saved_.at(0).value_or(QString()),
        saved_.at(1).value_or(QString()), saved_.at(2).value_or(QString()),
        saved_.at(3).value_or(QString()), this,
        crud::guarded(this, [this](bool) { update_->setBusy(false); }));
}
