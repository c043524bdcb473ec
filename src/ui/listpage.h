#pragma once

#include "core/record.h"
#include "core/requesttickets.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/pagetable.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ChangeNotifier;
class LeftOutLine;
class LoadFailure;
class QLabel;
class PageTitleBar;
class QStackedWidget;
class Spinner;

// The list page of a feature: a title bar, a centred spinner under it while the list loads, and
// the data table of the feature's records with the green edit and red delete buttons in "Action". A
// feature's list page derives from it and hands over what differs in Options:
//
//     AllroomPage::AllroomPage(QWidget *parent)
//         : ListPage(options(), parent) {}
//
//     ListPage::Options AllroomPage::options()
//     {
//         auto *holder = Registry::instance().get<Allrommsprovider>();
//         ListPage::Options o;
//         o.title = "All room";
//         o.headers = {"Number", "Type", ...};
//         o.scrolling = Qt::Vertical;
//         o.holder = holder;
//         o.rows = [holder] {
//             return ListPage::rowsOf(holder->rooms(),
//                 [](const Allrooms &r, int column) { ... the cell text ... },
//                 [](const Allrooms &r) { return r.id; },                   // delete
//                 [](const Allrooms &r) -> std::optional<PageDescriptor> { // edit
//                     if (!r.id) return std::nullopt;
//                     return PageDescriptor{"UpdateroomPage", QVariant(*r.id)};
//                 });
//         };
//         o.load = [holder](crud::Completion done) { holder->getallrooms(std::move(done)); };
//         o.remove = [holder](qint64 id, QWidget *, crud::Completion done) {
//             holder->deleteroom(id, done);
//         };
//         return o;
//     }
//
// Behaviour:
// - Opening: the page starts `load`. It is busy until that load of its own ends (or the load of
//   "Reload"), whatever the holder holds meanwhile, and also while `holderBusy` says so (read on
//   every rebuild: the page then shows the spinner during every load of the holder). While busy
//   the title bar (and `top`) show at once, with the spinner centred in the table's place, so the
//   page says which list is loading: an empty table only once the service answered one, never
//   the previous visit's list as if new.
// - Records the page's own load left out because they could not be read (recordsLeftOut(),
//   core/json.h) are told in one line over the table (LeftOutLine, ui/leftoutline.h); the rows
//   that could be read stay usable. A record without its id (record::hasId: the "id" of its
//   table absent or null) names nothing a row's buttons could act on: it is no row of the
//   table, and is counted on the same line (the debug console says which). A list that stands
//   inside a form page counts apart (countLeftOutApart): its count is told on its line alone,
//   never again on the form's.
// - A load of the page's own that fails (a refusal, no reply, a reply that cannot be read) shows
//   "The list could not be loaded." and a "Reload" button (LoadFailure, ui/loadfailure.h) in
//   place of the table, whatever the holder still holds: a failed load never looks like an empty
//   or an older list. "Reload" loads again, with the spinner where the page shows one; the next
//   load of the page that succeeds shows the table again. Of overlapping loads the newest tells.
// - The page listens to `holder` and rebuilds the table from `rows` whenever it notifies
//   (coalesced). `rows` takes a snapshot of the holder's list, so the table never reads a record
//   that a later reply has replaced.
// - Edit: the row's descriptor from `Rows::edit` is shown in the inner page slot, or, on a page
//   that edits in place (`editsInPlace`), openEditor(row) opens the row's edit dialog over it.
// - Delete: crud::confirmDelete; "Ok" runs `remove` once; when it completes the page reloads the
//   list through reload() (no spinner, unless the holder's flag says otherwise; not at all
//   without `reloadAfterDelete`) and closes the alert. With DeleteFlow::ClosesAtOnce "Ok" starts
//   `remove` and closes the alert at once, and nothing reloads.
// - A change whose outcome is not known (crud::Outcome::Unknown: it may have been carried out)
//   is followed by recheck() wherever a success reloads the list (a delete above, a save in a
//   dialog over the page): the rows stay greyed under the line "Checking what the service holds
//   now…" until that load answers, so no row from before the change stands as current; then the
//   list as the service holds it, or its failure line and "Reload".
// - View: the row's descriptor from `Rows::view` is shown in the inner page slot.
// - Text buttons (and Delete when `confirmDelete` is off) go to rowAction(), which a page
//   overrides; a button that `Rows::busy` names stands as a spinner and takes no press.
// - A page may put content between the title bar and the table (`top`: the page's add form, a
//   row of buttons) and scroll as a whole with the table at its full height.
// - With `emptyText`, an empty list shows that text centred under the title instead of the
//   table (not after a failed load).
class ListPage : public QWidget {
    Q_OBJECT
public:
    // The table's content, taken from one snapshot of the holder's list. Each function takes the
    // row's place in that list; the page shows only the rows that have their record's id.
    struct Rows {
        int count = 0;
        // Whether the row's record has its id (rowsOf: record::hasId). Without it, a row has its
        // id when `id` gives one.
        std::function<bool(int row)> hasId;
        std::function<QString(int row, int column)> cell;
        // The record's id, for delete; nothing when the record has none.
        std::function<std::optional<qint64>(int row)> id;
        // The update page for the row; nothing when the row cannot be edited.
        std::function<std::optional<PageDescriptor>(int row)> edit;
        // The details page for the row (the view button); nothing when it has none.
        std::function<std::optional<PageDescriptor>(int row)> view;
        // The text of the row's TableAction::Text button (may be empty).
        std::function<QString(int row)> actionText;
        // The row's buttons whose request is running (may be empty).
        std::function<QList<TableAction>(int row)> busy;
    };

