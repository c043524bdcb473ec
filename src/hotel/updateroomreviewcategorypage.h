#pragma once

#include "hotel/allroomreviewcategory.h"
#include "hotel/reviewcategorypages.h"

// The form that changes one of the review categories of the rooms; its field stands half as wide as
// the window.
class UpdateroomreviewCategoryPage : public UpdateReviewCategoryPage {
    Q_OBJECT
public:
    explicit UpdateroomreviewCategoryPage(
        const allroomreviewcategory::Allroomreviewcategory &record, QWidget *parent = nullptr)
        : UpdateReviewCategoryPage(ReviewCategoryKind::room(), record.id, record.name, parent)
        , record_(record)
    {
    }

    const allroomreviewcategory::Allroomreviewcategory &record() const { return record_; }
    // Loads the list of the kind again.
    void refrshdata() { reloadList(); }

private:
    allroomreviewcategory::Allroomreviewcategory record_;
};
