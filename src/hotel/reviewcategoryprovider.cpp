/*
 * Sends the requests for the hotel and room review categories and for the guests' reviews, and
 * stores the four fetched lists. Each public method picks a path and a set of crud::Rules, then
 * hands the request to crud::send, directly or through a helper, together with the caller's
 * completion. Only the fetches pass a handler that fills a list; after a create, update, status
 * change or delete the caller has to fetch again to see the result.
 */
#include "hotel/reviewcategoryprovider.h"

namespace {

const QString hotelCategoriesPath = QStringLiteral("/api/hotel-review-categories");
const QString roomCategoriesPath = QStringLiteral("/api/room-review-categories");
const QString hotelReviewsPath = QStringLiteral("/api/reviews");
const QString roomReviewsPath = QStringLiteral("/api/room-reviews");

// The floating "message" or "errors" of the creates, updates, status changes and deletes.
crud::Rules reportRules(crud::Console console)
{
    crud::Rules rules;
    rules.report = crud::Report::MessageOrErrors;
    rules.console = console;
    return rules;
}

// The status change is sent as a GET, yet it changes the review: its failures are told as a
// save's.
crud::Rules statusRules(crud::Console console)
{
    crud::Rules rules = reportRules(console);
    rules.purpose = crud::Purpose::Change;
    return rules;
}

// The id sits between two fixed parts of the path: for the hotel reviews, id 7 and status "1" give
// /api/reviews/id/7/status/1.
QString statusPath(const QString &reviews, qint64 id, const QString &status)
{
    return entryPath(reviews + QStringLiteral("/id"), id) + QStringLiteral("/status/") + status;
}

// Creates and updates both go out as a multipart POST. The path and the added "_method" field tell
// them apart, so an update needs the entry's path as well as the flag set to true.
void sendCategory(ChangeNotifier *holder, const QString &path, const QString &name, bool update,
    QWidget *page, crud::Rules rules, crud::Completion done)
{
    MultipartBody body {{{QStringLiteral("name"), name}}, {}};
    if (update)
        body.fields.append(crud::putMethod());
    crud::send(ServiceRequest::post(path, body), holder, rules, page, {}, std::move(done));
}

// Takes no page, since nothing is shown. With the holder silent too, the completion is the
// caller's only signal that the delete has ended and the list can be fetched again.
void deleteCategory(ChangeNotifier *holder, const QString &path, crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    rules.notify = crud::Notify::Never;
    crud::send(ServiceRequest::del(path), holder, rules, nullptr, {}, std::move(done));
}

} // namespace

void ReviewCategoryProvider::getallhotelreviewcategory(crud::Completion done)
{
    // The handler is bound to the member list itself, so the provider must still exist when the
    // reply is handled. The default rules set no busy flag, so busy() stays unchanged during a
    // fetch.
    crud::send(ServiceRequest::get(hotelCategoriesPath), this, crud::Rules {}, nullptr,
        crud::assignList(hotelCategories_, &allhotelreviewcategory::allhotelreviewcategoryFromJson),
        std::move(done));
}

void ReviewCategoryProvider::newhotelreviewcategory(
    const QString &name, QWidget *page, crud::Completion done)
{
    crud::Rules rules = reportRules(crud::Console::OnFailure);
    // Of all the operations here only this one drives busy_, which the hotel kind's new page
    // follows for its spinner. Without it that page would not see the create as running.
    rules.busy = &busy_;
    sendCategory(this, hotelCategoriesPath, name, false, page, rules, std::move(done));
}

void ReviewCategoryProvider::updatehotelreviewcategory(
    const QString &name, QWidget *page, qint64 id, crud::Completion done)
{
    sendCategory(this, entryPath(hotelCategoriesPath, id), name, true, page,
        reportRules(crud::Console::Never), std::move(done));
}

void ReviewCategoryProvider::deletehotelreviewcategory(qint64 id, crud::Completion done)
{
    deleteCategory(this, entryPath(hotelCategoriesPath, id), std::move(done));
}

void ReviewCategoryProvider::getallroomreviewcategory(crud::Completion done)
{
    crud::send(ServiceRequest::get(roomCategoriesPath), this, crud::Rules {}, nullptr,
        crud::assignList(roomCategories_, &allroomreviewcategory::allroomreviewcategoryFromJson),
        std::move(done));
}

// Unlike the hotel create, this leaves busy_ alone; the room page learns of the end through done.
void ReviewCategoryProvider::newroomreviewcategory(
    const QString &name, QWidget *page, crud::Completion done)
{
    sendCategory(this, roomCategoriesPath, name, false, page, reportRules(crud::Console::OnFailure),
        std::move(done));
}

// Logs the body on failure, where the hotel update logs nothing; the two are otherwise alike apart
// from the path.
void ReviewCategoryProvider::updateroomreviewcategory(
    const QString &name, QWidget *page, qint64 id, crud::Completion done)
{
    sendCategory(this, entryPath(roomCategoriesPath, id), name, true, page,
        reportRules(crud::Console::OnFailure), std::move(done));
}

void ReviewCategoryProvider::deleteroomreviewcategory(qint64 id, crud::Completion done)
{
    deleteCategory(this, entryPath(roomCategoriesPath, id), std::move(done));
}

void ReviewCategoryProvider::gethotelallreviewshow(crud::Completion done)
{
    crud::Rules rules;
    rules.console = crud::Console::Always;
    crud::send(ServiceRequest::get(hotelReviewsPath), this, rules, nullptr,
        crud::assignList(hotelReviews_, &hotelreviewshow::hotelreviewshowFromJson),
        std::move(done));
}

void ReviewCategoryProvider::getroomreviewshow(crud::Completion done)
{
    ServiceRequest request = ServiceRequest::get(roomReviewsPath);
    // The body is set on the finished request because get() is given the path alone. It has no
    // fields or files.
    request.body = MultipartBody {};
    crud::send(request, this, crud::Rules {}, nullptr,
        crud::assignList(roomReviews_, &roomreviewshow::roomreviewshowFromJson), std::move(done));
}

// The list is not touched, so the stored review keeps its old status until gethotelallreviewshow()
// succeeds again.
void ReviewCategoryProvider::hotelreviewstatuschange(
    const QString &status, qint64 id, QWidget *page, crud::Completion done)
{
    crud::send(ServiceRequest::get(statusPath(hotelReviewsPath, id, status)), this,
        statusRules(crud::Console::Always), page, {}, std::move(done));
}

void ReviewCategoryProvider::roomreviewstatuschangte(
    const QString &status, qint64 id, QWidget *page, crud::Completion done)
{
    crud::send(ServiceRequest::get(statusPath(roomReviewsPath, id, status)), this,
        statusRules(crud::Console::Never), page, {}, std::move(done));
}

// Unlike a category delete, this reports the reply on the page and lets the holder notify.
// Listeners still find the deleted review in the list at that moment, so a notification alone does
// not mean that the list is fresh.
void ReviewCategoryProvider::detelehotelreviewshow(qint64 id, QWidget *page, crud::Completion done)
{
    crud::send(ServiceRequest::del(entryPath(hotelReviewsPath, id)), this,
        reportRules(crud::Console::Never), page, {}, std::move(done));
}

// Follows the same rules as the hotel review's delete; getroomreviewshow() is the fetch that
// brings the list up to date.
void ReviewCategoryProvider::deteleroomreviewsahow(qint64 id, QWidget *page, crud::Completion done)
{
    crud::send(ServiceRequest::del(entryPath(roomReviewsPath, id)), this,
        reportRules(crud::Console::Never), page, {}, std::move(done));
}
