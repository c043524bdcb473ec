#pragma once

#include "accounts/hotel_bank_info.h"
#include "core/changenotifier.h"
#include "ui/crud.h"

#include <optional>

class QWidget;

// The hotel's own bank account details: one record per hotel, loaded from /api/bank-info and
// saved to /api/bank-info-store. Requests carry exactly Accept and Authorization.
class HotelbankProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HotelbankProvider() = default;

    // The record of the last successful load; nothing until one succeeded.
    const std::optional<hotel_bank_info::HotelBAnkinfo> &bankinfo() const { return bankinfo_; }

    // GET /api/bank-info, sent with a multipart body without fields (the service reads the
    // request as a form). Status 200 with one object of texts replaces the record; anything else
    // writes the body to the debug console and keeps it. Completes whatever the outcome.
    void getbankinfo(crud::Completion done = {});
    // POST /api/bank-info-store, multipart "bank", "account_number", "contact_person",
    // "contact_number" (no id, no "_method"). A floating notification on `page` shows the text
    // form of the reply's "message" (200) or "errors" (another status); a reply that is not a JSON
    // object shows nothing. Completes true on status 200. The held record is not changed.
    void updatehotelbankinfo(const QString &bank, const QString &accountNumber,
        const QString &contactPerson, const QString &contactNumber, QWidget *page,
        crud::Completion done = {});

private:
    std::optional<hotel_bank_info::HotelBAnkinfo> bankinfo_;
};
