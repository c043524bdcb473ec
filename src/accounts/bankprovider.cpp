/*
 * Builds the requests for the two name lists and sends them through crud::send. Loads go through
 * fetch, whose apply step replaces one list; changes go through write, which hands over an empty
 * apply step and so leaves both lists as they were. A caller that wants to see its change
 * therefore has to load again after the write has completed.
 */
#include "accounts/bankprovider.h"

#include "core/console.h"

namespace {

const QString banksPath = QStringLiteral("/api/banks");
const QString mobileBanksPath = QStringLiteral("/api/mobile-banks");

ServiceRequest create(const QString &collection, const QString &name)
{
    return ServiceRequest::post(
        collection, MultipartBody {{{QStringLiteral("name"), name}}, {}}, HeaderSet::Token);
}

ServiceRequest rename(const QString &collection, qint64 id, const QString &name)
{
    return ServiceRequest::post(entryPath(collection, id),
        MultipartBody {{{QStringLiteral("name"), name}, crud::putMethod()}, {}}, HeaderSet::Token);
}

ServiceRequest remove(const QString &collection, qint64 id)
{
    return ServiceRequest::del(entryPath(collection, id), HeaderSet::Token);
}

} // namespace

void BankProvider::fetch(const QString &path, crud::Apply apply, crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.console = crud::Console::OnFailure;
    // An unreadable reply leaves the list as it was, so listeners have nothing new to draw; the
    // outcome still reaches `done`.
    rules.notifyWhenUnreadable = false;
    crud::send(ServiceRequest::get(path, HeaderSet::Token), this, rules, nullptr, std::move(apply),
        std::move(done));
}

void BankProvider::write(const ServiceRequest &request, crud::Console console, QWidget *page,
    crud::OutcomeCompletion done)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = console;
    rules.notifyWhenUnreadable = false;
    // The empty braces are the apply step: a reply to a write is reported on `page` but stored
    // nowhere.
    crud::send(request, this, rules, page, {}, std::move(done));
}

void BankProvider::getallbank(crud::OutcomeCompletion done)
{
    // assignList pairs the decoder with its target member, so this pairing decides that the reply
    // of banksPath lands in banks_.
    fetch(banksPath, crud::assignList(banks_, &allbank::allbankFromJson), std::move(done));
}

void BankProvider::newbankadd(const QString &name, QWidget *page, crud::OutcomeCompletion done)
{
    write(create(banksPath, name), crud::Console::Never, page, std::move(done));
}

void BankProvider::updatebank(
    const QString &name, QWidget *page, qint64 id, crud::OutcomeCompletion done)
{
    // Runs before the request goes out, so the name is on the console even when no reply arrives.
    console() << name;
    write(rename(banksPath, id, name), crud::Console::Never, page, std::move(done));
}

void BankProvider::deletebank(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    write(remove(banksPath, id), crud::Console::Never, page, std::move(done));
}

void BankProvider::gelallmobilebank(crud::OutcomeCompletion done)
{
    fetch(mobileBanksPath, crud::assignList(mobileBanks_, &mobilebank::allMobileBankFromJson),
        std::move(done));
}

void BankProvider::addmobilebank(const QString &name, QWidget *page, crud::OutcomeCompletion done)
{
    // The one write here that logs a refusal; the other five pass Never, which is why write takes
    // the console rule as an argument.
    write(create(mobileBanksPath, name), crud::Console::OnFailure, page, std::move(done));
}

void BankProvider::updatemobilebank(
    const QString &name, QWidget *page, qint64 id, crud::OutcomeCompletion done)
{
    write(rename(mobileBanksPath, id, name), crud::Console::Never, page, std::move(done));
}

void BankProvider::deletemobilebank(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    write(remove(mobileBanksPath, id), crud::Console::Never, page, std::move(done));
}
