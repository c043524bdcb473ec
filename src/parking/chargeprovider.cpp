/*
 * Sends the requests for rates and vehicle categories and keeps the two loaded lists. Each load
 * pairs a list member with its decoder through crud::assignList, while creation, update and
 * deletion share change(), which fixes how their results are reported. The changes leave both
 * lists as they are, so a caller that wants current rates has to call getallcharge() afterwards.
 */
#include "parking/chargeprovider.h"

#include "parking/parkingrequests.h"

namespace {

const QString chargesPath = QStringLiteral("/api/charges");

MultipartBody rateBody(const QString &category, const QString &type, const QString &charge)
{
    return MultipartBody {{{QStringLiteral("category"), category}, {QStringLiteral("type"), type},
                              {QStringLiteral("charge"), charge}},
        {}};
}

// `busy` may be null. The rate list passes null and the categories pass &loading_, so isLoading()
// says nothing about a running rate load.
crud::Rules loadRules(bool *busy)
{
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    rules.notify = crud::Notify::Always;
    rules.busy = busy;
    return rules;
}

} // namespace

void ChargeProvider::getallcharge(crud::OutcomeCompletion done)
{
    crud::send(ServiceRequest::get(chargesPath, HeaderSet::Token), this, loadRules(nullptr),
        nullptr, crud::assignList(chargelist_, &allcharge::allChargeFromJson), std::move(done));
}

void ChargeProvider::getallvehiclecategory(crud::OutcomeCompletion done)
{
    crud::send(ServiceRequest::get(QStringLiteral("/api/vehicle-categories"), HeaderSet::Token),
        this, loadRules(&loading_), nullptr,
        crud::assignList(vehiclecategories_, &allvehiclecategory::allveichecategoryFromJson),
        std::move(done));
}

// Single route for the three changes, so they report alike. Unlike the loads, they write nothing
// to the console.
void ChargeProvider::change(
    QWidget *page, const ServiceRequest &request, crud::OutcomeCompletion done)
{
    parkingrequests::change(
        this, request, crud::Console::Never, crud::Notify::Always, page, std::move(done));
}

void ChargeProvider::newcharge(const QString &category, const QString &type,
    const QString &charge, QWidget *page, crud::OutcomeCompletion done)
{
    change(page,
        ServiceRequest::post(chargesPath, rateBody(category, type, charge), HeaderSet::Token),
        std::move(done));
}

void ChargeProvider::updatecharge(const QString &category, const QString &type,
    const QString &charge, QWidget *page, const QString &id, crud::OutcomeCompletion done)
{
    MultipartBody body = rateBody(category, type, charge);
    // The extra field asks the server to treat this POST as a PUT. It is added here and not in
    // rateBody(), because creation uses the same three fields and must remain a plain POST.
    body.fields.append(crud::putMethod());
    change(page,
        ServiceRequest::post(chargesPath + QLatin1Char('/') + id, body, HeaderSet::Token),
        std::move(done));
}

void ChargeProvider::deletecharge(const QString &id, QWidget *page, crud::OutcomeCompletion done)
{
    change(page, ServiceRequest::del(chargesPath + QLatin1Char('/') + id, HeaderSet::Token),
        std::move(done));
}
