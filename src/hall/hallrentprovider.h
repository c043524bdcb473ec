#pragma once

#include "core/changenotifier.h"
#include "hall/allhallrent.h"
#include "hall/hall.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The hall rents (/api/rents) and the halls the two rent forms offer (/api/halls). Requests
// carry exactly Accept and Authorization; only status 200 is success; nothing reloads a list
// after a change. The changes show the reply's "message" (200) or "error" in a floating
// notification on `page` and notify; a reply that is not a JSON object shows nothing.
class HallrentProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HallrentProvider() = default;

    const QList<hallrent::AllHAllrent> &rents() const { return rents_; }
    const QList<hall::Hall> &halls() const { return halls_; }
    // Set while the hall list loads (the forms show their spinner meanwhile).
    bool isBusy() const { return busy_; }

    // GET /api/rents: status 200 replaces the rents; another status writes the body to the
    // debug console. Notifies after a readable reply.
    void getallrent(crud::OutcomeCompletion done = {});
    // GET /api/halls with the busy flag set; the flag is cleared and the holder notifies however
    // the load ends.
    void gelallhall(crud::OutcomeCompletion done = {});
    // POST /api/rents, multipart "hall_id", "type", "rent". A refusal's body goes to the debug
    // console.
    void newhallrent(QWidget *page, const QString &hallId, const QString &rent,
        const QString &type, crud::OutcomeCompletion done = {});
    // POST /api/rents/<id>, multipart "hall_id", "type", "rent", "_method" = "put".
    void updatehallrent(QWidget *page, qint64 id, const QString &hallId, const QString &rent,
        const QString &type, crud::OutcomeCompletion done = {});
    // DELETE /api/rents/<id>, no body.
    void deletehallrent(QWidget *page, qint64 id, crud::OutcomeCompletion done = {});

private:
    bool busy_ = false;
    QList<hallrent::AllHAllrent> rents_;
    QList<hall::Hall> halls_;
};
