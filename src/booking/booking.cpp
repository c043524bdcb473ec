/*
 * Fills the page table with a factory for each front-desk page, keyed by page name. A page is
 * built when its factory is called, not at registration. Factories that need an argument check it
 * first and return the unusable page when it does not fit, so the page constructors receive plain
 * values rather than optionals.
 */
#include "booking/booking.h"

#include "booking/allbookingvatpage.h"
#include "booking/buttonsheetpage.h"
#include "booking/checkoutpage.h"
#include "booking/editbookingvatpage.h"
#include "booking/multipleroombookingpage.h"
#include "booking/newbookingvatpage.h"
#include "booking/servicechargepage.h"
#include "booking/singleroombooking.h"
#include "booking/updatebookingroompage.h"
#include "ui/pagetable.h"

namespace {

// The booking id a room's tile hands the tab sets, as decimal text.
std::optional<qint64> bookingIdOf(const PageDescriptor &page)
{
    // The type is checked before toString(), because QVariant would also convert a number: an
    // integer 17 is refused, the text "17" is accepted.
    if (page.argument.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QString text = page.argument.toString();
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // Converting back accepts just the canonical spelling. "17" gives 17 and "17" again; "007"
    // gives 7 and then "7", which differs, so it is refused. Empty or overflowing text already
    // fails in toLongLong.
    if (!ok || QString::number(id) != text)
        return std::nullopt;
    return id;
}

} // namespace

void initBooking()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("SingleRoomBooking"),
        [](const PageDescriptor &) -> QWidget * { return new SingleRoomBooking; });
    pages.add(QStringLiteral("ButtonSheetPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> room = page.id();
        // The check-in form is built for a particular room, so a descriptor without a room id
        // cannot open it.
        if (!room)
            return unusablePage(page);
        return new ButtonSheetPage(*room);
    });
    pages.add(QStringLiteral("Allbookingvatpage"),
        [](const PageDescriptor &) -> QWidget * { return new Allbookingvatpage; });
    pages.add(QStringLiteral("NewBookingvatPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewBookingvatPage; });
    pages.add(QStringLiteral("EditbookingvatPage"), [](const PageDescriptor &page) -> QWidget * {
        const auto record = page.record<allbookingvat::Allbookingvat>();
        // Two things can be missing here: the argument may not be a VAT record, or the record may
        // have no id, which the update needs as its path key.
        if (!record || !record->id)
            return unusablePage(page);
        return new EditbookingvatPage(*record);
    });
    pages.add(QStringLiteral("MultipleRoomBookingPage"),
        [](const PageDescriptor &) -> QWidget * { return new MultipleRoomBookingPage; });
    pages.add(QStringLiteral("ServiceChargePage"),
        [](const PageDescriptor &) -> QWidget * { return new ServiceChargePage; });
    pages.add(QStringLiteral("UpdateBookingRoomPage"), [](const PageDescriptor &page) -> QWidget * {
        // Unlike the check-in form, the tab sets take their id as text, hence bookingIdOf() rather
        // than page.id().
        const std::optional<qint64> booking = bookingIdOf(page);
        if (!booking)
            return unusablePage(page);
        return new UpdateBookingRoomPage(*booking);
    });
    pages.add(QStringLiteral("CheckoutPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> booking = bookingIdOf(page);
        if (!booking)
            return unusablePage(page);
        return new CheckoutPage(*booking);
    });
}
