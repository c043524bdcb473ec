/*
 * Feeds the shared list page with the staff users that AllusersProvider holds. The constructor
 * passes the options to ListPage, which gets from them the headers, the rows and the callbacks for
 * loading and deleting. The callbacks capture the holder, not the page, and read its users anew at
 * each call, so the rows follow the last successful load.
 */
#include "hotel/alluserpage.h"

#include "core/json.h"
#include "core/registry.h"
#include "hotel/allusersprovider.h"
#include "ui/pagecontrollerprovider.h"

using alluser::Alluser;

namespace {

// The order must match the headers in options(): the values serve as column indexes for the cell
// texts and for the image column.
enum Column { Name, Email, Phone, Photo, Address };

// An absent text reads "null" in its cell, while a present but empty one stays empty.
QString textOrNull(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("null"));
}

} // namespace

AlluserPage::AlluserPage(QWidget *parent)
    : ListPage(options(), parent)
{
    table()->setImageColumn(Photo, QSize(50, 50));
}

ListPage::Options AlluserPage::options()
{
    auto *holder = Registry::instance().get<AllusersProvider>();
    Options o;
    o.title = QStringLiteral("All User");
    o.headers = {QStringLiteral("Name"), QStringLiteral("Email"), QStringLiteral("phone"),
        QStringLiteral("Photo"), QStringLiteral("Address")};
    o.holder = holder;
    o.dragScrolling = true;
    o.rows = [holder] {
        return rowsOf(
            holder->users().value_or(QList<Alluser> {}),
            [](const Alluser &u, int column) {
                switch (column) {
                case Name:
                    return textOrNull(u.name);
                case Email:
                    return textOrNull(u.email);
                case Phone:
                    return textOrNull(u.phone);
                // No photo gives an empty text instead of "null", since this column holds picture
                // addresses.
                case Photo:
                    return u.photo.value_or(QString());
                case Address:
                    return textOrNull(u.address);
                }
                return QString();
            },
            [](const Alluser &u) { return u.id; },
            [](const Alluser &u) -> std::optional<PageDescriptor> {
                // Without an id there is no edit page to open, as the id is its argument.
                if (!u.id)
                    return std::nullopt;
                return PageDescriptor {QStringLiteral("UpdateUserpage"), QVariant(*u.id)};
            });
    };
    // The user list, and once it has arrived the catalogue the edit page offers; the list stands
    // or falls with the users' load.
    o.load = [holder](crud::Completion done) {
        // The catalogue is asked for even when the users failed to load; done then still gets
        // false.
        holder->getalluser([holder, done](bool usersLoaded) {
            // The page tells the users its load left out, not the permissions': it completes
            // with the count of the users' reply.
            holder->getallparmission([done, usersLoaded, leftOut = recordsLeftOut()](bool) {
                // leftOut was read while the users' completion ran, before the catalogue's request
                // went out.
                LeftOutCounter usersLeftOut(leftOut);
                done(usersLoaded);
            });
        });
    };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion done) {
        holder->userdelete(id, page, std::move(done));
    };
    return o;
}

void AlluserPage::redirectpage(const PageDescriptor &page)
{
    redirectInner(page);
}
