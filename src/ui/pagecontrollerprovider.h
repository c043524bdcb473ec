#pragma once

#include "core/changenotifier.h"
#include "ui/pagetable.h"

#include <functional>

// The two page slots: the outer one (the sign-in area of HomePage) and the inner one (the work
// area right of the menu in DashbordPage). Each keeps its current page and the one shown before
// it, for the whole run: signing out and in again does not reset them.
class PagecontrollerProvider : public ChangeNotifier {
    Q_OBJECT
public:
    PagecontrollerProvider();

    const PageDescriptor &outerCurrent() const { return outerCurrent_; }
    const PageDescriptor &outerPrevious() const { return outerPrevious_; }
    const PageDescriptor &innerCurrent() const { return innerCurrent_; }
    const PageDescriptor &innerPrevious() const { return innerPrevious_; }

    // Count the changes of each slot, so that a frame rebuilds its page only when its own slot
    // changed (also when the slot is handed the page it already shows).
    quint64 outerGeneration() const { return outerGeneration_; }
    quint64 innerGeneration() const { return innerGeneration_; }

    // Shows `page` in the outer slot; what was current becomes previous.
    void screenchange(const PageDescriptor &page);
    // Shows `page` in the inner slot; what was current becomes previous.
    void secoundscreenchange(const PageDescriptor &page);
    // The back arrow of the work area: shows the inner slot's previous page again; one built
    // from a copy of its record opens its way in instead (see keepInnerWithin).
    void back();

    // Which pages the navigation menu opens (the shell says, once at start). A page of the inner
    // slot is reached through the last such page shown before it, its way in: an update page
    // through the list whose edit button opened it.
    static void setMenuPages(std::function<bool(const PageDescriptor &)> isMenuPage);
    const PageDescriptor &innerWay() const { return innerWay_; }

    // A new sign-in: the inner slot keeps its current and previous pages only where `allowed`
    // says yes to their way in; each other becomes `fallback`, so neither the work area nor its
    // back arrow opens a page the new user could not reach.
    //
    // A page built from a copy of its record (an update page opened from its list) is good for
    // the visit the list handed the copy over for: a save made on it leaves the service holding
    // newer values than the copy. So neither the back arrow nor a new sign-in builds it again
    // from that copy: the slot shows its way in, the list, which loads the record as the service
    // holds it now. (A page's "Reload" after a failed load stays within the visit.)
    void keepInnerWithin(
        const std::function<bool(const PageDescriptor &)> &allowed, const PageDescriptor &fallback);

private:
    PageDescriptor outerCurrent_;
    PageDescriptor outerPrevious_;
    PageDescriptor innerCurrent_;
    PageDescriptor innerPrevious_;
    PageDescriptor innerWay_;
    PageDescriptor innerPreviousWay_;
    quint64 outerGeneration_ = 0;
    quint64 innerGeneration_ = 0;
};

// The redirectpage of the pages: the sign-in area's pages move in the outer slot, the work
// area's pages in the inner one.
void redirectOuter(const PageDescriptor &page);
void redirectInner(const PageDescriptor &page);
