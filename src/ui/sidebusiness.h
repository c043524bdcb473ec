#pragma once

#include "ui/crud.h"

#include <QString>

class ChangeNotifier;
class QWidget;

// The request rules the holders of the side businesses (halls, tours) share: loads that keep
// what they hold on a failure, and changes that show the reply's "message" or "error" and reload
// nothing.
namespace sidebusiness {

// "<collection>/<id>".
QString entryPath(const QString &collection, qint64 id);

// GET `path`: status 200 goes through `apply`; another status writes the body to the debug
// console. The holder notifies after a readable reply. With a busy flag, the flag is set while the
// request runs and the holder notifies however it ends (a form's spinner waits on it).
void load(ChangeNotifier *holder, const QString &path, crud::Apply apply, bool *busy,
    crud::OutcomeCompletion done);

// A create, update or delete: the floating "message" (status 200) or "error" on `page`, the
// reply to the debug console as `console` says, the holder notified as `notify` says (never for a
// reply that cannot be read).
void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Console console,
    crud::Notify notify, QWidget *page, crud::OutcomeCompletion done);

} // namespace sidebusiness
