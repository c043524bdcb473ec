#include "ui/slotview.h"

#include "core/registry.h"
#include "ui/pagecontrollerprovider.h"
#include "ui/pagefocus.h"

#include <QVBoxLayout>

SlotView::SlotView(Slot slot, QWidget *parent)
    : QWidget(parent)
    , slot_(slot)
    , slots_(Registry::instance().get<PagecontrollerProvider>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    listen(slots_, this, [this] { refresh(); });
    rebuild();
}

void SlotView::refresh()
{
    const quint64 generation =
        slot_ == Outer ? slots_->outerGeneration() : slots_->innerGeneration();
    if (generation != shownGeneration_)
        rebuild();
}

void SlotView::rebuild()
{
    shownGeneration_ = slot_ == Outer ? slots_->outerGeneration() : slots_->innerGeneration();
    const PageDescriptor &descriptor = slot_ == Outer ? slots_->outerCurrent() : slots_->innerCurrent();
    // The page coming takes the focus, however it was opened (a menu row's click leaves the focus
    // where it stood), through the slot: the page going, hidden with the focus, would hand it
    // along the window's focus chain, out of the slot (to the menu's pencil).
    pagefocus::holdWhileReplaced(this);
    if (page_) {
        page_->hide();
        page_->deleteLater();
    }
    page_ = PageTable::instance().build(descriptor);
    layout()->addWidget(page_);
    page_->show();
    pagefocus::keepWithin(page_, true);
    // Every page opened (from the menu, a list's edit button, a room tile, the back arrow) starts
    // with the focus on its first input, not on the widget the window would fall back to.
    pagefocus::placeOnOpen(page_);
}
