#pragma once

#include "hotel/reviewcategorypages.h"

// The list of the hotel's review categories, titled "Hotel Review Category"; it can be dragged
// sideways with the mouse or by touch.
class AllhotelreviewcategoryPage : public ReviewCategoryListPage {
    Q_OBJECT
public:
    explicit AllhotelreviewcategoryPage(QWidget *parent = nullptr)
        : ReviewCategoryListPage(ReviewCategoryKind::hotel(), parent)
    {
    }

    // Loads the list again, without the page's spinner.
    void refreshdata() { reload(); }
    void redirectpage(const PageDescriptor &page) { redirectInner(page); }
};
