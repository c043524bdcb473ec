/*
 * Turns the rent reply, a single JSON object, into a record through the shared decoder.
 */
#include "hall/bookingrent.h"

BRINMOOR_RECORD_DEFINE(bookingrent::Bookingrent)

namespace bookingrent {

std::optional<Bookingrent> bookingrentFromJson(const QByteArray &text, QString *error)
{
    return record::decodeObject<Bookingrent>(text, error);
}

} // namespace bookingrent
