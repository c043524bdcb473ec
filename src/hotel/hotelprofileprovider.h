#pragma once

#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "hotel/hotelprofiledata.h"
#include "ui/crud.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The texts of the profile form as they are sent, in the order of the request.
struct HotelProfileTexts {
    QString name;
    QString email;
    QString phone;
    QString mobile;
    QString fax;
    QString website;
    QString roadHouse;
    QString zipCode;
    QString divisionId;
    QString districtId;
    QString upozilaId;
    QString floor;
    QString star;
    QString tradeLicense;
    QString tinNumber;
    QString about;
    QString facebook;
    QString instagram;
    QString twitter;
    QString linkedin;
    QString room;
    QString minRate;
    QString maxRate;
};

// The hotel's profile: the reply of GET /api/hotel-info, the names of the hotel's division,
// district and upazila, the logo and photo files picked for the next update, and the update
// itself (one multipart request). Requests carry the bearer token.
class HotelProfileprovider : public ChangeNotifier {
    Q_OBJECT
public:
    HotelProfileprovider() = default;

    bool loading() const { return loading_; }
    bool updating() const { return updating_; }
    // The names of the entries whose id matches the hotel's "division_id", "district_id" and
    // "upozila_id" in the last profile loaded (the last of several such entries); nothing when
    // none matches.
    const std::optional<QString> &divisionName() const { return divisionName_; }
    const std::optional<QString> &districtName() const { return districtName_; }
    const std::optional<QString> &upazilaName() const { return upazilaName_; }
    // The picked logo file's path and name, and the picked photos' paths; nothing while none.
    const std::optional<QString> &pickedLogo() const { return pickedLogo_; }
    const std::optional<QString> &pickedLogoName() const { return pickedLogoName_; }
    const std::optional<QStringList> &pickedPhotos() const { return pickedPhotos_; }
    // The profile the newest load brought; nothing while it runs or after it failed, so that a
    // page never fills itself from a copy an earlier visit loaded (core/heldrecord.h).
    const hotel_profile::HotelProfiledata *profile() const { return profile_.held(); }

    // GET /api/hotel-info. The profile and names held before go at once; status 200 with a
    // readable profile keeps the profile and works the three names out from it. Clears the
    // loading flag and notifies in every case.
    void gethotelprofiledata(crud::Completion done = {});
    // POST /api/hotel-info/<hotelId>, multipart: the 25 text fields ("map" always "", "_method" =
    // "put" last), "video[i]" per id, then the file parts "logo" (when `logoPath` is not "") and
    // "photo[i]". Shows "message" (200) or "errors" on `context`. Any status 200 drops the picked
    // logo and photos, so that nothing is uploaded twice; a 200 whose "message" cannot be read
    // only shows no notification.
    void hotelprofileupdate(const HotelProfileTexts &texts, const QString &hotelId,
        const QString &logoPath, const std::optional<QStringList> &photos,
        const QStringList &videoIds, QWidget *context, crud::Completion done = {});
    // The open-file dialog for one file of any type: a choice becomes the picked logo and
    // notifies; a cancel changes nothing.
    void hotellogogallary(QWidget *parent = nullptr);
    // The open-file dialog for several files of any type: a choice replaces the picked photos and
    // notifies; a cancel changes nothing.
    void morephotos(QWidget *parent = nullptr);
    // Forgets the picked logo and photos (a profile page starts with none).
    void clearPicks();

private:
    void nameLocations();

    bool loading_ = false;
    bool updating_ = false;
    std::optional<QString> divisionName_;
    std::optional<QString> districtName_;
    std::optional<QString> upazilaName_;
    std::optional<QString> pickedLogo_;
    std::optional<QStringList> pickedPhotos_;
    std::optional<QString> pickedLogoName_;
    HeldRecord<hotel_profile::HotelProfiledata, std::monostate> profile_;
};
