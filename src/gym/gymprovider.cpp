/*
 * Sends the gym operations through the shared load and change helpers and keeps the loaded gyms in
 * gyms_. Create and update build their body from the same GymTexts; update adds one field and puts
 * the gym's id in the path. The changes do not touch gyms_, which only getallgym replaces.
 */
#include "gym/gymprovider.h"

#include "gym/gymrequests.h"

namespace {

// The texts go out unaltered, so an empty name or capacity is sent as an empty field.
MultipartBody gymBody(const GymTexts &gym)
{
    return MultipartBody {
        {{QStringLiteral("name"), gym.name}, {QStringLiteral("capacity"), gym.capacity},
            {QStringLiteral("type"), gym.type}, {QStringLiteral("trainer"), gym.trainer},
            {QStringLiteral("ac"), gym.ac}},
        {}};
}

} // namespace

void GymProvider::getallgym(crud::OutcomeCompletion done)
{
    gymrequests::load(this, gymrequests::gymsPath, crud::assignList(gyms_, &allgym::allgymFromJson),
        nullptr, std::move(done));
}

void GymProvider::newgym(const GymTexts &gym, QWidget *page, crud::OutcomeCompletion done)
{
    gymrequests::change(this,
        ServiceRequest::post(gymrequests::gymsPath, gymBody(gym), HeaderSet::Token), page,
        std::move(done));
}

void GymProvider::updategym(
    qint64 id, const GymTexts &gym, QWidget *page, crud::OutcomeCompletion done)
{
    MultipartBody body = gymBody(gym);
    // Appended to this call's own body, so it follows the five gym fields and a create never
    // carries it.
    body.fields.append(crud::putMethod());
    gymrequests::change(this,
        ServiceRequest::post(
            gymrequests::entryPath(gymrequests::gymsPath, id), body, HeaderSet::Token),
        page, std::move(done));
}

void GymProvider::deletegym(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    gymrequests::change(this,
        ServiceRequest::del(gymrequests::entryPath(gymrequests::gymsPath, id), HeaderSet::Token),
        page, std::move(done));
}
