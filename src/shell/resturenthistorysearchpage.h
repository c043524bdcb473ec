#pragma once

#include "shell/searchresultpage.h"

// The dashboard's result page for the restaurant history, over the range the dashboard passed.
class ResturentHistorySearchPage : public SearchResultPage {
    Q_OBJECT
public:
    ResturentHistorySearchPage(
        const QString &startText, const QString &endText, QWidget *parent = nullptr);

private:
    Rows rows() const override;
};
