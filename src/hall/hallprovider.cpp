/*
 * Sends the hall requests and keeps the loaded halls and categories for the pages to read.
 * Creating and updating share one body builder, so both send the same nine fields. The loads
 * replace a member list through assignList(), while the changes go through one helper whose
 * arguments choose the console output and whether listeners are notified.
 */
#include "hall/hallprovider.h"

#include "hall/hallrequests.h"

namespace {

const QString hallsPath = QStringLiteral("/api/halls");

// The keys are the names the server reads, and some differ from the members: categoryId goes out
// as "hall_category_id" and soundSystem as "sound_system".
MultipartBody hallBody(const HallTexts &hall)
{
    return MultipartBody {{{QStringLiteral("name"), hall.name},
                              {QStringLiteral("hall_category_id"), hall.categoryId},
                              {QStringLiteral("capacity"), hall.capacity},
                              {QStringLiteral("board"), hall.board},
                              {QStringLiteral("stage"), hall.stage},
                              {QStringLiteral("projector"), hall.projector},
                              {QStringLiteral("ac"), hall.ac}, {QStringLiteral("fan"), hall.fan},
                              {QStringLiteral("sound_system"), hall.soundSystem}},
        {}};
}

} // namespace

void HAllProvider::gelallhall(crud::OutcomeCompletion done)
{
    hallrequests::load(
        this, hallsPath, crud::assignList(halls_, &hall::hallFromJson), nullptr, std::move(done));
}

void HAllProvider::gelallhallcategory(crud::OutcomeCompletion done)
{
    // Of the two loads only this one passes busy_, so isBusy() says nothing about a running hall
    // load.
    hallrequests::load(this, hallrequests::categoriesPath,
        crud::assignList(categories_, &hallcategory::hallcategoryFromJson), &busy_,
        std::move(done));
}

void HAllProvider::newhall(QWidget *page, const HallTexts &hall, crud::OutcomeCompletion done)
{
    hallrequests::change(this, ServiceRequest::post(hallsPath, hallBody(hall), HeaderSet::Token),
        crud::Console::OnFailure, crud::Notify::Never, page, std::move(done));
}

void HAllProvider::updatehall(
    QWidget *page, qint64 id, const HallTexts &hall, crud::OutcomeCompletion done)
{
    MultipartBody body = hallBody(hall);
    // The update is a POST that the extra field marks as a put, appended as the tenth field after
    // the nine shared ones.
    body.fields.append(crud::putMethod());
    hallrequests::change(this,
        ServiceRequest::post(hallrequests::entryPath(hallsPath, id), body, HeaderSet::Token),
        crud::Console::ReasonOnFailure, crud::Notify::Always, page, std::move(done));
}

void HAllProvider::deletehall(qint64 id, QWidget *page, crud::OutcomeCompletion done)
{
    hallrequests::change(this,
        ServiceRequest::del(hallrequests::entryPath(hallsPath, id), HeaderSet::Token),
        crud::Console::OnFailure, crud::Notify::Always, page, std::move(done));
}
