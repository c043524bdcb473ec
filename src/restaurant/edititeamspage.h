#pragma once

#include "restaurant/iteamformpage.h"

class NetworkImage;
class QLabel;
class QStackedWidget;

// "New Iteam" with "Update": changes the food item it was opened with. The drop-downs start at
// the names of the item's type and category, found by id in the fetched lists (empty when the
// id is not among them, and then "Update" is refused); untouched, they send the item's own ids.
// The text fields start with the item's name, price and description. The photo block previews the
// chosen file, or else the item's own photo, 200 high.
class EditIteamsPage : public IteamFormPage {
    Q_OBJECT
public:
    explicit EditIteamsPage(const alliteam::Alliteam &item, QWidget *parent = nullptr);

    const alliteam::Alliteam &item() const { return item_; }
    // The preview: the item's photo from the network, or the chosen file.
    NetworkImage *itemPhoto() const { return itemPhoto_; }
    QLabel *chosenPhoto() const { return chosenPhoto_; }
    // Whether the chosen file stands in the preview (rather than the item's photo).
    bool previewsChosenPhoto() const;

protected:
    void send(
        const QString &categoryId, const QString &typeId, crud::OutcomeCompletion done) override;
    std::optional<QString> typeChoice() const override;
    std::optional<QString> categoryChoice() const override;
    std::optional<qint64> ownTypeId() const override;
    std::optional<qint64> ownCategoryId() const override;
    void refreshPhoto() override;

private:
    alliteam::Alliteam item_;
    QStackedWidget *preview_;
    NetworkImage *itemPhoto_;
    QLabel *chosenPhoto_;
    QString shownFile_;
};
