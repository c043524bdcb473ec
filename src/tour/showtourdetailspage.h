#pragma once

#include "core/requesttickets.h"

#include <QWidget>

class DataTable;
class LoadFailure;
class PageTitleBar;
class QStackedWidget;
class Spinner;
class ToureProvider;

// "Tour Details": one tour, read only. "Tour Info" (bold, 20) over a table of the tour's guide,
// type, package, duration and charge, and "User Details" over a table of its participant rows
// (room, persons, names, paid), in reply order. It shows only the details of its own tour: while
// they load a spinner stands in place of the tables, and when their load fails (a refusal, no
// reply, a reply that cannot be read) "This tour could not be loaded." and "Reload"
// (LoadFailure), never empty tables. A package that is not a text shows in its text form.
class ShowTourDetailsPage : public QWidget {
    Q_OBJECT
public:
    explicit ShowTourDetailsPage(qint64 id, QWidget *parent = nullptr);

    PageTitleBar *titleBar() const { return titleBar_; }
    DataTable *tourTable() const { return tour_; }
    DataTable *userTable() const { return users_; }
    Spinner *spinner() const { return spinner_; }
    LoadFailure *loadFailure() const { return failure_; }

private:
    void refresh();
    // Loads the details; the newest load's outcome tells what the page shows.
    void load();

    qint64 id_;
    ToureProvider *holder_;
    PageTitleBar *titleBar_;
    DataTable *tour_;
    DataTable *users_;
    QStackedWidget *body_; // the spinner, the failure line, or the tables
    Spinner *spinner_;
    LoadFailure *failure_;
    bool loading_ = true;
    bool failed_ = false;
    RequestTickets<> loads_; // only the newest of the page's own loads tells what it shows
};
