#pragma once

#include "accounts/records/paymentlists.h"
#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "core/newestload.h"
#include "parking/allparking.h"
#include "parking/allparkingchargetype.h"
#include "parking/editparking.h"
#include "parking/parkinginfo.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The six texts of a new parking, in the order of the request's fields.
struct NewParkingTexts {
    QString categoryId;
    QString chargeId;
    QString vehicle;
    QString registrationNumber;
    QString roomId; // "" without a room
    QString remark;
};

// The texts of a parking update; what is nothing travels as "".
struct ParkingUpdateTexts {
    QString categoryId;
    QString chargeId;
    QString vehicle;
    QString registrationNumber;
    QString roomId;
    QString remark;
    QString outTime;
    QString charge;
    QString paymentMethod;
    std::optional<QString> bank;
    std::optional<QString> mfsPaymentType;
    std::optional<QString> paid;
    std::optional<QString> status;
};

// The car park's records (/api/parkings) and what the two parking forms look up.
//
// The forms' look-ups come in a chain, each step sent only once the one before was answered
// 200: the look-up record (/api/parking-info), the charge types (/api/parking-charge-type,
// always of category 3), the banks, the mobile-money accounts. The busy flag is set from the first
// step (or from the single record, which starts the chain) until the chain ends: by the last
// step's success, or by any step that fails, gets no reply or cannot be decoded. Each step stores
// its list, starts the next and then notifies, so listeners see the flag set until the end; a
// failed step leaves its list and the later ones as they were.
//
// The changes show the reply's "message" (200) or "errors" in a floating notification on `page`
// and notify; a reply that is not JSON shows nothing and notifies nobody. Nothing reloads the list.
class ParkingProvider : public ChangeNotifier {
    Q_OBJECT
public:
    ParkingProvider() = default;

    // The single record the newest geteditparking brought when it was asked for parking `id`;
    // null otherwise, also while it runs and after it failed (core/heldrecord.h).
    const editparking::EditParking *parkingFor(const QString &id) const
    {
        return editParking_.recordFor(id);
    }
    const std::optional<parkinginfo::Parkinginfo> &parkingInfo() const { return info_; }
    const QList<allparkingchargetype::Parkingallchargetype> &chargeTypes() const
    {
        return chargeTypes_;
    }
    const QList<mobilebank::AllMobileBank> &mobileBanks() const
    {
        return paymentLists_.mobileBanks();
    }
    const QList<allbank::Allbank> &banks() const { return paymentLists_.banks(); }
    // Whether the newest load of the look-up record, the charge types, and the banks and
    // mobile-money accounts has brought them (false from the moment it is sent, core/newestload.h):
    // a form whose own load of them failed says so, also when the lists an earlier visit loaded
    // are still held.
    bool parkingInfoLoaded() const { return infoLoad_.loaded(); }
    bool chargeTypesLoaded() const { return chargeTypesLoad_.loaded(); }
    bool paymentListsLoaded() const { return paymentLists_.loaded(); }
    bool isBusy() const { return busy_; }
    const QList<allparking::Allparking> &parkings() const { return parkings_; }

    // Starts the look-up chain; `done` runs once it has ended, with Success only when every step
    // succeeded (else the outcome of the step that ended it).
    void getparkinginfo(crud::OutcomeCompletion done = {});
    void getparkingchargetype(crud::OutcomeCompletion done = {});
    void getallbanktype(crud::OutcomeCompletion done = {});
    // GET /api/parkings/<id>, then on success the look-up chain; `done` when that has ended.
    void geteditparking(const QString &id, crud::OutcomeCompletion done = {});
    // GET /api/parkings: 200 replaces the list, another status goes to the debug console. Leaves
    // the busy flag alone.
    void getallparking(crud::OutcomeCompletion done = {});

    // POST /api/parkings, multipart "category_id", "charge_id", "vehicle",
    // "registration_number", "room_id", "remark".
    void newparking(QWidget *page, const NewParkingTexts &texts, crud::OutcomeCompletion done = {});
    // POST /api/parkings/<id>, multipart "category_id", "charge_id", "vehicle",
    // "registration_number", "room_id", "remark", "out_time", "charge", "payment_method", "bank",
    // "MFS" (always ""), "mfs_payment_type", "paid", "status", "_method" = "put".
    void updateparking(QWidget *page, const QString &id, const ParkingUpdateTexts &texts,
        crud::OutcomeCompletion done = {});
    // DELETE /api/parkings/<id>.
    void deleteparking(const QString &id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    // One step of the chain: `next` (may be empty: the last step) starts on success.
    void step(const QString &path, const QString &query, crud::Console console, crud::Apply apply,
        std::function<void(crud::OutcomeCompletion)> next, crud::OutcomeCompletion done);
    void change(QWidget *page, const ServiceRequest &request, crud::OutcomeCompletion done);

    HeldRecord<editparking::EditParking, QString> editParking_;
    std::optional<parkinginfo::Parkinginfo> info_;
    NewestLoad infoLoad_;
    QList<allparkingchargetype::Parkingallchargetype> chargeTypes_;
    NewestLoad chargeTypesLoad_;
    PaymentLists paymentLists_;
    bool busy_ = false;
    QList<allparking::Allparking> parkings_;
};
