#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// What a page says when its list or look-up left records out because they could not be read (a
// record with an out-of-range value): "3 records could not be read and are not shown." ("1 record
// ... is not shown."). The rest stays usable; the debug console says which records and why
// (noteSkippedRecord, core/json.h). A page reads the count in its load's completion
// (recordsLeftOut(), core/json.h; countReply) and shows it in a LeftOutLine: the list page over
// its table, the room board over its tiles, a form page over its form (every continuation a
// form's loads wrap in crud::guarded tells it, so each look-up form says it without asking), and
// every other page that shows a list of records over that list (the dashboard's search results,
// the check-out's services, the room details sheet's facilities).
//
// A count is told once, on the line of the part of the page that shows those records: a list that
// stands inside a form page (the services under their form, New Menu's items) keeps its own line,
// and the form page's line counts only the form's own look-ups.
QString leftOutText(int count);

// Marks `section` (a list inside a form page that shows its own LeftOutLine) as counting what its
// loads and pick lists leave out apart: the form page around it counts nothing of a continuation
// bound to it or to a widget inside it (FormPage::countingLeftOutOf). Every ListPage is one.
void countLeftOutApart(QWidget *section);
bool countsLeftOutApart(const QObject *object);

// The one line of leftOutText, in plain text and wrapped; hidden while nothing was left out.
class LeftOutLine : public QLabel {
    Q_OBJECT
public:
    explicit LeftOutLine(QWidget *parent = nullptr);

    // The records the newest load left out; 0 hides the line.
    void setCount(int count);
    // The sentences that name the look-ups of the form that answered with no entries at all
    // (emptyLookupText, ui/dropdowntextfrom.h), after the count; none hides them.
    void setEmptyLookups(const QStringList &texts);
    // For the completion of the load whose records the line counts, which runs while its reply is
    // taken: what that reply left out (recordsLeftOut(), core/json.h); nothing when the load
    // failed, whose page says so instead. Each load's count replaces the one before.
    void countReply(bool loaded);
    int count() const { return count_; }

private:
    void showText();

    int count_ = 0;
    QStringList emptyLookups_;
};