    // What "Ok" in the delete confirmation does.
    enum class DeleteFlow {
        // The alert stays open while the delete runs; when it completes the page reloads its
        // list and closes the alert.
        WaitThenReload,
        // The delete starts and the alert closes at once; nothing reloads, so the row stays
        // until the page is opened again (the lists of the hall, tours, parking and the gym).
        ClosesAtOnce,
    };

    // Rows over a copy of `list`, a QList<T> or a compact record list (core/recordlist.h): both
    // share their rows, so the copy is cheap. Which rows have an id, T's table says.
    //   cell: QString (const T &, int column); id: std::optional<qint64> (const T &);
    //   edit: std::optional<PageDescriptor> (const T &)
    template <class List, class Cell, class Id, class Edit>
    static Rows rowsOf(List list, Cell cell, Id id, Edit edit)
    {
        Rows rows;
        rows.count = int(list.size());
        rows.hasId = [list](int row) { return row < list.size() && recordHasId(list, row); };
        rows.cell = [list, cell](int row, int column) {
            return row < list.size() ? cell(list.at(row), column) : QString();
        };
        rows.id = [list, id](int row) -> std::optional<qint64> {
            if (row < 0 || row >= list.size())
                return std::nullopt;
            return id(list.at(row));
        };
        rows.edit = [list, edit](int row) -> std::optional<PageDescriptor> {
            if (row < 0 || row >= list.size())
                return std::nullopt;
            return edit(list.at(row));
        };
        return rows;
    }

    struct Options {
        QString title; // empty: no title bar (a table that stands inside another page)
        bool backArrow = false;
        QStringList headers; // "Action" is added after them
        // The buttons of "Action": edit and delete, delete only, or view and delete.
        QList<TableAction> actions = {TableAction::Edit, TableAction::Delete};
        Qt::Orientation scrolling = Qt::Horizontal; // the room list scrolls vertically
        bool striped = true; // alternateRowColor
        ChangeNotifier *holder = nullptr; // listened to
        std::function<Rows()> rows;
        // Starts a load of the holder's list; `done` runs when it completes, whatever the outcome,
        // with whether the list was loaded (status 200 and a reply that could be read).
        std::function<void(crud::Completion done)> load;
        // When set, the page is also busy while the holder's flag says so (read on each rebuild).
        std::function<bool()> holderBusy;
        // Deletes record `id` for `page`; runs `done` when the reply has been handled, or never
        // when the alert is to stay open (the request could not be sent). With
        // DeleteFlow::ClosesAtOnce nobody waits for `done`.
        std::function<void(qint64 id, QWidget *page, crud::Completion done)> remove;
        // Whether the list is loaded again once a delete completes. Off for lists whose deleted
        // rows stay until the page is next opened (the ledgers, the restaurant's setup lists).
        bool reloadAfterDelete = true;
        DeleteFlow deleteFlow = DeleteFlow::WaitThenReload;
        // The colour of the column labels; a few lists keep the default text colour.
        QColor headerColor = Qt::white;
        // The rows' height; 0 keeps the table's own.
        int rowHeight = 0;
        // The edit button calls openEditor (an edit dialog over the page) instead of showing
        // the row's update page.
        bool editsInPlace = false;
        // Content between the title bar and the table; the page takes it over.
        QWidget *top = nullptr;
        // The content under the title bar scrolls vertically as a whole and the table stands at
        // the full height of its rows (DataTable::setShowsAllRows).
        bool pageScrolls = false;
        // Whether Delete asks first (and goes to `remove`); off, it goes to rowAction() at once.
        bool confirmDelete = true;
        // Shown instead of the table while the list is empty; empty: the table's header stays.
        QString emptyText;
        // Whether the table can be dragged sideways with the mouse or by touch.
        bool dragScrolling = false;
    };

