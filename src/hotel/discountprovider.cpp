/*
 * Loads the discounts and the hotel's discount periods, and sends the create, update and delete of
 * a period. The methods differ mostly in the rules they hand to crud::send: which flag is up, what
 * is shown on the context widget, and whether an unreadable or unanswered request still notifies
 * or completes. The writes leave periods_ as it is, so their effect appears only after
 * getallhoteldiscount has run again.
 */
#include "hotel/discountprovider.h"

#include "core/console.h"
#include "hotel/edithoteldiscount.h"

namespace {

const QString periodsPath = QStringLiteral("/api/hotel-discounts");

QString periodPath(qint64 id)
{
    return periodsPath + QLatin1Char('/') + QString::number(id);
}

// The discount id comes first in the arguments but last in the form. All three are QStrings, so
// the compiler does not notice a swapped pair.
FieldList periodFields(const QString &discountId, const QString &startDate, const QString &endDate)
{
    return {
        {QStringLiteral("start_date"), startDate},
        {QStringLiteral("end_date"), endDate},
        {QStringLiteral("discount_id"), discountId},
    };
}

} // namespace

void Discountprovider::getalldiscount(crud::Completion done)
{
    crud::Rules rules;
    rules.busy = &loading_;
    // Taking the ticket marks the discounts as not loaded, so it comes before the send. With loads
    // A and then B under way, only B's reply reaches discounts_, even if A's arrives last.
    const NewestLoad::Ticket ticket = discountsLoad_.sent();
    crud::send(ServiceRequest::get(QStringLiteral("/api/discounts"), HeaderSet::AcceptOnly), this,
        rules, nullptr,
        crud::decoded(&alldiscount::alldiscountFromJson,
            discountsLoad_.onlyNewest(ticket,
                [this](QList<alldiscount::Alldiscount> list) { discounts_ = std::move(list); })),
        std::move(done));
}

void Discountprovider::getallhoteldiscount(crud::Completion done)
{
    // The shared loading flag belongs to the discounts and the one period: a list load ending
    // must not show a form whose discounts are still on their way.
    crud::Rules rules;
    rules.notifyWhenUnreadable = false;
    // No ticket is used here, unlike for the discounts: each readable reply with status 200
    // replaces periods_.
    crud::send(ServiceRequest::get(periodsPath, HeaderSet::Token), this, rules, nullptr,
        crud::assignList(periods_, &allhoteldiscount::allhoteldiscountFromJson), std::move(done));
}

void Discountprovider::getedithoteldiscount(qint64 id, crud::Completion done)
{
    crud::Rules rules;
    rules.busy = &loading_;
    // Only the answer to the period asked last is kept, and nothing of an earlier one stands
    // for it meanwhile.
    const auto ticket = period_.ask(id);
    crud::send(
        ServiceRequest::get(periodPath(id), HeaderSet::Token), this, rules, nullptr,
        [this, id, ticket](const QByteArray &body, QString *) {
            // A record that does not decode is said on the console and fails nothing.
            QString error;
            std::optional<edithoteldiscount::Edithoteldiscount> period
                = edithoteldiscount::edithoteldiscountFromJson(body, &error);
            if (!period)
                console() << "discount period" << id << "not read:" << error;
            else
                period_.keep(ticket, std::move(*period));
            // True even when the record did not decode, so done reports success while
            // periodFor(id) stays null; callers have to test that pointer.
            return true;
        },
        std::move(done));
}

void Discountprovider::newhoteldiscount(const QString &discountId, const QString &startDate,
    const QString &endDate, QWidget *context, crud::Completion done)
{
    crud::Rules rules;
    // A create has its own flag, so loading() does not change while it runs.
    rules.busy = &busy_;
    rules.console = crud::Console::Always;
    rules.report = crud::Report::MessageOrErrors;
    crud::send(
        ServiceRequest::post(periodsPath,
            MultipartBody {periodFields(discountId, startDate, endDate), {}}, HeaderSet::Token),
        this, rules, context, {}, std::move(done));
}

void Discountprovider::hoteldiscountupdate(const QString &discountId, const QString &startDate,
    const QString &endDate, QWidget *context, qint64 id, crud::Completion done)
{
    MultipartBody body {periodFields(discountId, startDate, endDate), {}};
    // Added here and not in periodFields, since the create shares those fields and has to stay a
    // plain POST.
    body.fields.append(crud::putMethod());
    // No busy flag is set, so neither loading() nor busy() shows an update under way; done reports
    // its end.
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.report = crud::Report::MessageOrErrors;
    rules.notifyWhenUnreadable = false;
    crud::send(ServiceRequest::post(periodPath(id), body, HeaderSet::Token), this, rules, context,
        {}, std::move(done));
}

void Discountprovider::deletediscount(QWidget *context, qint64 id, crud::Completion done)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    // Without a reply done is not called, so a caller cannot count on it for clean-up.
    rules.completeWhenUnsent = false;
    crud::send(ServiceRequest::del(periodPath(id), HeaderSet::Token), this, rules, context, {},
        std::move(done));
}
