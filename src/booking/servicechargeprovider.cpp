#include "booking/servicechargeprovider.h"

#include "core/console.h"
#include "core/handover.h"
#include "core/textform.h"
#include "ui/crud.h"
#include "ui/notifications.h"

namespace {

const QString chargePath = QStringLiteral("/api/service-charge-store");

} // namespace

ServiceChargeProvider::ServiceChargeProvider() = default;

void ServiceChargeProvider::getservicechargetype(crud::Completion done)
{
    crud::send(
        ServiceRequest::get(QStringLiteral("/api/charge-applicable-service"), HeaderSet::TokenJson),
        this, crud::Rules {}, nullptr,
        crud::assignList(services_, &servicechargetype::servicesChargetypeFromJson),
        [this, next = paymentLists_.thenBothLists(this, std::move(done))](bool ok) {
            servicesLoaded_ = ok;
            next(ok);
        });
}

void ServiceChargeProvider::getallbanktype(crud::Completion done)
{
    paymentLists_.getallbanktype(this, crud::Rules {}, crud::okOnSuccess(std::move(done)));
}

void ServiceChargeProvider::servicechargestore(const Charge &c, QWidget *page)
{
    Json body = Json::object();
    body["room_number"] = jsonOf(c.roomNumber);
    body["service_id"] = jsonOf(c.serviceId);
    body["charge"] = jsonOf(c.charge);
    body["paid"] = jsonOf(c.paid);
    body["payment_method"] = jsonOf(c.paymentMethod);
    body["mfs_payment_type"] = jsonOf(c.mfsPaymentType);
    body["bank"] = jsonOf(c.bank);

    busy_ = true;
    ServiceClient::instance().send(ServiceRequest::post(chargePath, body, HeaderSet::TokenJson),
        this,
        [this,
            notice = crud::OutcomeNotice(page, {}, true,
                crud::recordByParts({{QStringLiteral("room"), c.roomNumber},
                    {QStringLiteral("amount"), c.charge}}))](const ServiceReply &reply) {
            // In line with the holder's other replies (core/handover.h).
            handover::run(this, [this, notice, reply] { handleChargeReply(reply, notice); });
        });
}

void ServiceChargeProvider::handleChargeReply(
    const ServiceReply &reply, const crud::OutcomeNotice &notice)
{
    std::optional<QString> shown;
    if (reply.networkError) {
        console() << "POST" << chargePath << "failed:" << reply.errorString;
        shown = crud::wordlessOutcomeText(reply);
    } else {
        console() << consoleBody(reply.body);
        // Whatever the status: its "message" when that is a text with words, else its "errors".
        const std::optional<Json> doc = reply.json();
        if (doc && doc->is_object()) {
            const Json *message = field(*doc, "message");
            if (message && message->is_string())
                shown = crud::wordsOf(*doc, "message");
            if (!shown)
                shown = crud::wordsOf(*doc, "errors");
        }
        // A success that says nothing readable leaves whether it was stored unknown; a refusal
        // that says nothing readable is told by its status, and is never silent.
        if (!shown)
            shown = crud::wordlessOutcomeText(reply);
    }
    busy_ = false;
    // Told on the page, or named once the page is gone.
    if (shown)
        notice.tell(*shown);
    notifyListeners();
}
