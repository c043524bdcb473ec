#pragma once

#include "accounts/hotel_bank_info.h"
#include "core/changenotifier.h"
#include "core/heldrecord.h"
#include "ui/crud.h"

#include <optional>

class QWidget;

// The hotel's own bank account details: one record per hotel, loaded from /api/bank-info and
// saved to /api/bank-info-store. Requests carry exactly Accept and Authorization.
class HotelbankProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HotelbankProvider() = default;

    // The record the newest load brought; nothing while it runs or after it failed, so that the
    // page never fills itself from a copy an earlier visit loaded (core/heldrecord.h).
    const hotel_bank_info::HotelBAnkinfo *bankinfo() const { return bankinfo_.held(); }

    // GET /api/bank-info, sent with a multipart body without fields (the service reads the
    // request as a form). The record held before goes at once; status 200 with one object of
    // texts keeps the record; anything else writes the body to the debug console. Completes
    // whatever the outcome.
    void getbankinfo(crud::Completion done = {});
    // POST /api/bank-info-store, multipart "bank", "account_number", "contact_person",
    // "contact_number" (no id, no "_method"). A floating notification on `page` shows the text
    // form of the reply's "message" (200) or "errors" (another status); a reply that is not a JSON
    // object shows nothing. Completes true on status 200. The held record is not changed.
    void updatehotelbankinfo(const QString &bank, const QString &accountNumber,
        const QString &contactPerson, const QString &contactNumber, QWidget *page,
        crud::Completion done = {});

private:
    HeldRecord<hotel_bank_info::HotelBAnkinfo, std::monostate> bankinfo_;
};
