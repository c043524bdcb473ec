/*
 * Holds the lists of services and service types and sends the requests that read or change them. A
 * read assigns its decoded list to the member that the pages look at through the accessors. Create
 * and update share one body builder, and a change does not touch the lists here, so a caller that
 * wants fresh rows asks for them.
 */
#include "hotel/servicesprovider.h"

namespace {

const QString servicesPath = QStringLiteral("/api/services");

// For id 7 this gives "/api/services/7".
QString servicePath(qint64 id)
{
    return servicesPath + QLatin1Char('/') + QString::number(id);
}

} // namespace

Json Servicesprovider::serviceBody(
    const std::optional<QString> &amount, int charge, const std::optional<QString> &typeId)
{
    Json body = Json::object();
    body["service_id"] = jsonOf(typeId);
    body["charge"] = charge;
    // An amount typed before the charge was switched off is dropped: charge 0 with "50" sends 0,
    // charge 1 with "50" sends the text. A missing amount with charge 1 goes out as an empty text.
    if (charge == 0)
        body["charge_amount"] = 0;
    else
        body["charge_amount"] = toJsonText(amount.value_or(QString()));
    return body;
}

void Servicesprovider::getallservicestype(crud::Completion done)
{
    // The catalogue is public: the sign-up wizard reads it before anyone has signed in.
    crud::send(ServiceRequest::get(QStringLiteral("/api/service"), HeaderSet::Json), this, {},
        nullptr, crud::assignList(types_, &hotelservices::allservicestypeFromJson),
        std::move(done));
}

void Servicesprovider::getallservicedat(crud::Completion done)
{
    crud::send(ServiceRequest::get(servicesPath, HeaderSet::TokenJson), this, {}, nullptr,
        crud::assignList(services_, &allservicedata::allservicesdataFromJson), std::move(done));
}

void Servicesprovider::newservices(const std::optional<QString> &amount, int charge,
    const std::optional<QString> &serviceTypeId, QWidget *context, crud::Completion done)
{
    crud::Rules rules;
    // The flag is passed by address, so busy() can follow the request while it runs. An update
    // passes none and leaves busy() alone.
    rules.busy = &busy_;
    rules.console = crud::Console::Always;
    rules.report = crud::Report::ErrorsOnly;
    crud::send(ServiceRequest::post(
                   servicesPath, serviceBody(amount, charge, serviceTypeId), HeaderSet::TokenJson),
        this, rules, context, {}, std::move(done));
}

void Servicesprovider::servicesupdate(const std::optional<QString> &amount, int charge, qint64 id,
    const std::optional<QString> &serviceTypeId, const crud::OwnWords &words, crud::Completion done)
{
    Json body = serviceBody(amount, charge, serviceTypeId);
    // The request itself is a POST; this extra key is what sets the update's body apart from a
    // create's.
    body["_method"] = "put";
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.ownWords = words;
    crud::send(ServiceRequest::post(servicePath(id), body, HeaderSet::TokenJson), this, rules,
        nullptr, {}, std::move(done));
}

void Servicesprovider::servicedelete(qint64 id, QWidget *context, crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.report = crud::Report::ErrorsOnly;
    rules.completeWhenUnsent = false;
    crud::send(ServiceRequest::del(servicePath(id), HeaderSet::TokenJson), this, rules, context, {},
        std::move(done));
}
