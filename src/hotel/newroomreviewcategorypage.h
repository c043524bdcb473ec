#pragma once

#include "hotel/reviewcategorypages.h"

// The form that creates one of the review categories of the rooms.
class NewroomreviewCategoryPage : public NewReviewCategoryPage {
    Q_OBJECT
public:
    explicit NewroomreviewCategoryPage(QWidget *parent = nullptr)
        : NewReviewCategoryPage(ReviewCategoryKind::room(), parent)
    {
    }
};
