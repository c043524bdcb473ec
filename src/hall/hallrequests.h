#pragma once

#include "ui/crud.h"

#include <QString>

#include <optional>

class ChangeNotifier;
class QWidget;

// The request rules the hall holders share: lists that keep what they hold on a failure, and
// changes that show the reply's "message" or "error".
namespace hallrequests {

inline const QString categoriesPath = QStringLiteral("/api/hall-categories");

// A number as the hall lists show it: "null" when absent.
QString listNumber(const std::optional<qint64> &value);

// "<collection>/<id>".
QString entryPath(const QString &collection, qint64 id);

// Why a form cannot be shown after its look-up `what` ("hall categories") ended with `outcome`:
// a load that failed while the holder has no list from before; empty when the form can show.
QString lookupFailure(crud::Outcome outcome, bool hasEarlierList, const QString &what);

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

} // namespace hallrequests
