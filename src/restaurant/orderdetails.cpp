/*
 * Decodes the JSON of one order's details through the field lists its three record types declare.
 */
#include "restaurant/orderdetails.h"

BRINMOOR_RECORD_DEFINE(orderdetails::Order)
BRINMOOR_RECORD_DEFINE(orderdetails::Detail)
BRINMOOR_RECORD_DEFINE(orderdetails::OrderDetails)

std::optional<orderdetails::OrderDetails> orderdetails::orderDetailsFromJson(
    const QByteArray &text, QString *error)
{
    return record::decodeObject<OrderDetails>(text, error);
}
