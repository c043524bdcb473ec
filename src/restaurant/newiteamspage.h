#pragma once

#include "restaurant/iteamformpage.h"

// "New Iteam": creates a food item. After a save the page stays as it is, so another press
// creates another item.
class NewIteamsPage : public IteamFormPage {
    Q_OBJECT
public:
    explicit NewIteamsPage(QWidget *parent = nullptr);

protected:
    void send(
        const QString &categoryId, const QString &typeId, crud::OutcomeCompletion done) override;
};
