#pragma once

#include "core/changenotifier.h"
#include "hall/hall.h"
#include "hall/hallcategory.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The nine texts a hall travels with, in the order of the request's fields. Each flag is "1"
// (available) or "0".
struct HallTexts {
    QString name;
    QString categoryId;
    QString capacity;
    QString board;
    QString stage;
    QString projector;
    QString ac;
    QString fan;
    QString soundSystem;
};

// The halls (/api/halls) and the hall categories the two hall forms offer
// (/api/hall-categories). Requests carry exactly Accept and Authorization; only status 200 is
// success; no operation reloads a list. The changing operations show the reply's "message"
// (status 200) or "error" (any other status) in a floating notification on `page`; a reply that
// is not a JSON object shows nothing and notifies no listener.
//
// Each operation completes with its outcome once the holder has notified (or not); the pages use
// it to end their own waits.
class HAllProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HAllProvider() = default;

    const QList<hall::Hall> &halls() const { return halls_; }
    const QList<hallcategory::Hallcategory> &categories() const { return categories_; }
    // Set while the category list loads (the forms show their spinner meanwhile).
    bool isBusy() const { return busy_; }

    // GET /api/halls: status 200 replaces the hall list; another status writes the body to the
    // debug console. Notifies after any readable reply.
    void gelallhall(crud::OutcomeCompletion done = {});
    // GET /api/hall-categories with the busy flag set; the flag is cleared and the holder
    // notifies however the load ends (no reply and a list that does not decode included, so no
    // form waits for good).
    void gelallhallcategory(crud::OutcomeCompletion done = {});
    // POST /api/halls, multipart "name", "hall_category_id", "capacity", "board", "stage",
    // "projector", "ac", "fan", "sound_system". A refusal's body goes to the debug console. Does
    // not notify.
    void newhall(QWidget *page, const HallTexts &hall, crud::OutcomeCompletion done = {});
    // POST /api/halls/<id>, the same fields and then "_method" = "put". A refusal's reason
    // phrase goes to the debug console. Notifies.
    void updatehall(
        QWidget *page, qint64 id, const HallTexts &hall, crud::OutcomeCompletion done = {});
    // DELETE /api/halls/<id>, no body. A refusal's body goes to the debug console. Notifies.
    void deletehall(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    bool busy_ = false;
    QList<hall::Hall> halls_;
    QList<hallcategory::Hallcategory> categories_;
};
