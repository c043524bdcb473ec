/*
 * Reads and clears the sign-in box, which is looked up afresh on each call, so a box that is not
 * open reads as no token and no permission.
 */
#include "shell/logindata.h"

#include "core/boxstore.h"
#include "core/registry.h"

namespace logindata {

QString permissionKey(qint64 id)
{
    return QString::number(id);
}

Box *box()
{
    return BoxStore::instance().box(QString::fromLatin1(boxName));
}

std::optional<QString> storedToken()
{
    Box *login = box();
    if (!login)
        return std::nullopt;
    const BoxValue value = login->get(QString::fromLatin1(token));
    if (value.isNull())
        return std::nullopt;
    return value.toText();
}

void endSignIn()
{
    // The holders start over even when no box is open to clear.
    if (Box *login = box())
        login->clear();
    Registry::instance().startOver();
}

} // namespace logindata

namespace {

bool holdsInteger(Box *login, qint64 id)
{
    const BoxValue value = login->get(logindata::permissionKey(id));
    return value.isInteger() && value.toInteger() == id;
}

} // namespace

bool hasPermission(int id)
{
    Box *login = logindata::box();
    if (!login)
        return false;
    // Entry "1" opens any gate: with only 1 stored, asking for 7 fails on key "7" and passes on
    // key "1".
    return holdsInteger(login, id) || holdsInteger(login, 1);
}
