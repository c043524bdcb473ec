#pragma once

#include <QWidget>

class DataTable;
class PageTitleBar;
class ToureProvider;

// "Tour Details": one tour, read only. "Tour Info" (bold, 20) over a table of the tour's guide,
// type, package, duration and charge, and "User Details" over a table of its participant rows
// (room, persons, names, paid), in reply order. It shows only the details of its own tour:
// while they load, after a failed load, or when another tour's are held, both tables show their
// column labels alone. A package that is not a text shows in its text form.
class ShowTourDetailsPage : public QWidget {
    Q_OBJECT
public:
    explicit ShowTourDetailsPage(qint64 id, QWidget *parent = nullptr);

    PageTitleBar *titleBar() const { return titleBar_; }
    DataTable *tourTable() const { return tour_; }
    DataTable *userTable() const { return users_; }

private:
    void refresh();

    qint64 id_;
    ToureProvider *holder_;
    PageTitleBar *titleBar_;
    DataTable *tour_;
    DataTable *users_;
};
