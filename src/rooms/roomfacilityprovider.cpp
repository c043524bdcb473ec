#include "rooms/roomfacilityprovider.h"

#include <QPointer>

using customroomfacility::Customroomfacility;

namespace {

const QString facilitiesPath = QStringLiteral("/api/room-facilities");

QString facilityPath(qint64 id)
{
    return facilitiesPath + QLatin1Char('/') + QString::number(id);
}

// The create, update and delete show the service's own text and nothing else.
crud::Rules reportRules()
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.reportTextOnly = true;
    rules.console = crud::Console::Never;
    return rules;
}

} // namespace

void RoomFacilityprovider::getallroomfacility(crud::Completion done)
{
    crud::send(ServiceRequest::get(facilitiesPath, HeaderSet::Token), this, crud::Rules {}, nullptr,
        crud::assignList(list_, &allroomfacility::allrommfacilityFromJson), std::move(done));
}

void RoomFacilityprovider::roomandfacility(crud::Completion done)
{
    crud::Rules rules;
    rules.busy = &busy_;
    const NewestLoad::Ticket ticket = lookupLoad_.sent();
    crud::send(ServiceRequest::get(QStringLiteral("/api/room-facility-info"), HeaderSet::Token),
        this, rules, nullptr,
        crud::decoded(&gelroomandfacility::getroomandfacilityFromJson,
            lookupLoad_.onlyNewest(ticket,
                [this](gelroomandfacility::Getroomandfacility lookup) {
                    lookup_ = std::move(lookup);
                })),
        std::move(done));
}

void RoomFacilityprovider::geteditroomfacility(qint64 id, crud::Completion done)
{
    // The busy flag spans the room facility and then the lookup, so it is handled here rather
    // than by crud::send, which would clear it between the two.
    busy_ = true;
    // Only the answer to the room facility asked last is held, and nothing of an earlier visit
    // stands for it meanwhile: an update page whose own load fails has nothing to offer.
    const auto ticket = loaded_.ask(id);
    crud::Rules rules;
    rules.notify = crud::Notify::Never;
    QPointer<RoomFacilityprovider> self(this);
    crud::send(
        ServiceRequest::get(facilityPath(id), HeaderSet::Token), this, rules, nullptr,
        crud::decoded(&editroomfacility::editRoomFacilityFromJson, loaded_.keeper(ticket)),
        [self, done = std::move(done)](bool ok) {
            if (!self)
                return;
            if (ok) {
                // Not awaited by the holder: the lookup only updates the holder's state.
                self->roomandfacility(done);
            } else {
                self->busy_ = false;
            }
            self->notifyListeners();
            if (!ok && done)
                done(false);
        });
}

void RoomFacilityprovider::newroomfacility(QWidget *context,
    const QList<Customroomfacility> &choices, const QString &roomId, crud::Completion done)
{
    MultipartBody body;
    body.fields.append({QStringLiteral("room_id"), roomId});
    for (int k = 0; k < choices.size(); ++k) {
        body.fields.append({crud::arrayField(QStringLiteral("facility_id"), k),
            QString::number(choices.at(k).id)});
        body.fields.append({crud::arrayField(QStringLiteral("charge"), k), choices.at(k).charge});
    }
    crud::Rules rules = reportRules();
    rules.busy = &saveBusy_;
    crud::send(ServiceRequest::post(facilitiesPath, body, HeaderSet::Token), this, rules, context,
        {}, std::move(done));
}

void RoomFacilityprovider::updateroomfacility(const QString &charge, QWidget *context,
    const QString &facilityId, qint64 id, const QString &roomId, crud::Completion done)
{
    const MultipartBody body {{
                                  {QStringLiteral("room_id"), roomId},
                                  {QStringLiteral("facility_id"), facilityId},
                                  {QStringLiteral("charge"), charge},
                                  crud::putMethod(),
                              },
        {}};
    crud::Rules rules = reportRules();
    rules.busy = &saveBusy_;
    crud::send(ServiceRequest::post(facilityPath(id), body, HeaderSet::Token), this, rules, context,
        {}, std::move(done));
}

void RoomFacilityprovider::deleteroomfacility(qint64 id, QWidget *context, crud::Completion done)
{
    crud::Rules rules = reportRules();
    rules.notifyWhenUnreadable = false;
    rules.completeWhenUnreadable = false;
    rules.completeWhenUnsent = false;
    crud::send(ServiceRequest::del(facilityPath(id), HeaderSet::Token), this, rules, context, {},
        std::move(done));
}
