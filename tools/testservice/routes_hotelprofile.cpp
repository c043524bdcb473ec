// The hotel's profile: the hotel record with the divisions, districts and upazilas to choose
// from, its photos and videos, and the update (texts, new video ids, a logo and photos).
//
// Sample data: the sample hotel in Gulshan, Dhaka, with two photos (served by this service) and
// one video. Uploaded photos and logos are kept in memory and served under /storage/.
#include "routes.h"

namespace {

// The rows hold an id and a name but no link to a parent, so nothing here ties a district to its
// division or an upazila to its district.
Json places(std::initializer_list<std::pair<int, const char *>> rows)
{
    Json out = Json::array();
    for (const auto &[id, name] : rows)
        out.push_back({{"id", id}, {"name", name}});
    return out;
}

// Apart from "id", numbers are held as texts ("48" rooms, "9" floors), the same form in which the
// update stores the fields it receives. Fields without a value are null and not left out, so every
// key is present from the start.
Json sampleHotel()
{
    return {{"id", 1}, {"type", "Hotel"}, {"name", "Brinmoor Sample Hotel"},
        {"email", "frontdesk@brinmoor.test"}, {"phone", "029881234"}, {"mobile", "01711000000"},
        {"fax", nullptr}, {"map", nullptr}, {"website", "https://brinmoor.test"},
        {"road_house", "Road 11, House 7"}, {"zip_code", "1212"}, {"division_id", "1"},
        {"district_id", "11"}, {"upozila_id", "112"}, {"logo", nullptr}, {"floor", "9"},
        {"star", "4"}, {"trade_license", "TRAD-2024-0711"}, {"tin_number", nullptr},
        {"about", "A quiet hotel by the lake."}, {"facebook", "brinmoorhotel"},
        {"instagram", nullptr}, {"twitter", nullptr}, {"linkedin", nullptr}, {"room", "48"},
        {"min_rate", "3500"}, {"max_rate", "18000"}, {"bank", "City Bank"},
        {"account_number", "1102334455"}, {"contact_person", "R. Ahmed"},
        {"contact_number", "01711000001"}};
}

// The texts the update must carry, with the message of each check.
const std::pair<const char *, const char *> requiredTexts[] = {
    {"name", "The name field is required."},
    {"email", "The email field is required."},
    {"mobile", "The mobile field is required."},
    {"road_house", "The road house field is required."},
    {"zip_code", "The zip code field is required."},
    {"floor", "The floor field is required."},
    {"star", "The star field is required."},
    {"room", "The room field is required."},
    {"min_rate", "The min rate field is required."},
    {"max_rate", "The max rate field is required."},
};

// The keys an update overwrites. Keys of the record that are not listed, such as "type", "map",
// "bank" and "contact_person", keep their values whatever the form sends; "logo" changes only
// through an upload. A new editable text has to be added here, and to requiredTexts as well if it
// may not be empty.
const char *const textKeys[]
    = {"name", "email", "phone", "mobile", "fax", "website", "road_house", "zip_code",
        "division_id", "district_id", "upozila_id", "floor", "star", "trade_license", "tin_number",
        "about", "facebook", "instagram", "twitter", "linkedin", "room", "min_rate", "max_rate"};

// Whether `id` (decimal text) names a row of `table`.
bool names(MemoryStore &store, const char *table, const std::optional<QString> &id)
{
    // An absent id is read as an empty text, which fails the conversion, so it gives false just
    // like "abc" or an id that no row has.
    bool ok = false;
    const qint64 n = id.value_or(QString()).toLongLong(&ok);
    return ok && store.findById(table, n);
}

// `key` serves both as the column to read and as the name in the answer: "photo" gives rows of id
// and photo. Every row of the table must have that key, because reading a const Json with [] does
// not create a missing one.
Json hotelMedia(MemoryStore &store, const char *table, const char *key)
{
    Json out = Json::array();
    for (const Json &row : store.table(table))
        out.push_back({{"id", row["id"]}, {key, row[key]}});
    return out;
}

} // namespace

