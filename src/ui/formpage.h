#pragma once

#include "core/changenotifier.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class BusyButton;
class EnterKey;
class Form;
class QAbstractButton;
class QAbstractItemView;
class LeftOutLine;
class ListPage;
class LoadFailure;
class OutcomeCheck;
class QLabel;
class PageTitleBar;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class Spinner;

// The form page of a feature (new and update forms): a title bar, below it a vertically
// scrolling Form whose fields stand in rows, and the save button that turns into a spinner while
// the request runs. While the page loads what it needs (a lookup list, the record it edits) a
// centred spinner stands in place of the form.
//
//     NewRoomTypePage::NewRoomTypePage(QWidget *parent)
//         : FormPage({.title = "New Room Type", .buttonText = "Save"}, parent)
//     {
//         auto *type = new TextFromPage({.name = "Type", .hinttext = "type",
//                                        .validator = requiredTextValidator,
//                                        .onSaved = [this](const QString &t) { type_ = t; }});
//         addHalfWidthRow(type);
//         addSaveButton();
//         connect(this, &FormPage::saveClicked, this, &NewRoomTypePage::validationchack);
//     }
//
//     void NewRoomTypePage::validationchack()
//     {
//         if (isSaving() || !form()->validate())
//             return;
//         form()->save();
//         setSaving(true);
//         holder->newhoteltype(type_, this, crud::guarded(this, [this](bool) { setSaving(false);
//         }));
//     }
//
// Fields are validated and saved by the Form in the order they stand on the page (rows top to
// bottom, cells left to right); a hidden field takes no part. A page whose save flag lives in its
// holder calls setSaving from its holder refresh instead.
//
// Enter in a single-line field of the page presses its main button as a click does (EnterKey,
// ui/enterkey.h): the save button, or the button a page that makes its own names with
// setMainButton.
class FormPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title = {};
        bool backArrow = false; // the back arrow of the update pages
        QString buttonText = {}; // "Save", "Update"; empty: the page adds its own buttons
        bool spinnerHidesTitle = false; // while loading, only the spinner (no title bar)
    };

    explicit FormPage(const Options &options, QWidget *parent = nullptr);
    ~FormPage() override;

    Form *form() const { return form_; }
    PageTitleBar *titleBar() const { return titleBar_; }
    BusyButton *saveButton() const { return saveButton_; }
    Spinner *loadingSpinner() const { return spinner_; }

    // Appends a row whose cells share the width equally (the labelled fields of a form). While
    // every cell is hidden (inputs a choice hides) the row is hidden too and takes no room.
    QWidget *addRow(const QList<QWidget *> &cells);
    // Appends a row holding `field` half as wide as the window, centred.
    QWidget *addHalfWidthRow(QWidget *field);
    // Appends any widget across the full width (a photo block, the video links), inset like the
    // fields' boxes.
    void addWidget(QWidget *widget);
    // Appends the save button (made from Options::buttonText) at this point of the page.
    void addSaveButton();
    // The button that Enter in a single-line field presses, for a page that makes its own
    // buttons (Options::buttonText empty); the save button otherwise.
    void setMainButton(QAbstractButton *button);
    QAbstractButton *mainButton() const;
    // Enter in a field of `section` (the widgets that hold a line's fields) presses `button` (the
    // button that collects a row: an order line's "Add") instead of the main button; `lines` is
    // the table the rows go to (EnterKey::addRowSection).
    void addRowSection(
        const QList<QWidget *> &section, QAbstractButton *button, QAbstractItemView *lines);

    // The centred spinner in place of the form while the page loads.
    void setLoading(bool loading);
    bool isLoading() const { return loading_; }
    // Instead of the form (once not loading), a centred line that says why it cannot be shown (a
    // look-up or the record that failed to load: "The rooms could not be loaded.") with the
    // "Reload" button under it (LoadFailure, ui/loadfailure.h), which builds the page again in its
    // page slot, as opening it again would: it loads all it needs afresh. Nothing of the form is
    // offered meanwhile, so nothing is sent from empty drop-downs. The empty text shows the form
    // again.
    void setUnavailable(const QString &message);
    bool isUnavailable() const { return !unavailable_.isEmpty(); }
    // Whether the form itself is shown: neither the spinner nor the line stands in its place. Only
    // then does a press of the save button reach the page: a page that could not load what it edits
    // never sends, whichever way the press came.
    bool showsForm() const { return !isLoading() && !isUnavailable(); }
    // The line of setUnavailable; visible only while it stands in place of the form.
    QLabel *unavailableLabel() const;
    LoadFailure *loadFailure() const { return failure_; }
    // Builds the page again from its descriptor in the page slot that shows it ("Reload"); the
    // page itself goes. Nothing happens to a page that stands in no slot.
    void reloadPage();
    // Where a count of records left out comes from: the place in the code that made the
    // continuation, which call of it made this one, and the reply (leftOutCounterSerial(),
    // core/json.h) being taken when it ran.
    struct LeftOutSource {
        const void *site;
        quint64 call;
        quint64 reply;
    };
    // What a reply taken for the page left out because it could not be read (crud::guarded tells
    // it for every load's continuation): one line over the form says how many records the page's
    // loads left out in all ("3 records could not be read and are not shown.", LeftOutLine). A
    // reply counts once, however many continuations it ends; a continuation made again at the
    // same place (a look-up asked again for a new choice) replaces what that place counted, and
    // one made there before it counts nothing once it has (a late answer to an earlier ask); one
    // continuation that ends several loads counts each. A page built again ("Reload") starts
    // from none.
    void addLeftOut(const LeftOutSource &source, int count);
    // What pick list `offeredBy` (a drop-down, New Room Facility's lines) of the form leaves out
    // of the look-up it offers (an entry without an id names no record a form could send, one
    // without a text could not be told apart: dropdownEntries, offeredEntries, textEntries), or
    // what a strip of pictures leaves out (MediaStrip: a picture without an id it could delete):
    // `count` entries, counted on the same line. `lookup` is where the entries came from
    // (DropdownEntries::source), so that the pick lists that offer one look-up (the room of each
    // row of Multiple Room Booking) count it once, and two look-ups count twice however alike
    // their entries. A pick list that goes takes its count with it.
    void setEntriesLeftOut(QObject *offeredBy, const void *lookup, int count);
    // Whether drop-down `offeredBy` of the form offers a look-up (`lookup`, as above) that
    // answered with no entries at all: `text` (emptyLookupText(), ui/dropdowntextfrom.h) names
    // it on the same line, once for each look-up, in the order the drop-downs stand; empty
    // `text` once it has entries again, is hidden or still loads (DropdownTextFrom tells it).
    void setEmptyLookup(QObject *offeredBy, const void *lookup, const QString &text);
    LeftOutLine *leftOutLine() const { return leftOut_; }
    // The form page whose line counts what `object` (a page, a field, a widget a continuation is
    // bound to) leaves out: the one that is or holds it, unless a section that counts apart (a
    // list with its own line, countLeftOutApart) stands between them. Null for none.
    static FormPage *countingLeftOutOf(QObject *object);
    // The save button turns into its spinner while saving, on every form: a press then does
    // nothing, and the clerk sees the send wait.
    void setSaving(bool saving);
    bool isSaving() const;
    // What the page says over its save button after a save whose outcome was not known, while it
    // asks the service what it holds (OutcomeCheck, ui/outcomecheck.h). While it checks, the save
    // button is its spinner as while saving and a press does nothing: the same save is not sent
    // again before the page has shown whether it is stored.
    OutcomeCheck *outcomeCheck();
    // After a save whose outcome is not known, the list the page shows under its form (the
    // services under their form) is checked (ListPage::recheck), and the save button waits the
    // same way until that list has answered.
    void recheckList(ListPage *list);
    // Whether the page waits for the answer of such a check.
    bool isChecking() const;

