/*
 * Sets up the room list by giving ListPage callbacks over the shared Allrommsprovider. Loading
 * refills the provider's rooms, and each room is turned into texts by cellText() and into an edit
 * target that holds its id.
 */
#include "rooms/allroompage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "rooms/allrommsprovider.h"
#include "ui/pagecontrollerprovider.h"

using allrooms::Allrooms;

AllroomPage::AllroomPage(QWidget *parent)
    : ListPage(options(), parent)
{
}

QString AllroomPage::cellText(const Allrooms &room, int column)
{
    // The cases match the order of the headers in options(); the room's rate is the value under
    // "Rent".
    switch (column) {
    case 0:
        return textOrNull(room.number);
    case 1:
        return room.type.value_or(QString());
    case 2:
        return textOrNull(room.situate);
    case 3:
        return textOrNull(room.facing);
    case 4:
        return textOrNull(room.beds);
    case 5:
        return textOrNull(room.rate);
    // Any column outside 0 to 5 gives an empty text.
    default:
        return {};
    }
}

ListPage::Options AllroomPage::options()
{
    auto *holder = Registry::instance().get<Allrommsprovider>();
    Options o;
    o.title = QStringLiteral("All room");
    o.headers = {QStringLiteral("Number"), QStringLiteral("Type"), QStringLiteral("Situate"),
        QStringLiteral("Facing"), QStringLiteral("Bed"), QStringLiteral("Rent")};
    o.scrolling = Qt::Vertical;
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->rooms(), &AllroomPage::cellText, [](const Allrooms &r) { return r.id; },
            [](const Allrooms &r) -> std::optional<PageDescriptor> {
                // The check has to come before the dereference below, since reading an empty
                // optional is undefined.
                if (!r.id)
                    return std::nullopt;
                // Only the id travels: room 12 gives the descriptor the number 12 and none of the
                // listed texts, so the target page has to get the room's values by that id.
                return PageDescriptor {QStringLiteral("UpdateroomPage"), QVariant(*r.id)};
            });
    };
    o.load = [holder](crud::Completion done) { holder->getallrooms(std::move(done)); };
    // The page argument stays unnamed because deleteroom() takes only the id and the completion.
    o.remove = [holder](qint64 id, QWidget *, crud::Completion done) {
        holder->deleteroom(id, std::move(done));
    };
    return o;
}

void AllroomPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
