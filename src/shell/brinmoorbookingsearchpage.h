#pragma once

#include "shell/searchresultpage.h"

// The dashboard's result page for the bookings made through the Brinmoor online booking service,
// with the total and the commission in a footer, over the range the dashboard passed.
class Brinmoorbookingsearchpage : public SearchResultPage {
    Q_OBJECT
public:
    Brinmoorbookingsearchpage(
        const QString &startText, const QString &endText, QWidget *parent = nullptr);

protected:
    void aboutToRefresh() override;

private:
    Rows rows() const override;
};
