#include "rooms/roomrents.h"

#include "rooms/allroomrentpage.h"
#include "rooms/editroomrentspage.h"
#include "rooms/newroomrentspage.h"
#include "rooms/rooms.h"
#include "ui/pagetable.h"

#include <limits>
#include <optional>

namespace {

// The rent id of an update page's descriptor: an integer, nothing else (not a text, not a
// fraction), so a stale or hand-made descriptor never opens some other rent.
std::optional<qint64> rentIdOf(const QVariant &argument)
{
    switch (argument.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return argument.toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        if (argument.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(argument.toULongLong());
    default:
        return std::nullopt;
    }
}

} // namespace

void initRoomRents()
{
    PageTable &pages = PageTable::instance();
    pages.add(QStringLiteral("AllroomRentPage"),
        [](const PageDescriptor &) -> QWidget * { return new AllroomRentPage; });
    pages.add(QStringLiteral("NewRoomrentsPage"),
        [](const PageDescriptor &) -> QWidget * { return new NewRoomrentsPage; });
    pages.add(QStringLiteral("EditRoomrentsPage"), [](const PageDescriptor &page) -> QWidget * {
        const std::optional<qint64> id = rentIdOf(page.argument);
        if (!id)
            return unusablePage(page);
        return new EditRoomrentsPage(*id);
    });
}
