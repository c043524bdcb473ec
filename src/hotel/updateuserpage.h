#pragma once

#include "ui/formpage.h"
#include "ui/multiselectchipfield.h"
#include "ui/pagetable.h"

#include <QList>
#include <QString>

#include <functional>

class AllusersProvider;
class PhotoBlock;

// The form that changes one staff user, opened with the user's id from the user list: name,
// e-mail, phone and address, the permission chips and the photo; a back arrow returns to the
// list.
//
// Only the user this page's own fetch brought fills it: when that fetch fails (even while the
// holder keeps a copy of the same user from an earlier visit) or brings another user,
// unavailableText stands in place of the form and nothing can be sent. The chosen permissions
// start as the user's own, in the user's order, so an untouched "Update" keeps them; one the
// catalogue does not list shows as a chip of its own, after the catalogue's. A catalogue that
// never loaded shows catalogueUnavailable instead of the chips, and the user's own ids are sent.
// The page opens with no photo picked.
class UpdateUserpage : public FormPage {
    Q_OBJECT
public:
    explicit UpdateUserpage(qint64 userId, QWidget *parent = nullptr);

    qint64 userId() const { return userId_; }

    // Validates, saves and sends the form; then shows "User update Successfull" (and reloads the
    // user list and the catalogue) or "User Update Unsuccessfull". The form stays.
    void validationchack();
    // Reloads the user list, then the permission catalogue.
    void refreshdata();
    void redirectpage(const PageDescriptor &page);
    PhotoBlock *userphoto(std::function<void()> pick, const QString &fileName);

    // Whether the form shows this user's values (false when the fetch failed).
    bool hasUser() const { return built_; }

    static const QString unavailableText;
    MultiSelectChipField *permissionField() const { return chips_; }
    PhotoBlock *photoBlock() const { return photo_; }
    const QList<qint64> &chosenIds() const { return chosenIds_; }

private:
    // Fills the form from the user this page's own fetch brought, or says it could not be loaded.
    void buildForm();
    void refresh();

    qint64 userId_;
    AllusersProvider *users_;
    bool loaded_ = false; // this page's own fetch has ended
    bool built_ = false;
    QString name_;
    QString email_;
    QString phone_;
    QString address_;
    QList<qint64> chosenIds_;
    QList<MultiSelectChipField::Chip> heldChips_; // the user's own permissions, as chips
    MultiSelectChipField *chips_ = nullptr;
    PhotoBlock *photo_ = nullptr;
};
