#pragma once

#include "core/record.h"

#include <QMetaType>

namespace alltoureguide {

// One tour guide as the service lists it (GET /api/guides). Every field may be absent (missing
// or null in the reply). The e-mail is taken as whatever JSON value came; the pages show it as
// text.
struct AlltourGuide {
    std::optional<qint64> id;
    std::optional<qint64> hotelId;
    std::optional<QString> name;
    std::optional<QString> gender; // "Male" or "Female", as the forms send it
    std::optional<qint64> age;
    std::optional<QString> phone;
    Json email;
    std::optional<QString> address;
    std::optional<QString> photo; // the address of the guide's photo

    static constexpr auto fields()
    {
        using R = AlltourGuide;
        return record::fields(record::field("id", &R::id), record::field("hotel_id", &R::hotelId),
            record::field("name", &R::name), record::field("gender", &R::gender),
            record::field("age", &R::age), record::field("phone", &R::phone),
            record::field("email", &R::email), record::field("address", &R::address),
            record::field("photo", &R::photo));
    }
    BRINMOOR_RECORD(AlltourGuide)
};

// The e-mail as the pages show it: its text form, the empty text when absent.
QString emailText(const AlltourGuide &guide);

// The reply of GET /api/guides: a JSON array of guide objects, in array order. No value when the
// text is not such an array or a value is of another kind (an age sent as text, a name sent as a
// number); `error` gets the reason for the debug console.
std::optional<QList<AlltourGuide>> alltourGuideFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace alltoureguide

Q_DECLARE_METATYPE(alltoureguide::AlltourGuide)
