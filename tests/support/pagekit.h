#pragma once

// What the tests of the feature pages share: a test service that the client talks to with a
// signed-in token, a clean registry and seams per case, and small drivers that use the forms as a
// user would and read back what reached the service or the screen.

#include "support/testservice.h"

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class DataTable;
class DropdownTextFrom;
class FormField;
class FormPage;
class QLabel;
class QTemporaryDir;
class TextFromPage;

namespace pagekit {

// Per test case: a fresh test service that the client talks to, `token` as the signed-in token,
// an empty registry, empty notification and alert histories, the file dialog, date and time
// picker doubles reset, the captured console cleared, and a press clock under which each press
// comes a second after the one before (PressGate: a script's presses are a user's separate
// presses; a test of a double-click sets its own clock). Open alerts and dialogs close at the
// end.
class Kit {
public:
    explicit Kit(const QString &token);
    ~Kit();

    std::unique_ptr<TestService> service;
};

// Lets every request that the program has started by now reach `service`: sends one more request
// of its own and waits for its reply, then until each request still without its reply is one the
// service has taken and holds back (held, delayed, hanging), so that a test can then say what was
// not sent. Every reply that came by then has also reached its holder and the pages that follow it.
void settle(TestService &service);

// Points the service client at a loopback port that nothing listens on: every request is refused
// before any of it is sent (ServiceReply::unsent). TestService::pointClientHere() undoes it.
void pointClientAtRefusingPort();

// Once per test program: a fresh home, the debug console captured, and video thumbnails pointed
// at a loopback port that refuses at once, so that no test reaches the network.
void setUpProgram();

// Whether a captured console line contains `text`.
bool consoleHas(const QString &text);

// The labelled field named `name` among `parent`'s children.
template <class Field> Field *field(QWidget *parent, const QString &name)
{
    for (Field *f : parent->findChildren<Field *>()) {
        if (f->name() == name)
            return f;
    }
    return nullptr;
}

// A press clock (PressGate) that stands still until the test moves it on, so that the presses
// between two moves come at one moment, as the clicks of a double-click do. At its end the gates
// read the monotonic clock again.
class StillPressClock {
public:
    StillPressClock();
    ~StillPressClock();
    StillPressClock(const StillPressClock &) = delete;
    StillPressClock &operator=(const StillPressClock &) = delete;
    void advance(qint64 ms) { *now_ += ms; }

private:
    std::shared_ptr<qint64> now_ = std::make_shared<qint64>(0);
};

// Types `text` into a labelled text field as a user would (replacing what it holds).
void type(TextFromPage *field, const QString &text);
// Picks `text` from a drop-down's menu as a user would, once its load offers it (up to ten
// seconds); false when it is not offered. Of several rows of that text, the row `occurrence`
// (counted from 0) is picked.
bool pick(DropdownTextFrom *field, const QString &text, int occurrence = 0);
// pick() for the scripted steps of a _data table: "City Bank" picks the first row of that text,
// "City Bank#1" the second (a list that offers one text twice).
bool pickRow(DropdownTextFrom *field, const QString &step);
// The texts a drop-down's menu offers.
QStringList menuItems(DropdownTextFrom *field);
// Clicks into a text field (what opens a date picker).
void tap(TextFromPage *field);
// Presses keys as a user's keyboard does, in the window of `widget` (to the widget that has the
// focus there, or to the open popup): words apart, each a named key (Tab, Backtab, Enter,
// KeypadEnter, Escape, Space, Delete, Up, Down, Left, Right, Home, End, PageUp, PageDown, F4,
// Alt+Down)
// or text, typed a character at a time ("4 Tab 30 Enter").
void keys(QWidget *widget, const QString &script);
// A key event as the window system hands one to the program, stamped `timestamp` milliseconds
// of the system's clock (X11 gives the release and the press of one repeat of a key held down the
// same stamp; 0 is no stamp): sent to the window of `widget`, which passes it on to the widget
// that has the focus there. For the holds and repeats a script of keys() cannot make.
void keyAt(QWidget *widget, QEvent::Type type, Qt::Key key, quint64 timestamp);
// Clicks the page's Save button.
void press(FormPage *page);
// A widget as a test's message names it: its class, a button's text, the field it belongs to.
QString describe(const QWidget *w);
// What a widget and its surroundings look like (a field's focus is drawn on its box, around its
// input): for telling whether a focus shows.
QImage lookOf(QWidget *w);

// The line under a field that says what is wrong with it, "" while it is hidden on `page`.
QString errorLine(QWidget *page, FormField *field);

// Whether all of `widget`'s width is in view on `page`: inside `page` and inside each widget
// between them (a scroll area's viewport clips what stands beyond it). Its height is not asked:
// a form may scroll down to it.
bool wholeWidthInView(QWidget *widget, QWidget *page);

// How many pixels of `widget` (of `area` in it, or all of it) show the program's focus ring
// colour (theme::focus) as it is drawn now: none while no focus ring shows there.
int focusRingPixels(QWidget *widget, const QRect &area = QRect());

// The tooltip a hover over `widget` shows, as a user meets it: the mouse moved onto the widget
// (at `at`, else its centre) in its active window, then the tooltip Qt shows after its usual
// wait; null when none showed within a few seconds.
QLabel *hoverToolTip(QWidget *widget, std::optional<QPoint> at = std::nullopt);
// The text a tooltip shows: its text, or the text its markup draws, without the invisible breaks
// a long run may be given.
QString toolTipText(QLabel *tip);
// How far the text of `widget` stands out from its background as it is drawn now: the contrast
// ratio of WCAG 2 (1 for none, 21 for black on white) between the colour most of it shows (its
// background) and the pixel that differs from it most (the core of its letters). Text is
// readable from 4.5.
double textContrast(QWidget *widget);
// What is wrong with the tooltip a hover over `widget` (at `at`, else its centre) shows
// (hoverToolTip): empty when it shows `whole` in a colour that stands out from its background
// (textContrast 4.5 at least).
QString toolTipProblem(
    QWidget *widget, const QString &whole, std::optional<QPoint> at = std::nullopt);
// Whether a tooltip shows once the mouse has rested on `widget`: the help event a hover ends in,
// sent at `at`, else its centre (for telling that none shows without waiting for one).
bool showsToolTipAtRest(QWidget *widget, std::optional<QPoint> at = std::nullopt);

// The rows of `table` whose band shows the focus ring, top to bottom (the row the keys stand on
// while the table holds the focus; none otherwise).
QList<int> rowsShowingFocus(DataTable *table);

// A table's header labels, and the texts of one column, top to bottom.
QStringList headerTexts(DataTable *table);
QStringList columnTexts(DataTable *table, int column);

// The notifications shown since the last clear, as "floating: text" or "plain: text".
QStringList notificationTexts();

// What a delete that shows none of the service's words tells of its reply of `status` (0: none
// came), as notificationTexts() gives it: nothing after a success, that it was refused, or that
// whether it was carried out is not known.
QStringList wordlessDeleteTexts(int status);

// The _data rows of a test of the creates, updates and deletes of the side businesses, whose
// notification reads the reply's "message" (200) or "error": for each of `operations` (a delete
// when its name says "delete"), a reply of 200, of 200 without "message" (not known whether it was
// carried out), of 422 with an "error" text, with an "error" object and with an empty one, and one
// that is not JSON, in the columns "operation" (QString), "status" (int), "body" (QByteArray),
// "shown" (QStringList: what notificationTexts() then gives; the status for a refusal without
// words and for one not JSON) and "readable" (bool: whether the reply could be read, so the
// holder notifies).
void addMessageOrErrorReplyRows(const QStringList &operations);

// The _data rows of a test of how text from the service is drawn, in the columns "text" (as the
// service sends it, with direction overrides or isolates), "looksLike" (the same without them:
// the screen must draw it alike) and "reversed" (what the override would make of it: the screen
// must draw something else, which shows that the test can tell them apart). With `subjects`, a
// first column "subject" and the rows for each of them.
void addDirectionOverrideRows(const QStringList &subjects = {});

// The text fields of a multipart or form request, in order: their names, or "name=value".
QStringList fieldNames(const RecordedRequest &r);
QStringList sentFields(const RecordedRequest &r);
// A lasting reply that comes after `ms` milliseconds.
ReplyOptions delayed(int ms);
// A reply that waits until the test releases it.
ReplyOptions heldReply();
// The multipart parts of a request as "name=filename" (files) or "name" (text fields), in order.
QStringList partLayout(const RecordedRequest &r);
// The request's header names, lower case, in order, without those the network layer adds itself
// (Host, Connection, Content-Length, Accept-Encoding, Accept-Language, User-Agent): the headers
// the program chose.
QStringList ownHeaders(const RecordedRequest &r);

// Writes a small file into `dir` and returns its path.
QString writeFile(const QTemporaryDir &dir, const QString &relative, const QByteArray &data);

} // namespace pagekit
