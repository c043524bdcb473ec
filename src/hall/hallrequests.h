#pragma once

#include "ui/crud.h"
#include "ui/siderequests.h"

#include <QString>

#include <optional>

class ChangeNotifier;
class QWidget;

// The request rules the hall holders share: lists that keep what they hold on a failure, and
// changes that show the reply's "message" or "error" (ui/siderequests.h).
namespace hallrequests {

inline const QString categoriesPath = QStringLiteral("/api/hall-categories");

using siderequests::entryPath;
using siderequests::load;
using siderequests::lookupFailure;

// A create, update or delete: the floating "message" (status 200) or "error" on `page`, then the
// page's own `words` (crud::OwnWords), the reply to the debug console as `console` says, the
// holder notified as `notify` says (never for a reply that cannot be read).
void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Console console,
    crud::Notify notify, QWidget *page, crud::OutcomeCompletion done,
    const crud::OwnWords &words = {});

} // namespace hallrequests