BRINMOOR_ROUTES(hotelprofile)
{
    // The table holds a single record, and the GET below reads it with at(0), so it must never be
    // empty.
    store.seed("hotel_info", Json::array({sampleHotel()}));
    store.seed("profile_divisions",
        places({{1, "Dhaka"}, {2, "Chattogram"}, {3, "Sylhet"}, {4, "Khulna"}}));
    store.seed("profile_districts",
        places({{11, "Dhaka"}, {12, "Gazipur"}, {13, "Narayanganj"}, {21, "Chattogram"},
            {22, "Cox's Bazar"}, {31, "Sylhet"}, {41, "Khulna"}}));
    store.seed("profile_upozilas",
        places({{111, "Dhanmondi"}, {112, "Gulshan"}, {113, "Mirpur"}, {221, "Teknaf"},
            {311, "Companiganj"}, {411, "Dumuria"}}));
    store.seed("hotel_videos", Json::array({{{"id", 1}, {"video", "aqz-KE-bpKQ"}}}));
    // The sample photos are served by this service; their address is made on first request (the
    // service's own host is known only then).
    store.seed("hotel_photos", Json::array());
    // The flag is static, so the copies of this lambda share it and the samples are added once per
    // process. It is set before the inserts, and later calls return at once.
    const auto seedPhotos = [&store](const HttpRequest &req) {
        static bool seeded = false;
        if (seeded)
            return;
        seeded = true;
        // Each pair is the main and the accent colour of one generated picture, so another pair
        // here means another sample photo.
        for (const auto &[color, accent] :
            {std::pair {QColor(0x5B, 0x3A, 0x29), QColor(0xD9, 0xA4, 0x41)},
                std::pair {QColor(0x1F, 0x4E, 0x5F), QColor(0x9F, 0xD3, 0xC7)}})
            store.insert("hotel_photos",
                {{"photo",
                    keepFile(req, QStringLiteral("hotel-photo"), "image/png",
                        samplePicture(color, accent))}});
    };

    routes.get(
        "/api/hotel-info", [&store, seedPhotos](const HttpRequest &req, const RouteParams &) {
            if (!store.signedIn(req))
                return unauthenticated();
            // Comes after the sign-in check, so a refused request does not use up the one-time
            // seeding, and before the answer is built, so the very first reply already lists both
            // photos.
            seedPhotos(req);
            return HttpResponse::json(200,
                {{"hotel", store.table("hotel_info").at(0)},
                    {"divisions", store.table("profile_divisions")},
                    {"districts", store.table("profile_districts")},
                    {"upozilas", store.table("profile_upozilas")},
                    {"hotelPhotos", hotelMedia(store, "hotel_photos", "photo")},
                    {"hotelVideos", hotelMedia(store, "hotel_videos", "video")}});
        });

    routes.post("/api/hotel-info/{id}", [&store](const HttpRequest &req, const RouteParams &p) {
        // Set by refuseUpdate to the stored record, so the assignments further down change the
        // hotel itself and no separate save follows.
        Json *hotel = nullptr;
        if (auto refused = refuseUpdate(store, req, "hotel_info", p.id(), "No such hotel.", &hotel))
            return *refused;
        Json errors = Json::object();
        // Problems are collected and not returned one by one, so a form without a name and an
        // email gets both messages in one answer. An empty text counts as missing.
        for (const auto &[key, message] : requiredTexts) {
            if (req.field(QString::fromLatin1(key)).value_or(QString()).isEmpty())
                errors[key] = Json::array({message});
        }
        // The three place ids are not in requiredTexts because this check also refuses an absent
        // one. Each id is looked up in its own table, independently of the other two.
        if (!names(store, "profile_divisions", req.field(QStringLiteral("division_id"))))
            errors["division_id"] = Json::array({"The selected division id is invalid."});
        if (!names(store, "profile_districts", req.field(QStringLiteral("district_id"))))
            errors["district_id"] = Json::array({"The selected district id is invalid."});
        if (!names(store, "profile_upozilas", req.field(QStringLiteral("upozila_id"))))
            errors["upozila_id"] = Json::array({"The selected upozila id is invalid."});
        // Everything up to here only reads, so a refused update leaves the texts, videos, logo and
        // photos as they were.
        if (!errors.empty())
            return HttpResponse::json(
                422, {{"message", "The given data was invalid."}, {"errors", errors}});

        // An absent field is treated like an empty one and stored as null. A form that leaves out
        // "fax" therefore clears the fax number, so a client has to send all the texts and not
        // just the changed ones.
        for (const char *key : textKeys) {
            const QString value = req.field(QString::fromLatin1(key)).value_or(QString());
            (*hotel)[key] = value.isEmpty() ? Json(nullptr) : Json(value.toStdString());
        }
        // Fields such as video[0] and video[1] are matched by their prefix alone; the index does
        // not matter. Each non-empty one adds a row, and the videos already stored stay.
        for (const auto &[name, value] : req.formFields()) {
            if (name.startsWith(QLatin1String("video[")) && !value.isEmpty())
                store.insert("hotel_videos", {{"video", value.toStdString()}});
        }
        for (const MultipartPart &part : req.parts) {
            // Parts without a filename are ordinary form fields and not uploads.
            if (!part.hasFilename)
                continue;
            // A new logo replaces the value in the hotel's record, while each photo becomes a
            // further row beside the existing ones. Uploads under any other name are ignored.
            if (part.name == "logo")
                (*hotel)["logo"]
                    = keepFile(req, QStringLiteral("hotel-logo"), uploadType(part), part.data);
            else if (part.name.startsWith("photo["))
                store.insert("hotel_photos",
                    {{"photo",
                        keepFile(
                            req, QStringLiteral("hotel-photo"), uploadType(part), part.data)}});
        }
        return HttpResponse::json(200, {{"message", "Hotel Info Updated Successfully"}});
    });
}
