#pragma once

#include "shell/searchresultpage.h"

// The dashboard's result page for the combined booking history, over the range the dashboard
// passed.
class Combainbookingsearchpage : public SearchResultPage {
    Q_OBJECT
public:
    Combainbookingsearchpage(
        const QString &startText, const QString &endText, QWidget *parent = nullptr);

private:
    Rows rows() const override;
};
