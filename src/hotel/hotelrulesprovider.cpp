/*
 * Loads the house rules into a held record and sends edited texts back for the record's id. Each
 * request has its own busy flag, so a page can tell loading from saving. The update does not touch
 * the held record; only another load replaces it.
 */
#include "hotel/hotelrulesprovider.h"

void HotelRulesProvider::gethotelrules(crud::Completion done)
{
    const auto ticket = rules_.ask();
    crud::Rules rules;
    rules.busy = &loading_;
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/rules"), HeaderSet::Token), this, rules, nullptr,
        [this, ticket](const QByteArray &body, QString *error) {
            std::optional<hotelrules::HotelRules> loaded
                = hotelrules::hotelRulesFromJson(body, error);
            if (!loaded)
                return false;
            // The result of keep() is not needed here, as nothing else is derived from the record.
            rules_.keep(ticket, std::move(*loaded));
            return true;
        },
        std::move(done));
}

void HotelRulesProvider::updatehotelrules(
    const HotelRuleTexts &texts, qint64 id, QWidget *context, crud::Completion done)
{
    MultipartBody body;
    body.fields = {
        {QStringLiteral("minimum_stay"), texts.minimumStay},
        {QStringLiteral("security"), texts.security},
        {QStringLiteral("on_site_staff"), texts.onSiteStaff},
        {QStringLiteral("house_keeping"), texts.houseKeeping},
        {QStringLiteral("house_keeping_frequency"), texts.houseKeepingFrequency},
        {QStringLiteral("front_desk"), texts.frontDesk},
        {QStringLiteral("extra_people"), texts.extraPeople},
        {QStringLiteral("security_deposite"), texts.securityDeposite},
        {QStringLiteral("cancellation"), texts.cancellation},
        crud::putMethod(),
    };
    crud::Rules rules;
    rules.busy = &updating_;
    // A refusal tells why: the service's "errors" is shown, not only written to the console.
    rules.report = crud::Report::MessageOrErrors;
    // The empty handler means that nothing is taken from the reply body into this provider; the
    // caller learns the outcome through `done`.
    crud::send(ServiceRequest::post(QStringLiteral("/api/rules/update/") + QString::number(id),
                   body, HeaderSet::Token),
        this, rules, context, {}, std::move(done));
}
