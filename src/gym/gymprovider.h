#pragma once

#include "core/changenotifier.h"
#include "gym/allgym.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The five texts a gym travels with, in the order of the request's fields. Each flag is "1"
// (available) or "0".
struct GymTexts {
    QString name;
    QString capacity;
    QString type;
    QString trainer;
    QString ac;
};

// The gyms (/api/gyms). Requests carry exactly Accept and Authorization; only status 200 is
// success; no operation loads the list again. The changes show the reply's "message" (status
// 200) or "error" (any other status) in a floating notification on `page`, then the holder
// notifies; a reply that is not a JSON object shows nothing and notifies nobody. No busy flag: no
// gym page shows a spinner.
//
// Each operation completes with its outcome once the holder has notified (or not).
class GymProvider : public ChangeNotifier {
    Q_OBJECT
public:
    GymProvider() = default;

    const QList<allgym::Allgym> &gyms() const { return gyms_; }

    // GET /api/gyms: status 200 replaces the list; another status writes the body to the debug
    // console and keeps it. Notifies after any readable reply.
    void getallgym(crud::OutcomeCompletion done = {});
    // POST /api/gyms, multipart "name", "capacity", "type", "trainer", "ac".
    void newgym(const GymTexts &gym, QWidget *page, crud::OutcomeCompletion done = {});
    // POST /api/gyms/<id>, the same fields and then "_method" = "put".
    void updategym(
        qint64 id, const GymTexts &gym, QWidget *page, crud::OutcomeCompletion done = {});
    // DELETE /api/gyms/<id>, no body.
    void deletegym(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    QList<allgym::Allgym> gyms_;
};
