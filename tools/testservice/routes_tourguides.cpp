// Tour guides: listed, created, changed and deleted, each with a photo uploaded as a file and
// served back under /storage/guide-photo/<n>; a refusal names the problem under "error". The
// tours read the same guides (their look-up lists and the guide of a new tour).
//
// Sample data: three guides: one with a photo, one without, and one without an e-mail whose
// photo address fails (404).
#include "routes.h"

namespace {

std::optional<std::string> readGuide(MemoryStore &, const HttpRequest &req, Json &guide)
{
    const auto text = [&req](const char *name) {
        return req.field(QString::fromLatin1(name)).value_or(QString()).trimmed();
    };
    if (text("name").isEmpty())
        return "The name field is required.";
    if (text("gender") != QStringLiteral("Male") && text("gender") != QStringLiteral("Female"))
        return "The selected gender is invalid.";
    bool whole = false;
    const qint64 age = text("age").toLongLong(&whole);
    if (!whole)
        return "The age must be an integer.";
    const MultipartPart *photo = req.part("photo");
    if (!photo || !photo->hasFilename || photo->data.isEmpty())
        return "The photo field is required.";
    guide["hotel_id"] = 1;
    guide["name"] = text("name").toStdString();
    guide["gender"] = text("gender").toStdString();
    guide["age"] = age;
    guide["phone"] = text("phone").toStdString();
    guide["email"] = text("email").toStdString();
    guide["address"] = text("address").toStdString();
    guide["photo"] = keepFile(req, QStringLiteral("guide-photo"), uploadType(*photo), photo->data);
    return std::nullopt;
}

Json guide(qint64 id, const char *name, const char *gender, int age, const char *phone, Json email,
    const char *address)
{
    return {{"id", id}, {"hotel_id", 1}, {"name", name}, {"gender", gender}, {"age", age},
        {"phone", phone}, {"email", email}, {"address", address}, {"photo", Json()}};
}

} // namespace

BRINMOOR_ROUTES(tourguides)
{
    store.seed("guides",
        Json::array({
            guide(
                1, "Rahim Uddin", "Male", 34, "01711000001", "rahim@brinmoor.test", "Cox's Bazar"),
            guide(2, "Nasrin Akter", "Female", 29, "01711000002", "nasrin@brinmoor.test", "Sylhet"),
            guide(3, "Karim Ali", "Male", 41, "01711000003", Json(), "Bandarban"),
        }));

    // Listed here, before the collection's own list route, so that the sample photos get this
    // service's address (known only from a request) on the first listing.
    routes.get(
        QStringLiteral("/api/guides"), [&store](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            static bool photographed = false;
            if (!photographed) {
                photographed = true;
                if (Json *rahim = store.findById("guides", 1))
                    (*rahim)["photo"] = keepFile(req, QStringLiteral("guide-photo"), "image/png",
                        samplePicture(QColor(0x6D, 0x4C, 0x41), QColor(0xF0, 0xC2, 0x8C)));
                // An address the storage does not know: the list shows its placeholder.
                if (Json *karim = store.findById("guides", 3))
                    (*karim)["photo"]
                        = "http://" + req.header("host").toStdString() + "/storage/guide-photo/0";
            }
            return HttpResponse::json(200, store.table("guides"));
        });
    errorCollectionRoutes(
        routes, store, QStringLiteral("/api/guides"), "guides", "Tour Guide", &readGuide);
}