    explicit ListPage(Options options, QWidget *parent = nullptr);

    // What the lists of the side businesses (halls, tours, parking, the gym) start from: rows
    // unstriped, and a delete that closes its alert at once and reloads nothing.
    static Options plainList();

    // Loads the list again without the page's own spinner (refreshdata of the list pages): the
    // table already shows what an own load answered. A load still on its way keeps the spinner
    // until this newest one ends.
    void reload();
    // Loads the list again after a change whose outcome is not known: as reload(), with the rows
    // marked as being checked until this load answers; `done` then runs with whether the list was
    // loaded (while the page stands). A dialog over the page holds its send meanwhile.
    void recheck(crud::Completion done = {});
    // Whether a recheck() has not answered yet.
    bool isChecking() const { return checking_; }
    // The line over the rows while they are being checked (visible only then).
    QLabel *checkingLine() const { return checkingLine_; }

    // The line of a list that could not be loaded.
    static QString failureText();

    bool isBusy() const;
    // The request of a button started or ended: its spinner comes or goes.
    void refreshActions();
    DataTable *table() const { return table_; }
    // The empty-list text (visible only while it stands in place of the table).
    QLabel *emptyLabel() const { return emptyLabel_; }
    // Whether the page's newest load failed; the line and "Reload" then stand in place of the
    // table (visible only then).
    bool loadFailed() const { return failed_; }
    LoadFailure *loadFailure() const { return failure_; }
    // The line that tells how many records the newest load left out (visible only then).
    LeftOutLine *leftOutLine() const { return leftOut_; }
    PageTitleBar *titleBar() const { return titleBar_; }
    Spinner *spinner() const { return spinner_; }

protected:
    // Opens the editor of row `row` (one with an id) over the page, on a page that edits in place.
    virtual void openEditor(int row) { Q_UNUSED(row) }
    // The rows the table shows now.
    const Rows &currentRows() const { return rows_; }

    // Runs the edit and delete of a row (the table's buttons call them).
    void editRow(int row);
    void deleteRow(int row);
    void viewRow(int row);
    void rebuild();
    // Whether row `row` offers its buttons: not when its record has no id.
    bool offersActions(int row) const;
    // A press of a button that the page handles itself, on a row with an id.
    virtual void rowAction(int row, qint64 id, TableAction action);

private:
    template <class T> static bool recordHasId(const QList<T> &list, qsizetype row)
    {
        return record::hasId(list.at(row));
    }
    template <class T> static bool recordHasId(const record::List<T> &list, qsizetype row)
    {
        return list.hasId(row);
    }
    // `rows` without the rows that have no id, which it counts in `withoutId` (places in the
    // holder's list).
    static Rows rowsWithId(Rows rows, QList<int> *withoutId);

    void actOnRow(int row, TableAction action);
    // Starts `load`; with `spinner`, the page's own spinner shows until it ends; `done` runs when
    // it has ended.
    void startLoad(bool spinner, crud::Completion done = {});

    Options options_;
    Rows rows_;
    bool loading_ = false;
    bool failed_ = false;
    bool checking_ = false; // a recheck() whose load is the newest and has not ended
    RequestTickets<> loads_; // the newest load alone tells the outcome
    // The spinner while the list loads | the table (what the empty-list text replaces).
    QStackedWidget *tableStack_;
    Spinner *spinner_;
    PageTitleBar *titleBar_;
    DataTable *table_;
    QLabel *emptyLabel_;
    QLabel *checkingLine_;
    LoadFailure *failure_;
    LeftOutLine *leftOut_;
    // What the newest own load's reply left out, and the rows left out for having no id.
    int replyLeftOut_ = 0;
    QList<int> withoutId_;
};
