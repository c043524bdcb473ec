#pragma once

#include "ui/crud.h"

class ChangeNotifier;
class QWidget;

// The change rule the car park's holders share: the floating "message" (status 200) or
// "errors" on `page`, the reply to the debug console as `console` says, the holder notified as
// `notify` says, and never for a reply that cannot be read.
namespace parkingrequests {

void change(ChangeNotifier *holder, const ServiceRequest &request, crud::Console console,
    crud::Notify notify, QWidget *page, crud::OutcomeCompletion done);

} // namespace parkingrequests
