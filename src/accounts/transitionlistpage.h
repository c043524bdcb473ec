#pragma once

#include "accounts/transitionkind.h"
#include "ui/listpage.h"

// The list page of one ledger: the striped, sideways-scrolling table "Date", "Bank", "Type",
// "Discription", "Amount" of the holder's entries, with an edit button (the entry's update page)
// and a delete button per row.
//
// - Opening fetches the ledger, with the spinner in place of the table meanwhile.
// - Delete asks first; "Ok" sends the delete and closes the alert at once. The list is not
//   fetched again: the deleted row stays until the page is next opened.
// - Dates show unpadded (2024-3-5); an entry without a name, type or note shows an empty cell.
class TransitionListPage : public ListPage {
    Q_OBJECT
public:
    void redirectpage(const PageDescriptor &page);

protected:
    TransitionListPage(const TransitionKind &kind, QWidget *parent);

private:
    static Options listOptions(const TransitionKind &kind);
};
