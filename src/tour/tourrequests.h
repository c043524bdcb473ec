#pragma once

#include "ui/crud.h"

#include <QString>

class ChangeNotifier;
class QWidget;

// The request rules the tour holders share: loads that keep what they hold on a failure, and
// changes that show the reply's "message" or "error" and reload nothing.
namespace tourrequests {

// "<collection>/<id>".
QString entryPath(const QString &collection, qint64 id);

// GET `path`: status 200 goes through `apply`; another status writes the body to the debug
// console. The holder notifies after a readable reply. With a busy flag, the flag is set while the
// request runs and the holder notifies however it ends (a form's spinner waits on it).
void load(ChangeNotifier *holder, const QString &path, crud::Apply apply, bool *busy,
    crud::OutcomeCompletion done);

// A create, update or delete: the floating "message" (status 200) or "error" on `page`, the
// reply to the debug console as `console` says; the holder notifies after a readable reply (a
// reply that is not a JSON object shows nothing and notifies nobody).
void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Console console,
    QWidget *page, crud::OutcomeCompletion done);

} // namespace tourrequests
