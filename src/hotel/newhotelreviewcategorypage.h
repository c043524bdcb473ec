#pragma once

#include "hotel/reviewcategorypages.h"

// The form that creates one of the hotel's review categories.
class NewHotelreviewCategoryPage : public NewReviewCategoryPage {
    Q_OBJECT
public:
    explicit NewHotelreviewCategoryPage(QWidget *parent = nullptr)
        : NewReviewCategoryPage(ReviewCategoryKind::hotel(), parent)
    {
    }
};
