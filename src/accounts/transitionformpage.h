#pragma once

#include "accounts/banktransition.h"
#include "accounts/mobiletransition.h"
#include "accounts/transitionkind.h"
#include "ui/formpage.h"

#include <QDate>

#include <optional>

class BanktransitionProvider;
class DropdownTextFrom;
struct DropdownEntries;
class TextController;
class TextFromPage;

// The form of one ledger entry, new or changed: the account, "Date" and "Type" in the first row,
// "Amount" and "Note" in the second, and "Save" (new) or "Update" (changed) under them.
//
// - Opening fetches the accounts to offer; while the holder's `isloading` is on, a spinner stands
//   in place of the whole form.
// - The account sent is the one the drop-down names: the entry's own while it still shows it
//   (never another account of the same name), else the account picked. A choice that names no
//   account (nothing chosen) is marked "Select Bank" and nothing is sent. On the new page an empty
//   date or type is marked "Select Date" / "Select Type" and nothing is sent.
// - The date is picked only (1 January 1999 to 1 January 2050, opening on today) and travels
//   unpadded, as shown (2024-3-5).
// - "Save" turns into a spinner until the reply has been handled, with or without a usable
//   reply. The fields keep their values and nothing is fetched again: another press sends the
//   same entry again.
class TransitionFormPage : public FormPage {
    Q_OBJECT
public:
    // The entry an update page changes, read from either ledger's record.
    struct Entry {
        qint64 id = 0;
        std::optional<QString> name;
        std::optional<QString> accountId; // the id of the bank or mobile-money account named
        QDate date;
        std::optional<QString> type;
        std::optional<qint64> amount;
        std::optional<QString> note;

        static Entry of(qint64 id, const banktransition::Allbanktransition &e);
        static Entry of(qint64 id, const mobiletransition::AllMobiletransition &e);
    };

    DropdownTextFrom *accountField() const { return accountField_; }
    TextFromPage *dateField() const { return dateField_; }
    DropdownTextFrom *typeField() const { return typeField_; }
    TextFromPage *amountField() const { return amountField_; }
    TextFromPage *noteField() const { return noteField_; }

    // The save steps, run by the save button.
    void validationchack();

protected:
    TransitionFormPage(
        const TransitionKind &kind, const std::optional<Entry> &entry, QWidget *parent);

private:
    DropdownEntries accountEntries() const;
    void pickDate();
    void refresh();

    TransitionKind kind_;
    std::optional<Entry> entry_;
    BanktransitionProvider *holder_;
    TextController *dateController_;
    std::optional<QString> chosenId_;
    std::optional<QString> date_;
    std::optional<QString> type_;
    std::optional<QString> amount_;
    std::optional<QString> note_;
    DropdownTextFrom *accountField_ = nullptr;
    TextFromPage *dateField_ = nullptr;
    DropdownTextFrom *typeField_ = nullptr;
    TextFromPage *amountField_ = nullptr;
    TextFromPage *noteField_ = nullptr;
};
