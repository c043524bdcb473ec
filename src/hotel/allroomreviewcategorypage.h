#pragma once

#include "hotel/reviewcategorypages.h"

// The list of the review categories of the rooms, titled "Room Review Category".
class AllroomreviewcategoryPage : public ReviewCategoryListPage {
    Q_OBJECT
public:
    explicit AllroomreviewcategoryPage(QWidget *parent = nullptr)
        : ReviewCategoryListPage(ReviewCategoryKind::room(), parent)
    {
    }

    // Loads the list again, without the page's spinner.
    void refrshdata() { reload(); }
    void redirectpage(const PageDescriptor &page) { redirectInner(page); }
};
