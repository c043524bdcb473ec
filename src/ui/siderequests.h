#pragma once

#include "ui/crud.h"

#include <QString>

#include <optional>

class ChangeNotifier;
class QWidget;

// The request rules the holders of the side businesses (halls, the gym) share: lists that keep
// what they hold on a failure, and changes whose notification reads the reply's "message" or its
// refusal entry, that reload nothing and that notify nobody for a reply they cannot read.
namespace siderequests {

// "<collection>/<id>" (core/serviceclient.h).
using ::entryPath;

// The line a form shows instead of itself when its look-up `what` ("hall categories") never
// loaded: "The hall categories could not be loaded." (FormPage::setUnavailable adds "Reload").
QString notLoadedText(const QString &what);

// Why a form cannot be shown after its own load of the look-up `what` ended with `outcome`: the
// load failed; empty when the form can show. Whatever the holder still holds from an earlier
// visit does not count: it may be out of date (a record deleted since would be sent).
QString lookupFailure(crud::Outcome outcome, const QString &what);
// The same for a load whose completion tells only whether it succeeded.
QString lookupFailure(bool loaded, const QString &what);

// GET `path`: status 200 goes through `apply`; another status writes the body to the debug
// console. The holder notifies after a readable reply. With a busy flag, the flag is set while the
// request runs and the holder notifies however it ends (a form's spinner waits on it).
void load(ChangeNotifier *holder, const QString &path, crud::Apply apply, bool *busy,
    crud::OutcomeCompletion done);

// A create, update or delete: the floating notification on `page` as `report` says, then the
// page's own `words` (crud::OwnWords), the reply to the debug console as `console` says, the
// holder notified as `notify` says (never for a reply that cannot be read).
void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Report report,
    crud::Console console, crud::Notify notify, QWidget *page, crud::OutcomeCompletion done,
    const crud::OwnWords &words = {});

// The common form: the floating "message" (status 200) or "error" on `page`, a refusal's body to
// the debug console, then the holder notifies; a reply that cannot be read shows nothing and
// notifies nobody.
void change(ChangeNotifier *holder, const ServiceRequest &request, QWidget *page,
    crud::OutcomeCompletion done);

} // namespace siderequests
