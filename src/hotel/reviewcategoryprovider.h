#pragma once

#include "core/changenotifier.h"
#include "hotel/allhotelreviewcategory.h"
#include "hotel/allroomreviewcategory.h"
#include "hotel/hotelreviewshow.h"
#include "hotel/roomreviewshow.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The hotel and room review categories and the guests' hotel and room reviews. Requests carry
// Accept and Authorization (a multipart body adds its own content type).
//
// A successful fetch replaces its list as a whole; a failed one (any other status, a body that
// cannot be decoded, no reply) keeps it. No operation changes a list in place: a deleted review
// or one whose status changed stays as it was until its list is fetched again.
class ReviewCategoryProvider : public ChangeNotifier {
    Q_OBJECT
public:
    ReviewCategoryProvider() = default;

    // True while newhotelreviewcategory runs.
    bool busy() const { return busy_; }
    const QList<allhotelreviewcategory::Allhotelreviewcategory> &hotelreviewcategories() const
    {
        return hotelCategories_;
    }
    const QList<allroomreviewcategory::Allroomreviewcategory> &roomreviewcategories() const
    {
        return roomCategories_;
    }
    const QList<hotelreviewshow::Hotelreviewshow> &hotelreviews() const { return hotelReviews_; }
    const QList<roomreviewshow::Roomreviewshow> &roomreviews() const { return roomReviews_; }

    // ---- Categories -------------------------------------------------------------------------
    // GET /api/hotel-review-categories; the body goes to the debug console when refused.
    // Notifies in every case.
    void getallhotelreviewcategory(crud::Completion done = {});
    // POST /api/hotel-review-categories, multipart "name", with the busy flag set. A floating
    // notification on `page` shows the reply's "message" (200) or "errors"; the flag is cleared
    // and the holder notifies whatever the outcome.
    void newhotelreviewcategory(const QString &name, QWidget *page, crud::Completion done = {});
    // POST /api/hotel-review-categories/<id>, multipart "name", "_method" = "put". The
    // notification as above; notifies.
    void updatehotelreviewcategory(
        const QString &name, QWidget *page, qint64 id, crud::Completion done = {});
    // DELETE /api/hotel-review-categories/<id>: the body goes to the debug console; nothing is
    // shown and the holder does not notify. Completes whatever the outcome.
    void deletehotelreviewcategory(qint64 id, crud::Completion done = {});
    // The same four for the room review categories, under /api/room-review-categories.
    void getallroomreviewcategory(crud::Completion done = {});
    void newroomreviewcategory(const QString &name, QWidget *page, crud::Completion done = {});
    void updateroomreviewcategory(
        const QString &name, QWidget *page, qint64 id, crud::Completion done = {});
    void deleteroomreviewcategory(qint64 id, crud::Completion done = {});

    // ---- Reviews ----------------------------------------------------------------------------
    // GET /api/reviews; the body goes to the debug console. Notifies in every case.
    void gethotelallreviewshow(crud::Completion done = {});
    // GET /api/room-reviews carrying an empty multipart body (its content type with the boundary,
    // and only the closing boundary line). Notifies in every case.
    void getroomreviewshow(crud::Completion done = {});
    // GET /api/reviews/id/<id>/status/<status> ("0" or "1"). A floating notification on `page`
    // shows the reply's "message" (200) or "errors"; notifies.
    void hotelreviewstatuschange(
        const QString &status, qint64 id, QWidget *page, crud::Completion done = {});
    // GET /api/room-reviews/id/<id>/status/<status>; as above.
    void roomreviewstatuschangte(
        const QString &status, qint64 id, QWidget *page, crud::Completion done = {});
    // DELETE /api/reviews/<id> and /api/room-reviews/<id>, at once: the notification as above;
    // notifies.
    void detelehotelreviewshow(qint64 id, QWidget *page, crud::Completion done = {});
    void deteleroomreviewsahow(qint64 id, QWidget *page, crud::Completion done = {});

private:
    bool busy_ = false;
    QList<allhotelreviewcategory::Allhotelreviewcategory> hotelCategories_;
    QList<allroomreviewcategory::Allroomreviewcategory> roomCategories_;
    QList<hotelreviewshow::Hotelreviewshow> hotelReviews_;
    QList<roomreviewshow::Roomreviewshow> roomReviews_;
};
