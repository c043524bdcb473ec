/*
 * Loads the two account lists and the two ledgers, and sends the creates, updates and deletes of
 * both ledgers. Each load gives crud::send an apply step that fills one member list, while the
 * writes share one helper with an empty apply step, so a page has to fetch again to see its
 * change. The account loads share the busy flag and the ledger loads leave it alone. The bank and
 * mobile-money operations build the same form and differ in the path, the name of the account
 * field and the console rule.
 */
#include "accounts/banktransitionprovider.h"

namespace {

const QString bankLedgerPath = QStringLiteral("/api/bank-transactions");
const QString mobileLedgerPath = QStringLiteral("/api/mobile-transactions");

// Serves both ledgers: only the name of the first field varies, "bank_id" or "mobile_bank_id". The
// texts are taken as given, and an empty note still gets its field.
MultipartBody entryForm(const QString &accountField, const QString &accountId, const QString &date,
    const QString &type, const QString &amount, const QString &note)
{
    return MultipartBody {{
                              {accountField, accountId},
                              {QStringLiteral("date"), date},
                              {QStringLiteral("type"), type},
                              {QStringLiteral("amount"), amount},
                              {QStringLiteral("note"), note},
                          },
        {}};
}

// Takes the form by value, so the extra field goes into this function's own copy. It is appended
// last: the five fields of entryForm become six, with `_method` at the end.
MultipartBody updateForm(MultipartBody form)
{
    form.fields.append(crud::putMethod());
    return form;
}

// Returns a fresh object on each call, so a caller that adds a busy pointer does not change the
// rules of the other loads.
crud::Rules fetchRules()
{
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    return rules;
}

} // namespace

void BanktransitionProvider::gelallbanktype(crud::Completion done)
{
    crud::Rules rules = fetchRules();
    // The flag is passed by address and is used until the reply has been handled, so it has to be
    // a member and not a local of this method.
    rules.busy = &isloading_;
    crud::send(ServiceRequest::get(QStringLiteral("/api/banks"), HeaderSet::Token), this, rules,
        nullptr, crud::assignList(banklist_, &allbank::allbankFromJson), std::move(done));
}

void BanktransitionProvider::getallmobilebanktype(crud::Completion done)
{
    crud::Rules rules = fetchRules();
    // The same flag as in gelallbanktype. When both loads are under way, isloading() turning false
    // tells that one of them has ended, not that both lists are in.
    rules.busy = &isloading_;
    crud::send(ServiceRequest::get(QStringLiteral("/api/mobile-banks"), HeaderSet::Token), this,
        rules, nullptr, crud::assignList(mobilebanklist_, &mobilebank::allMobileBankFromJson),
        std::move(done));
}

void BanktransitionProvider::getallbanktransition(crud::Completion done)
{
    // The rules go in without a busy pointer, so a ledger load under way does not show in
    // isloading().
    crud::send(ServiceRequest::get(bankLedgerPath, HeaderSet::Token), this, fetchRules(), nullptr,
        crud::assignList(banktransitionlist_, &banktransition::allbanktransitionFromJson),
        std::move(done));
}

void BanktransitionProvider::getallmobiletransition(crud::Completion done)
{
    crud::send(ServiceRequest::get(mobileLedgerPath, HeaderSet::Token), this, fetchRules(), nullptr,
        crud::assignList(mobiletransitionlist_, &mobiletransition::allMobiletransitionFromJson),
        std::move(done));
}

void BanktransitionProvider::write(
    const ServiceRequest &request, crud::Console console, QWidget *page, crud::Completion done)
{
    // No busy pointer is set here either, so isloading() says nothing about a write; a page that
    // must hold back a second press has to wait for `done`.
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = console;
    crud::send(request, this, rules, page, {}, std::move(done));
}

void BanktransitionProvider::newbanktransition(const QString &bankId, const QString &date,
    const QString &type, const QString &amount, const QString &note, QWidget *page,
    crud::Completion done)
{
    write(ServiceRequest::post(bankLedgerPath,
              entryForm(QStringLiteral("bank_id"), bankId, date, type, amount, note),
              HeaderSet::Token),
        crud::Console::Never, page, std::move(done));
}

void BanktransitionProvider::updatebanktransition(const QString &bankId, const QString &date,
    const QString &type, const QString &amount, const QString &note, QWidget *page, qint64 id,
    crud::Completion done)
{
    // For id 7 the request is a POST to /api/bank-transactions/7 with bank_id, date, type, amount,
    // note and then `_method`. All five values go along, so the caller passes the unchanged ones
    // too.
    write(ServiceRequest::post(entryPath(bankLedgerPath, id),
              updateForm(entryForm(QStringLiteral("bank_id"), bankId, date, type, amount, note)),
              HeaderSet::Token),
        crud::Console::Never, page, std::move(done));
}

void BanktransitionProvider::deletebanktransition(qint64 id, QWidget *page, crud::Completion done)
{
    write(ServiceRequest::del(entryPath(bankLedgerPath, id), HeaderSet::Token),
        crud::Console::Never, page, std::move(done));
}

void BanktransitionProvider::newmobilebanktransition(const QString &mobileBankId,
    const QString &date, const QString &type, const QString &amount, const QString &note,
    QWidget *page, crud::Completion done)
{
    // Differs from newbanktransition in more than path and field name: a refusal is logged here
    // and not there.
    write(ServiceRequest::post(mobileLedgerPath,
              entryForm(QStringLiteral("mobile_bank_id"), mobileBankId, date, type, amount, note),
              HeaderSet::Token),
        crud::Console::OnFailure, page, std::move(done));
}

void BanktransitionProvider::updatemobilebanktransition(const QString &mobileBankId,
    const QString &date, const QString &type, const QString &amount, const QString &note,
    QWidget *page, qint64 id, crud::Completion done)
{
    write(ServiceRequest::post(entryPath(mobileLedgerPath, id),
              updateForm(entryForm(
                  QStringLiteral("mobile_bank_id"), mobileBankId, date, type, amount, note)),
              HeaderSet::Token),
        crud::Console::OnFailure, page, std::move(done));
}

void BanktransitionProvider::deletemobilebanktransition(
    qint64 id, QWidget *page, crud::Completion done)
{
    // The six writes use three console rules: Never for the bank ledger, OnFailure for the mobile
    // create and update, and ReasonOnFailure for this delete. Merging the twins would have to keep
    // that difference.
    write(ServiceRequest::del(entryPath(mobileLedgerPath, id), HeaderSet::Token),
        crud::Console::ReasonOnFailure, page, std::move(done));
}
