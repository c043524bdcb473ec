/*
 * Sets up the shared booking header form with its VAT label and updating turned on.
 */
#include "booking/bookingroomupdate/bookinginfopage.h"

namespace bookingroomupdate {

BookingInfoPage::BookingInfoPage(const bookingroominfo::BookingInfo &record, QWidget *parent)
    : BookingInfoForm(record, {.vatAmountLabel = QStringLiteral("Vat Amount"), .updates = true},
        parent)
{
}

} // namespace bookingroomupdate
