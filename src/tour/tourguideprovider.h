#pragma once

#include "core/changenotifier.h"
#include "tour/alltoureguide.h"
#include "ui/crud.h"
#include "ui/pickedphoto.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The six texts a guide travels with, in the order of the request's fields.
struct TourGuideTexts {
    QString name;
    QString gender;
    QString age;
    QString phone;
    QString email;
    QString address;
};

// The tour guides (/api/guides) and the photo picked for the guide being entered. Requests
// carry exactly Accept and Authorization; only status 200 is success; no operation loads the
// list again. The changes show the reply's "message" (status 200) or "error" (any other status)
// in a floating notification on `page`, a refusal's body goes to the debug console, then the
// holder notifies; a reply that is not a JSON object, or none, shows nothing and notifies
// nobody.
//
// The picked photo belongs to the form it was picked on: each guide form drops it when it opens
// (and a sign-out starts the holder afresh), so a photo never goes with another guide.
class TourGuideprovider : public ChangeNotifier {
    Q_OBJECT
public:
    TourGuideprovider() = default;

    const QList<alltoureguide::AlltourGuide> &guides() const { return guides_; }
    const std::optional<PickedPhoto> &pickedPhoto() const { return photo_; }

    // GET /api/guides: status 200 replaces the list; another status writes the body to the debug
    // console and keeps it. Notifies after any readable reply.
    void toureguide(crud::OutcomeCompletion done = {});
    // POST /api/guides, multipart "name", "gender", "age", "phone", "email", "address", then the
    // file part "photo" (the file at `photoPath`, under its own name).
    void newtourguide(const TourGuideTexts &guide, const QString &photoPath, QWidget *page,
        crud::OutcomeCompletion done = {});
    // POST /api/guides/<id>, the same text fields, "_method" = "put", then the file part.
    void updatetoureguide(qint64 id, const TourGuideTexts &guide, const QString &photoPath,
        QWidget *page, crud::OutcomeCompletion done = {});
    // DELETE /api/guides/<id>, no body.
    void deletetoureguide(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

    // The open-file dialog for one file of any type: a chosen file becomes the picked photo and
    // the holder notifies; a cancel keeps the photo picked before ("image not select" to the
    // debug console).
    void userphotopickergallary(QWidget *parent);
    // Forgets the picked photo (a guide form opens with none). Notifies when there was one.
    void droppickedphoto();

private:
    QList<alltoureguide::AlltourGuide> guides_;
    std::optional<PickedPhoto> photo_;
};
