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
#include "core/console.h"
#include "ui/pagetable.h"

#include <QLabel>

namespace {

// A descriptor without the argument its page needs (a stale or hand-made one): an inert page.
QWidget *unusable(const PageDescriptor &page)
{
    console() << page.name << "opened without what it shows";
    auto *label = new QLabel(QStringLiteral("Nothing to show."));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The booking id a room's tile hands the tab sets, as decimal text.
std::optional<qint64> bookingIdOf(const PageDescriptor &page)
{
    if (page.argument.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    const QString text = page.argument.toString();
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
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
        if (!room)
            return unusable(page);
        return new ButtonSheetPage(*room);
    });
    pages.add(QStringLiteral("Allbookingvatpage"),
        [](const PageDescriptor &) -> QWidget * { return new Allbookingvatpage; });
    pages.add(QStringLiteral("NewBookingvatPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewBookingvatPage; });
    pages.add(QStringLiteral("EditbookingvatPage"), [](const PageDescriptor &page) -> QWidget * {
        const auto record = page.record<allbookingvat::Allbookingvat>();
        if (!record || !record->id)
            return unusable(page);
        return new EditbookingvatPage(*record);
    });
    pages.add(QStringLiteral("MultipleRoomBookingPage"),
        [](const PageDescriptor &) -> QWidget * { return new MultipleRoomBookingPage; });
    pages.add(QStringLiteral("ServiceChargePage"),
        [](const PageDescriptor &) -> QWidget * { return new ServiceChargePage; });
    pages.add(QStringLiteral("UpdateBookingRoomPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> booking = bookingIdOf(page);
        if (!booking)
            return unusable(page);
        return new UpdateBookingRoomPage(*booking);
    });
    pages.add(QStringLiteral("CheckoutPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> booking = bookingIdOf(page);
        if (!booking)
            return unusable(page);
        return new CheckoutPage(*booking);
    });
}
