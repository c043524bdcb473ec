/*
 * Turns each operation on the gym charges into one request, passed to the shared load or change
 * helper. The two loads fill separate lists, charges_ and gyms_, through crud::assignList. The
 * three changes leave both lists alone, so a caller that wants fresh rows has to load again.
 */
#include "gym/gymchargeprovider.h"

#include "gym/gymrequests.h"

namespace {

const QString chargesPath = QStringLiteral("/api/gym-charges");

// Shared by create and update, so both send the same two fields in the same order.
MultipartBody chargeBody(const QString &gymId, const QString &charge)
{
    return MultipartBody {
        {{QStringLiteral("gym_id"), gymId}, {QStringLiteral("charge"), charge}}, {}};
}

} // namespace

void GymChargeProvider::getallgymcharge(crud::OutcomeCompletion done)
{
    gymrequests::load(this, chargesPath,
        crud::assignList(charges_, &gymcharge::allgymChargeFromJson), nullptr, std::move(done));
}

void GymChargeProvider::getallgym(crud::OutcomeCompletion done)
{
    gymrequests::load(this, gymrequests::gymsPath, crud::assignList(gyms_, &allgym::allgymFromJson),
        nullptr, std::move(done));
}

void GymChargeProvider::newgymcharge(
    const QString &gymId, const QString &charge, QWidget *page, crud::OutcomeCompletion done)
{
    gymrequests::change(this,
        ServiceRequest::post(chargesPath, chargeBody(gymId, charge), HeaderSet::Token), page,
        std::move(done));
}

void GymChargeProvider::updategymcharge(qint64 id, const QString &gymId, const QString &charge,
    QWidget *page, crud::OutcomeCompletion done)
{
    MultipartBody body = chargeBody(gymId, charge);
    // The update travels as a POST with this extra field last; for id 7 it goes to
    // /api/gym-charges/7.
    body.fields.append(crud::putMethod());
    gymrequests::change(this,
        ServiceRequest::post(gymrequests::entryPath(chargesPath, id), body, HeaderSet::Token), page,
        std::move(done));
}

void GymChargeProvider::deletegymcharge(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    gymrequests::change(this,
        ServiceRequest::del(gymrequests::entryPath(chargesPath, id), HeaderSet::Token), page,
        std::move(done));
}
