// Guide charges and tour packages: listed, created, changed and deleted. A charge carries its
// guide's name and, for the type "Package", its package's id and name, as the service joins them
// in; a refusal names the problem under "error".
//
// Sample data: the guides, packages and charges the tour routes seed (the package "City" is id 9).
#include "routes.h"

namespace {

std::optional<std::string> requiredText(const HttpRequest &req, const char *field, std::string *out)
{
    const std::optional<QString> text = req.field(QString::fromLatin1(field));
    if (!text || text->trimmed().isEmpty())
        return std::string("The ") + field + " field is required.";
    *out = text->toStdString();
    return std::nullopt;
}

std::optional<std::string> tourcatalogueReadCharge(MemoryStore &store, const HttpRequest &req, Json &charge)
{
    const std::optional<qint64> guideId = wholeNumber(req.field(QStringLiteral("guide_id")));
    const Json *guide = guideId ? store.findById("guides", *guideId) : nullptr;
    if (!guide)
        return "The selected guide id is invalid.";
    const QString type = req.field(QStringLiteral("type")).value_or(QString());
    if (type != QStringLiteral("Daily") && type != QStringLiteral("Hourly")
        && type != QStringLiteral("Package"))
        return "The selected type is invalid.";
    const bool byPackage = type == QStringLiteral("Package");
    const std::optional<qint64> packageId
        = wholeNumber(req.field(QStringLiteral("tour_package_id")));
    const Json *package = packageId ? store.findById("packages", *packageId) : nullptr;
    if (byPackage && !package)
        return "The selected tour package id is invalid.";
    std::string amount;
    if (auto error = requiredText(req, "charge", &amount))
        return error;
    charge["hotel_id"] = "1";
    charge["guide_id"] = std::to_string(*guideId);
    charge["type"] = type.toStdString();
    charge["tour_package_id"] = byPackage ? Json(*packageId) : Json();
    charge["charge"] = amount;
    charge["name"] = guide->value("name", Json());
    charge["package"] = byPackage ? package->value("name", Json()) : Json();
    return std::nullopt;
}

std::optional<std::string> readPackage(MemoryStore &, const HttpRequest &req, Json &package)
{
    std::string name;
    std::string duration;
    if (auto error = requiredText(req, "name", &name))
        return error;
    if (auto error = requiredText(req, "duration", &duration))
        return error;
    package["hotel_id"] = 1;
    package["name"] = name;
    package["duration"] = duration;
    return std::nullopt;
}

} // namespace

BRINMOOR_ROUTES(tourcatalogue)
{
    errorCollectionRoutes(routes, store, QStringLiteral("/api/tour-charges"), "tour_charges",
        "Guide Charge", &tourcatalogueReadCharge);
    errorCollectionRoutes(
        routes, store, QStringLiteral("/api/packages"), "packages", "Package", &readPackage);
}
