#pragma once

#include "shell/homesearchrecords.h"
#include "ui/crud.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class DataTable;
class HomeSearchProvider;
class LeftOutLine;
class LoadFailure;
class MoneyLabel;
class PageTitleBar;
class QLabel;
class QStackedWidget;
class Spinner;

// What the four result pages share: the title bar, then a spinner while the search runs, "The
// search results could not be loaded." and "Reload" (LoadFailure) when it failed (a refusal, no
// reply, a reply that cannot be read), "No Data Available" when the service answered an empty
// list, else the table of its rows (Name, Email, Phone, Address, Room, Adult, Children, Total) with
// striped rows and white texts; optionally a footer with the total and the commission below the
// table. Rows the page's own search left out because they could not be read are told in one line
// over the table (LeftOutLine, ui/leftoutline.h), counted in that search's completion: the holder
// keeps no count, and each search's count replaces the one before.
//
// A page starts its search when it is created, and again on "Reload"; otherwise it only follows
// the holder's notifications.
class SearchResultPage : public QWidget {
    Q_OBJECT
public:
    QString startText() const { return startText_; }
    QString endText() const { return endText_; }

    PageTitleBar *titleBar() const { return title_; }
    Spinner *spinner() const { return spinner_; }
    QLabel *emptyNotice() const { return empty_; }
    LoadFailure *loadFailure() const { return failure_; }
    static QString failureText();
    DataTable *table() const { return table_; }
    LeftOutLine *leftOutLine() const { return leftOut_; }
    QWidget *footer() const { return footer_; }
    MoneyLabel *totalLabel() const { return totalLabel_; }
    MoneyLabel *commissionLabel() const { return commissionLabel_; }
    // What the page shows now: the spinner, the failure line, the empty notice or the table.
    QWidget *currentContent() const;

    static const QStringList &columns();
    // The text of a row's cell: texts as they are (empty when absent), numbers in decimal
    // ("null" when absent).
    static QString cellText(const homesearch::SearchRow &row, int column);

protected:
    struct Rows {
        int count = 0;
        std::function<const homesearch::SearchRow &(int)> at;
    };
    // A copy of a holder list (shared, not duplicated) that the table reads until the next
    // refresh, so a list that changes in the holder never leaves the table reading past its end.
    template <class T> static Rows rowsOf(const QList<T> &list)
    {
        return {
            int(list.size()), [list](int i) -> const homesearch::SearchRow & { return list[i]; }};
    }

    SearchResultPage(const QString &title, const QString &startText, const QString &endText,
        bool withFooter, QWidget *parent);

    // The list the page shows, from the holder.
    virtual Rows rows() const = 0;
    // Runs at the start of every refresh.
    virtual void aboutToRefresh() { }
    // Starts the page's search (`search` asks the holder, passing on its completion), now and on
    // "Reload".
    void startSearch(std::function<void(crud::Completion done)> search);
    // Connects to the holder and shows its state; subclasses call it once their search started.
    void follow();

    HomeSearchProvider *search_;

private:
    void refresh();

    QString startText_;
    QString endText_;
    PageTitleBar *title_;
    QStackedWidget *stack_;
    Spinner *spinner_;
    QWidget *spinnerPage_;
    QLabel *empty_;
    LoadFailure *failure_;
    std::function<void()> searchAgain_; // the page's search, run again by "Reload"
    QWidget *tablePage_;
    DataTable *table_;
    LeftOutLine *leftOut_;
    QWidget *footer_ = nullptr;
    MoneyLabel *totalLabel_ = nullptr;
    MoneyLabel *commissionLabel_ = nullptr;
    Rows shown_;
};