Q_SIGNALS:
    // The save button was pressed while the form shows and nothing is being saved: the page runs
    // its validationchack.
    void saveClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHalfWidthFields();
    // The save button's spinner: while saving or checking.
    void showSaveBusy();
    void showCurrentPage();
    // The line's count: every reply once, and what every look-up left out once; then the
    // look-ups that answered with no entries.
    void countLeftOut();
    void forgetEntriesOf(QObject *offeredBy);
    // The pick lists among `widget` and its children tell what they leave out again, now that
    // they stand in the form.
    void adoptPickLists(QWidget *widget);

    Options options_;
    bool loading_ = false;
    bool saving_ = false;
    QString unavailable_;
    PageTitleBar *titleBar_;
    QStackedWidget *stack_;
    Spinner *spinner_;
    QScrollArea *scroll_;
    Form *form_;
    LoadFailure *failure_;
    QVBoxLayout *rows_;
    LeftOutLine *leftOut_;
    struct SiteLeftOut {
        quint64 call = 0;
        QHash<quint64, int> byReply;
    };
    QHash<const void *, SiteLeftOut> leftOutBySite_;
    struct EntriesLeftOut {
        const void *lookup = nullptr;
        int count = 0;
    };
    QHash<QObject *, EntriesLeftOut> entriesLeftOut_;
    struct EmptyLookup {
        QObject *offeredBy = nullptr;
        const void *lookup = nullptr;
        QString text;
    };
    QList<EmptyLookup> emptyLookups_;
    // Holders the page listens to whose loads were on their way, until it hears they ended (the
    // end is queued, so the refresh their replies caused has run by then); the holders whose end
    // it hears.
    QList<QPointer<ChangeNotifier>> awaitedLoads_;
    QList<QPointer<ChangeNotifier>> heardFrom_;
    BusyButton *saveButton_ = nullptr;
    QWidget *saveRow_ = nullptr; // the row of the save button, once added
    OutcomeCheck *check_ = nullptr; // made when first asked for
    int listChecks_ = 0; // recheckList() not answered yet
    EnterKey *enterKey_;
    QList<QWidget *> halfWidth_;
};
