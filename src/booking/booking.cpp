#include "booking/booking.h"

#include "booking/allbookingvatpage.h"
#include "booking/buttonsheetpage.h"
#include "booking/editbookingvatpage.h"
#include "booking/newbookingvatpage.h"
#include "booking/singleroombooking.h"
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
}
