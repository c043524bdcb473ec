/*
 * Turns the body of a search reply into typed rows. The four decoders differ only in their record
 * type and hand body and error text to the same list decoder, so a change in how rows are read
 * belongs there or in the field table.
 */
#include "shell/homesearchrecords.h"

BRINMOOR_RECORD_DEFINE(homesearch::SearchRow)
BRINMOOR_RECORD_DEFINE(homesearch::CombainHotelSearch)
BRINMOOR_RECORD_DEFINE(homesearch::HotelBookingSearch)
BRINMOOR_RECORD_DEFINE(homesearch::BrinmoorBookingsearch)
BRINMOOR_RECORD_DEFINE(homesearch::ResturentHistorySearch)

namespace homesearch {

// Passed as a plain function pointer to the search holder, so the signature must stay equal to its
// Decoder type.
std::optional<QList<CombainHotelSearch>> combainHotelSearchFromJson(
    const QByteArray &body, QString *error)
{
    return record::decodeList<CombainHotelSearch>(body, error);
}

std::optional<QList<HotelBookingSearch>> hotelbookingSearchFromJson(
    const QByteArray &body, QString *error)
{
    return record::decodeList<HotelBookingSearch>(body, error);
}

std::optional<QList<BrinmoorBookingsearch>> brinmoorbookingSearchFromJson(
    const QByteArray &body, QString *error)
{
    return record::decodeList<BrinmoorBookingsearch>(body, error);
}

std::optional<QList<ResturentHistorySearch>> resturentSearchhistoryFromJson(
    const QByteArray &body, QString *error)
{
    return record::decodeList<ResturentHistorySearch>(body, error);
}

} // namespace homesearch
