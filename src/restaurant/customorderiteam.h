#pragma once

#include <QString>

#include <optional>

namespace customorderiteam {

// One line of the cart of the new-order page, made on the client when "Add" is pressed and sent
// as the line fields of the order form ("item_id[i]", "quantity[i]", "price[i]", "total[i]").
// The name is only shown. The total is the line total the order holder worked out.
struct CustomOrderIteam {
    std::optional<QString> iteamName;
    std::optional<QString> iteamId;
    std::optional<QString> price;
    std::optional<QString> quantity;
    std::optional<QString> total;

    bool operator==(const CustomOrderIteam &other) const = default;
};

} // namespace customorderiteam
