#include "ui/pagefocus.h"

#include "ui/formfield.h"
#include "ui/tabwalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

namespace pagefocus {

namespace {

bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
}

// A button acts; it is not where typing starts. Check boxes and radio buttons are choices, and so
// is the box of a labelled field (a drop-down opens its list from it).
bool isAction(const QWidget *w)
{
    if (!qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QCheckBox *>(w)
        || qobject_cast<const QRadioButton *>(w))
        return false;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const FormField *>(p))
            return false;
    }
    return true;
}

bool isInputOf(const QWidget *w, const QWidget *page)
{
    return w && page->isAncestorOf(w) && takesTab(w) && !isAction(w);
}

// Waits, for one opening of a page, until the page shows an input; any key or click of the user
// ends the wait first. A child of the page, so it goes with it.
class OpeningFocus : public QObject {
public:
    explicit OpeningFocus(QWidget *page)
        : QObject(page)
        , page_(page)
    {
        qApp->installEventFilter(this);
        tryNow();
        if (!done_)
            tryLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            finish(); // the user acts: from now on the focus is theirs
            break;
        case QEvent::Show:
        case QEvent::FocusIn:
            // A loaded page shows its content (a table in place of the spinner, the form), or
            // the window, made active, gives the focus to the first widget of its chain.
            if (watched->isWidgetType() && page_->isAncestorOf(static_cast<QWidget *>(watched)))
                tryLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void tryLater()
    {
        if (pending_ || done_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            tryNow();
        });
    }

    void tryNow()
    {
        if (done_)
            return;
        if (isInputOf(QApplication::focusWidget(), page_)) {
            finish();
            return;
        }
        QWidget *first = firstInput(page_);
        if (!first)
            return;
        first->setFocus(Qt::OtherFocusReason);
        // Only a button so far (the back arrow over a spinner): the focus waits there for the
        // inputs.
        if (!isAction(first))
            finish();
    }

    void finish()
    {
        if (done_)
            return;
        done_ = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QWidget *page_;
    bool pending_ = false;
    bool done_ = false;
};

} // namespace

QWidget *firstInput(QWidget *page)
{
    if (!page)
        return nullptr;
    QWidget *firstButton = nullptr;
    // In the order Tab walks the page: as it reads.
    for (QWidget *w : tabwalk::stops(page)) {
        if (w == page)
            continue;
        if (!isAction(w))
            return w;
        if (!firstButton)
            firstButton = w;
    }
    return firstButton;
}

void placeOnOpen(QWidget *page)
{
    if (page)
        new OpeningFocus(page);
}

void returnOnClose(QDialog *dialog)
{
    const QPointer<QWidget> opener = QApplication::focusWidget();
    if (!opener || opener == dialog || dialog->isAncestorOf(opener))
        return;
    QObject::connect(dialog, &QDialog::finished, dialog, [opener] {
        if (!opener || !opener->isVisible() || !opener->isEnabled())
            return;
        // The opener's window takes the keys again (a window manager does this; without one
        // no window would be active once the box has gone).
        if (!QApplication::activeWindow())
            opener->window()->activateWindow();
        opener->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace pagefocus
