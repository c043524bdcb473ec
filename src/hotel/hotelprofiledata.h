#pragma once

#include "core/lookupentry.h"

#include <QList>
#include <QString>

#include <optional>

namespace hotel_profile {

// The hotel itself as GET /api/hotel-info gives it: 31 keys, every value may be absent or null.
// The profile page shows and sends most of them; "type", "logo", "bank", "account_number",
// "contact_person" and "contact_number" are only read and written back.
struct Hotel {
    std::optional<qint64> id; // used in the update path
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> mobile;
    std::optional<QString> fax;
    Json map; // any value, kept as it came
    std::optional<QString> website;
    std::optional<QString> roadHouse;
    std::optional<QString> zipCode;
    std::optional<QString> divisionId; // the division's id as decimal text
    std::optional<QString> districtId;
    std::optional<QString> upozilaId;
    std::optional<QString> logo; // the logo's address
    std::optional<QString> floor;
    std::optional<QString> star;
    Json tradeLicense; // any value, kept as it came
    std::optional<QString> tinNumber;
    std::optional<QString> about;
    std::optional<QString> facebook;
    std::optional<QString> instagram;
    std::optional<QString> twitter;
    std::optional<QString> linkedin;
    std::optional<QString> room; // the total number of rooms
    std::optional<QString> minRate;
    std::optional<QString> maxRate;
    std::optional<QString> bank;
    std::optional<QString> accountNumber;
    std::optional<QString> contactPerson;
    std::optional<QString> contactNumber;

    static constexpr auto fields()
    {
        using R = Hotel;
        using record::field;
        return record::fields(field("id", &R::id), field("type", &R::type), field("name", &R::name),
            field("email", &R::email), field("phone", &R::phone), field("mobile", &R::mobile),
            field("fax", &R::fax), field("map", &R::map), field("website", &R::website),
            field("road_house", &R::roadHouse), field("zip_code", &R::zipCode),
            field("division_id", &R::divisionId), field("district_id", &R::districtId),
            field("upozila_id", &R::upozilaId), field("logo", &R::logo), field("floor", &R::floor),
            field("star", &R::star), field("trade_license", &R::tradeLicense),
            field("tin_number", &R::tinNumber), field("about", &R::about),
            field("facebook", &R::facebook), field("instagram", &R::instagram),
            field("twitter", &R::twitter), field("linkedin", &R::linkedin), field("room", &R::room),
            field("min_rate", &R::minRate), field("max_rate", &R::maxRate), field("bank", &R::bank),
            field("account_number", &R::accountNumber), field("contact_person", &R::contactPerson),
            field("contact_number", &R::contactNumber));
    }
    BRINMOOR_RECORD(Hotel)
};

// One division, district or upazila to choose from; the same record serves all three levels.
using District = lookupentry::Named;

// A photo the hotel already has.
struct HotelPhoto {
    std::optional<qint64> id;
    std::optional<QString> photo; // the image's address

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &HotelPhoto::id), record::field("photo", &HotelPhoto::photo));
    }
    BRINMOOR_RECORD(HotelPhoto)
};

// A video the hotel already has.
struct HotelVideo {
    std::optional<qint64> id;
    std::optional<QString> video; // the video's id at the public video service, not a link

    static constexpr auto fields()
    {
        return record::fields(
            record::field("id", &HotelVideo::id), record::field("video", &HotelVideo::video));
    }
    BRINMOOR_RECORD(HotelVideo)
};

// The whole reply of GET /api/hotel-info. All six keys are required; the lists keep the reply's
// order.
struct HotelProfiledata {
    Hotel hotel;
    QList<District> divisions;
    QList<District> districts;
    QList<District> upozilas;
    QList<HotelPhoto> hotelPhotos;
    QList<HotelVideo> hotelVideos;

    static constexpr auto fields()
    {
        using R = HotelProfiledata;
        using record::field;
        using Places = record::ListReply<District>;
        return record::fields(field("hotel", &R::hotel), field<Places>("divisions", &R::divisions),
            field<Places>("districts", &R::districts), field<Places>("upozilas", &R::upozilas),
            field("hotelPhotos", &R::hotelPhotos), field("hotelVideos", &R::hotelVideos));
    }
    BRINMOOR_RECORD(HotelProfiledata)
};

// The reply body of GET /api/hotel-info; no value (and a reason) when it is not such an object.
std::optional<HotelProfiledata> hotelProfiledataFromJson(
    const QByteArray &text, QString *error = nullptr);

} // namespace hotel_profile
