#pragma once

#include "core/changenotifier.h"
#include "tour/allpackage.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

class QWidget;

// The hotel's tour packages (/api/packages). Requests carry exactly Accept and Authorization;
// only status 200 is success; nothing reloads the list after a change. The changes show the
// reply's "message" (200) or "error" in a floating notification on `context` and notify; a reply
// that is not a JSON object, or none at all, shows nothing and notifies nobody. No busy flag.
class PackageProvider : public ChangeNotifier {
    Q_OBJECT
public:
    PackageProvider() = default;

    const QList<allpackage::Allpackage> &packages() const { return packages_; }

    // GET: status 200 replaces the list; another status writes the body to the debug console.
    // Notifies after a readable reply.
    void getallpackage(crud::OutcomeCompletion done = {});
    // POST, multipart "name", "duration".
    void newpackage(QWidget *context, const QString &duration, const QString &name,
        crud::OutcomeCompletion done = {});
    // POST <id>, multipart "name", "duration", "_method" = "put".
    void updatepackage(QWidget *context, const QString &duration, qint64 id, const QString &name,
        crud::OutcomeCompletion done = {});
    // DELETE <id>, no body.
    void deletepackage(qint64 id, QWidget *context, crud::OutcomeCompletion done = {});

private:
    QList<allpackage::Allpackage> packages_;
};
