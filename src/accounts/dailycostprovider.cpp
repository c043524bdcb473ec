/*
 * Loads the daily costs of one department at a time, loads the two payment lists one after the
 * other, and posts new costs. A cost load takes a ticket before it is sent, and its reply may
 * replace costs_ and costsCode_ only while that ticket is the newest; the two change together, so
 * costsFor can tell whose costs are held. The payment loads run as a chain under one busy flag.
 * Posting a cost changes none of this state, so a page has to load again to show it.
 */
#include "accounts/dailycostprovider.h"

#include "core/console.h"

namespace {

const QString costsPath = QStringLiteral("/api/costs");

} // namespace

QList<alldailycost::AllDailyCost> DailyCostProvider::costsFor(const QString &code) const
{
    // Before the first successful load costsCode_ holds no value, which is unequal to any code,
    // the empty text included. While the costs of "2" are held, asking for "1" gives an empty
    // list.
    if (costsCode_ != code)
        return {};
    return costs_;
}

void DailyCostProvider::getalldailycost(const QString &code, crud::Completion done)
{
    // Taken before sending, so tickets follow the order of asking and not of the replies. If "1"
    // is asked, then "2", and the reply for "1" arrives last, its ticket is no longer the newest
    // and the costs of "2" stay.
    const auto ticket = costTickets_.take(QStringLiteral("costs"), code);
    ServiceRequest request = ServiceRequest::get(costsPath, HeaderSet::Token);
    request.query = QStringLiteral("type=") + code;
    crud::Rules rules;
    rules.console = crud::Console::Always;
    crud::send(
        request, this, rules, nullptr,
        [this, ticket, code](const QByteArray &body, QString *error) {
            std::optional<QList<alldailycost::AllDailyCost>> costs
                = alldailycost::allDailyCostFromJson(body, error);
            // Decoding comes before the ticket check, so a reply that does not decode counts as
            // failed even when it is outdated; the list and its code stay as they were.
            if (!costs)
                return false;
            // Another department's page has asked since: its own reply decides the list.
            if (!costTickets_.isNewest(ticket)) {
                console() << "costs of type" << code << "dropped: type"
                          << costTickets_.newestAsked(ticket.key()).value_or(QString())
                          << "was asked since";
                // The reply itself was readable, so the load still completes as a success although
                // nothing was stored. Completion therefore does not prove that costsFor(code) has
                // entries.
                return true;
            }
            costs_ = std::move(*costs);
            costsCode_ = code;
            return true;
        },
        std::move(done));
}

void DailyCostProvider::getallbanktype(crud::OutcomeCompletion done)
{
    busy_ = true;
    // The function passed in is the sender for each list in the chain; `done` is captured by copy
    // and not moved on, because both loads need it.
    paymentLists_.getallbanktype([this, done](const QString &path, crud::Apply apply,
                                     PaymentLists::Then then) {
        crud::Rules rules;
        rules.console = crud::Console::OnFailure;
        // Notified below, once the busy flag says what follows.
        rules.notify = crud::Notify::Never;
        crud::send(ServiceRequest::get(path, HeaderSet::Token), this, rules, nullptr,
            std::move(apply), crud::OutcomeCompletion([this, then, done](crud::Outcome outcome) {
                // A bank reply that succeeds comes with a `then`, so the mobile-money load starts
                // and `done` waits. A failed bank reply ends the chain at once, and so does the
                // last reply, which has nothing to follow it.
                const bool goesOn = outcome == crud::Outcome::Success && then;
                if (goesOn)
                    then(); // the busy flag stays on until the next reply
                else
                    busy_ = false;
                // Comes after the flag has been settled, so listeners read its new value, and
                // before `done`, so they are up to date when the form goes on. It also runs
                // between the two loads.
                notifyListeners();
                if (!goesOn && done)
                    done(outcome);
            }));
    });
}

void DailyCostProvider::newdailycost(const QString &code, const QString &date,
    const QString &cause, const QString &amount, QWidget *page, const QString &paymentMethod,
    const std::optional<QString> &bankId, const std::optional<QString> &mobileBankId,
    crud::Completion done)
{
    // The form holds seven fields whichever payment method is chosen. With bankId "3" and no
    // mobileBankId, "bank" is "3" and "mfs_payment_type" is empty.
    const MultipartBody form {{
                                  {QStringLiteral("type"), code},
                                  {QStringLiteral("date"), date},
                                  {QStringLiteral("cause"), cause},
                                  {QStringLiteral("amount"), amount},
                                  {QStringLiteral("payment_method"), paymentMethod},
                                  {QStringLiteral("bank"), bankId.value_or(QString())},
                                  {QStringLiteral("mfs_payment_type"),
                                      mobileBankId.value_or(QString())},
                              },
        {}};
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = crud::Console::Never;
    crud::send(ServiceRequest::post(costsPath, form, HeaderSet::Token), this, rules, page, {},
        std::move(done));
}
