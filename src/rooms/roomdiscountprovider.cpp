/*
 * Sends the room-discount requests and holds what the loads bring. Each operation sets up
 * crud::Rules and passes them to crud::send with the request, a step for the reply where one is
 * needed, and the caller's completion. The loads share busy_, and the look-up and the single
 * record also take a ticket before sending, so a late reply to an older request cannot replace a
 * newer one. Create, update and delete change none of the held data, so a caller that wants to see
 * their effect must load again.
 */
#include "rooms/roomdiscountprovider.h"

#include "core/console.h"

namespace {

const QString discountsPath = QStringLiteral("/api/room-discounts");

QString discountPath(qint64 id)
{
    // For id 7 this gives "/api/room-discounts/7".
    return discountsPath + QLatin1Char('/') + QString::number(id);
}

// Create and update share this list, so both send the same four keys. The arguments are all
// strings with the discount's id first: swapping the two ids would still compile and send each
// under the other's key.
FieldList discountFields(const QString &discountId, const QString &roomId, const QString &startDate,
    const QString &endDate)
{
    return {
        {QStringLiteral("discount_id"), discountId},
        {QStringLiteral("room_id"), roomId},
        {QStringLiteral("start_date"), startDate},
        {QStringLiteral("end_date"), endDate},
    };
}

// A stored room discount as decoded, or why it could not be.
struct Kept {
    std::optional<editroomdiscount::EditRoomdiscount> discount;
    QString error;
};

} // namespace

void RoomdiscountProvider::getallroomdiscount(crud::Completion done)
{
    crud::Rules rules;
    // With the flag's address crud::send can set busy_ for the request and clear it at the end, so
    // it is not touched here.
    rules.busy = &busy_;
    crud::send(ServiceRequest::get(discountsPath, HeaderSet::Token), this, rules, nullptr,
        crud::assignList(roomdiscounts_, &allromdiscount::allroomdiscountFromJson),
        std::move(done));
}

void RoomdiscountProvider::getroomdiscount(crud::Completion done)
{
    crud::Rules rules;
    rules.busy = &busy_;
    // The ticket is taken before the request goes out, and from then on roomAndDiscountLoaded() is
    // false. If loads A and B are sent in that order and A's reply comes last, onlyNewest drops
    // A's lists and B's stay.
    const NewestLoad::Ticket ticket = lookupLoad_.sent();
    crud::send(ServiceRequest::get(QStringLiteral("/api/room-discount-info"), HeaderSet::Token),
        this, rules, nullptr,
        crud::decoded(&room_and_discount::rooomAndDiscountFromJson,
            lookupLoad_.onlyNewest(ticket,
                [this](room_and_discount::RooomAndDiscount lookup) {
                    roomAndDiscount_ = std::move(lookup);
                })),
        std::move(done));
}

void RoomdiscountProvider::geteditroomdiscount(qint64 id, crud::Completion done)
{
    // Only the answer to the room discount asked last is kept, and nothing of an earlier visit
    // stands for it meanwhile.
    const auto ticket = loaded_.ask(id);
    crud::Rules rules;
    rules.busy = &busy_;
    rules.console = crud::Console::Always;
    crud::send(
        ServiceRequest::get(discountPath(id), HeaderSet::Token), this, rules, nullptr,
        // The record is kept for whoever wants it; the load itself only shows the body, so a
        // body that does not decode does not fail it.
        crud::decoded(
            [](const QByteArray &body, QString *) {
                // The outer optional returned here has a value in every case; a failed decode
                // shows only in the inner one, with its reason in Kept::error instead of the
                // unnamed parameter.
                Kept kept;
                kept.discount = editroomdiscount::editRoomdiscountFromJson(body, &kept.error);
                return std::optional<Kept>(std::move(kept));
            },
            [this, id, ticket](Kept kept) {
                // Without keep(), roomDiscountFor() goes on giving null for this id, so callers
                // must test for null even after the load has completed.
                if (!kept.discount) {
                    console() << "room discount" << id << "not kept:" << kept.error;
                    return;
                }
                loaded_.keep(ticket, std::move(*kept.discount));
            }),
        std::move(done));
}

void RoomdiscountProvider::newroomdiscount(QWidget *context, const QString &discountId,
    const QString &roomId, const QString &startDate, const QString &endDate, crud::Completion done)
{
    // No busy flag is set in these rules, so a running create does not show in busy().
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.reportTextOnly = true;
    rules.console = crud::Console::Never;
    const MultipartBody body {discountFields(discountId, roomId, startDate, endDate), {}};
    crud::send(ServiceRequest::post(discountsPath, body, HeaderSet::Token), this, rules, context,
        {}, std::move(done));
}

void RoomdiscountProvider::updateroomdiscount(QWidget *context, qint64 id,
    const QString &discountId, const QString &roomId, const QString &startDate,
    const QString &endDate, crud::Completion done)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    MultipartBody body {discountFields(discountId, roomId, startDate, endDate), {}};
    // The added method field is what sets this body apart from a create's; the request itself is
    // also a POST, but to the record's own path.
    body.fields.append(crud::putMethod());
    // A refusal's "errors" is shown whatever JSON it holds; a success's "message" only when it
    // is a text (checked before anything is shown).
    const auto messageIsText = [](const QByteArray &reply, QString *error) {
        // A reply that is not JSON, is not an object or has no "message" leaves the pointer null;
        // a message such as 5 is found but fails the text test. The pointer leads into `doc`,
        // which must therefore outlive both tests.
        const std::optional<Json> doc = parseJson(reply);
        const Json *message = doc && doc->is_object() ? field(*doc, "message") : nullptr;
        if (message && message->is_string())
            return true;
        *error = QStringLiteral("the reply's message is not a text");
        return false;
    };
    crud::send(ServiceRequest::post(discountPath(id), body, HeaderSet::Token), this, rules, context,
        messageIsText, std::move(done));
}

// The deleted row stays in roomdiscounts_ until getallroomdiscount() replaces the list.
void RoomdiscountProvider::deleteroomdiscount(qint64 id, QWidget *context, crud::Completion done)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.reportTextOnly = true;
    rules.console = crud::Console::Never;
    crud::send(ServiceRequest::del(discountPath(id), HeaderSet::Token), this, rules, context, {},
        std::move(done));
}
