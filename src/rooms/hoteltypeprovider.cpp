/*
 * Builds the room type requests and hands them to crud::send with rules for reporting the outcome.
 * Only getallroomtype() passes a step that fills roomtypes_; creating, changing and deleting leave
 * the list as it was. A caller that wants to see its change must therefore load the list again.
 */
#include "rooms/hoteltypeprovider.h"

namespace {
const QString typesPath = QStringLiteral("/api/types");
}

void HoteltypeProvider::getallroomtype(crud::Completion done)
{
    crud::send(ServiceRequest::get(typesPath, HeaderSet::Token), this, crud::Rules {}, nullptr,
        crud::assignList(roomtypes_, &allroomtype::allroomtypeFromJson), std::move(done));
}

void HoteltypeProvider::newhoteltype(const QString &type, QWidget *context, crud::Completion done)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    const MultipartBody body {{{QStringLiteral("type"), type}}, {}};
    crud::send(ServiceRequest::post(typesPath, body, HeaderSet::Token), this, rules, context, {},
        std::move(done));
}

void HoteltypeProvider::updateroomtype(
    const QString &type, QWidget *context, const QString &id, crud::Completion done)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    // The update travels as a POST with a method override: type "Suite" and id "7" go to
    // /api/types/7 with "_method" set to "put".
    const MultipartBody body {{{QStringLiteral("type"), type}, crud::putMethod()}, {}};
    crud::send(ServiceRequest::post(typesPath + QLatin1Char('/') + id, body, HeaderSet::Token),
        this, rules, context, {}, std::move(done));
}

void HoteltypeProvider::deleteroomtype(qint64 id, crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.notify = crud::Notify::Never;
    // No assign step is given, so roomtypes_ still contains the deleted type until the next
    // successful load.
    crud::send(
        ServiceRequest::del(typesPath + QLatin1Char('/') + QString::number(id), HeaderSet::Token),
        this, rules, nullptr, {}, std::move(done));
}
