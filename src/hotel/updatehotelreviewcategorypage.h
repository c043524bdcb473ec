#pragma once

#include "hotel/allhotelreviewcategory.h"
#include "hotel/reviewcategorypages.h"

// The form that changes one of the hotel's review categories; its field stands across the page.
class UpdateHotelreviewCategoryPage : public UpdateReviewCategoryPage {
    Q_OBJECT
public:
    explicit UpdateHotelreviewCategoryPage(
        const allhotelreviewcategory::Allhotelreviewcategory &record, QWidget *parent = nullptr)
        : UpdateReviewCategoryPage(ReviewCategoryKind::hotel(), record.id, record.name, parent)
        , record_(record)
    {
    }

    const allhotelreviewcategory::Allhotelreviewcategory &record() const { return record_; }
    // Loads the list of the kind again.
    void refreshdata() { reloadList(); }

private:
    allhotelreviewcategory::Allhotelreviewcategory record_;
};
