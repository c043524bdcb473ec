#pragma once

#include "ui/formpage.h"

#include <QList>
#include <QString>

#include <functional>

class MultiSelectChipField;
class NewuserProvider;
class PhotoBlock;

// The form that creates a staff user: name, e-mail and phone; the password and its confirmation
// (hidden as typed, sent as typed, not compared here: the service answers); the address; the
// permission chips; the user's photo. It opens with no photo picked, and keeps its entries, chips
// and photo after a save.
class NewUserPage : public FormPage {
    Q_OBJECT
public:
    explicit NewUserPage(QWidget *parent = nullptr);

    // Validates, saves and sends the form; the holder reports the outcome.
    void validationchack();
    // The photo box over the holder's picked file.
    PhotoBlock *userphoto(std::function<void()> pick, const QString &fileName);

    MultiSelectChipField *permissionField() const { return chips_; }
    PhotoBlock *photoBlock() const { return photo_; }
    // The permission ids to send, in the chip field's order.
    const QList<qint64> &chosenIds() const { return chosenIds_; }

private:
    void refresh();

    NewuserProvider *holder_;
    QString name_;
    QString email_;
    QString phone_;
    QString password_;
    QString confirmation_;
    QString address_;
    QList<qint64> chosenIds_;
    MultiSelectChipField *chips_;
    PhotoBlock *photo_;
};
