#pragma once

// The request-and-reply rules that every feature's state holder follows: loads, creates, updates
// and deletes differ only in a few choices (which notification the user sees, when the reply body
// goes to the debug console, when the holder notifies its listeners, whether a request that got
// no reply still completes, where a busy flag lives). crud::send takes those choices as Rules, so a
// holder's operation is one call:
//
//     void HoteltypeProvider::getallroomtype(crud::Completion done)
//     {
//         crud::send(ServiceRequest::get("/api/types"), this, {}, nullptr,
//                    crud::assignList(roomtypes_, &allroomtype::allroomtypeFromJson), done);
//     }
//
//     void HoteltypeProvider::newhoteltype(const QString &type, QWidget *context,
//                                          crud::Completion done)
//     {
//         crud::Rules rules;
//         rules.report = crud::Report::MessageOrErrors;   // floating "message" / "errors"
//         crud::send(ServiceRequest::post("/api/types", MultipartBody{{{"type", type}}, {}}),
//                    this, rules, context, {}, done);
//     }
//
// What always holds, whatever the rules:
// - Only status 200 is success. A failure goes to the debug console, the holder's state stays as
//   it was, and the busy flag is cleared.
// - The user always learns how a change ended, and is told it once. A change is a save or a
//   delete: any request but a GET, unless its rules give it another Purpose (a status set by a
//   GET is a change, a price asked for by a POST a look-up). One whose chosen file cannot be read
//   shows "<name> cannot be read" (nothing was sent); one that never reached the service (the
//   connection refused, the host not found) shows unsentText(): nothing was saved; one whose
//   reply was lost (dropped, timed out) shows noReplyText(); one answered 200 with a reply it
//   needs and cannot read (not JSON, cut off, not the object or text its report or its Apply
//   reads, a "message" its report shows that has no words: see wordsOf()) shows
//   unreadableReplyText(): both say that whether it was carried out is not known. One refused
//   (a status outside 2xx) with no words the notification could read (not JSON, or its "errors"
//   or "error" has none, whatever else the reply says) shows refusedText(status), and so does a
//   delete whose rules show no words of the service; another 2xx status without words shows
//   otherSuccessText(status): not the success the program takes, and not a refusal either, so
//   whether it was carried out is not known. These go on the page that asked, in the kind of
//   notification its report uses, and the page keeps its values.
// - A change whose outcome is not known (the last three: Outcome::Unknown) may have been carried
//   out: it completes like any other ending, and the page follows it with what follows a success
//   (mayBeStored(), crud::Ended): the reload of what the change alters, shown as being checked
//   until it answers, so that the figures from before the change never stand as current and
//   the same send waits for that answer.
// - A change's outcome is told even when its page is gone (the user opened another page while
//   the spinner turned): its notice, of any kind, then comes as a plain window-level
//   notification named after what was changed ("Booking Vat: The service refused this (status
//   500)."; see OutcomeNotice, changeName() and Rules::name), once. A page's own words stand in
//   for the notice only when there is none; a change that had nothing to say but its page's
//   words says savedText() or refusedText(). A reply the operation does not read
//   (Report::ErrorsOnly or None on status 200, without an Apply) is never unreadable. Loads and
//   look-ups show nothing: their pages say what could not be loaded.
// - A page's own words on the outcome (Rules::ownWords) are said here too, so that they never
//   contradict a notice: the failure words only after a refusal that came with a reply, or a
//   file that could not be read, never after a lost reply or an unreadable success.
// - The holder's state is bound to the holder: a reply updates it whatever became of the page that
//   asked. What a reply does to a page (the page's continuation, its own words when the notice
//   said it all) is dropped when the page is gone: pages wrap their continuations in
//   crud::guarded().
// - A holder whose busy flag the operation holds notifies its listeners when the operation ends,
//   however it ends (unless its rules say Notify::Never), so a spinner that waits on the flag
//   always turns back into its button.
// - The completion runs at most once, after the holder has notified its listeners.
//
// The delete confirmation of list pages and strips is crud::confirmDelete.

#include "core/serviceclient.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

class Alert;
class ChangeNotifier;
class QWidget;

namespace crud {

// How an operation ended, for a page whose next step tells a refusal apart from a reply it cannot
// use (a reload that follows any readable reply, a dialog that stays open without one).
enum class Outcome {
    Success, // status 200, and the reply could be read
    Refused, // a readable reply of another status
    Unreadable, // a reply that cannot be read (not JSON where needed, a list that does not decode)
    NoReply, // no reply at all: a load's lost reply, or a change of which nothing was sent
    // A change that may well have been carried out, though nobody can tell: it was sent and its
    // reply was lost (dropped, timed out), or it was answered 200 (or another 2xx) with a reply
    // that cannot be read. Its notice says that the outcome is not known (noReplyText(),
    // unreadableReplyText(), otherSuccessText()).
    Unknown,
};

// How a change ended whose reply did not come (ServiceReply::networkError): not known when it
// was sent and its reply lost (it may have been carried out), NoReply when nothing of it left.
inline Outcome lostChangeOutcome(const ServiceReply &reply)
{
    return reply.lostAfterSending() ? Outcome::Unknown : Outcome::NoReply;
}

// Whether a reply arrived that could be read: a success or a refusal.
inline bool isUsable(Outcome outcome)
{
    return outcome == Outcome::Success || outcome == Outcome::Refused;
}

// Whether the service may now hold the change: it succeeded, or whether it did is not known. What
// a page does after a success to show what the service holds (the reload of the list, the record
// or the figures the change alters) follows both, so the page never shows the figures from before
// the change as current: until that reload answers it marks them as being checked and holds the
// same send (checkingText()); a reload that fails says so with "Reload".
inline bool mayBeStored(Outcome outcome)
{
    return outcome == Outcome::Success || outcome == Outcome::Unknown;
}

// How an operation ended, for a page that wants only whether it succeeded: it reads as true for a
// readable reply of status 200 and false otherwise, and still knows the whole outcome, so that
// what follows a success can follow an outcome that is not known too (mayBeStored()).
class Ended {
public:
    // (Implicit both ways: a continuation written for a bool takes it, and `done(true)` makes one.)
    Ended(bool ok) // NOLINT(google-explicit-constructor)
        : outcome_(ok ? Outcome::Success : Outcome::NoReply)
        , ok_(ok)
    {
    }
    explicit Ended(Outcome outcome)
        : outcome_(outcome)
        , ok_(outcome == Outcome::Success)
    {
    }
    // For a holder that takes every status 200 as its success whatever the body (the restaurant
    // order): `ok` with an outcome that is not known when the body could not be read.
    Ended(Outcome outcome, bool ok)
        : outcome_(outcome)
        , ok_(ok)
    {
    }
    operator bool() const { return ok_; } // NOLINT(google-explicit-constructor)
    Outcome outcome() const { return outcome_; }
    bool mayBeStored() const { return ok_ || crud::mayBeStored(outcome_); }

private:
    Outcome outcome_;
    bool ok_;
};

// How an operation ends for the page that waits for it: true for a readable reply of status 200,
// false otherwise (crud::Ended says which outcome it was). (Some operations never complete when
// nothing was sent; see Rules::completeWhenUnsent.)
using Completion = std::function<void(Ended ended)>;

using OutcomeCompletion = std::function<void(Outcome outcome)>;

// An operation that tells its outcome, handed to a page that wants only whether it succeeded (a
// list page's load): `done` gets true for a success, false for anything else. None without `done`.
inline OutcomeCompletion okOnSuccess(Completion done)
{
    if (!done)
        return {};
    return [done = std::move(done)](Outcome outcome) { done(Ended(outcome)); };
}

// The mark of figures and lists that a change whose outcome is not known may have altered, while
// the page asks the service what it holds now: "Checking…".
QString checkingText();
// The line that says so over what is being checked: "Checking what the service holds now…".
QString checkingLineText();

// Takes a reply body of status 200 into the holder's state. Either in two steps, the usual way
// (crud::decoded, crud::assignList): the body is decoded on a worker thread and the holder takes
// the decoded value on the UI thread, all at once; or in one step on the UI thread, from a function
// bool (const QByteArray &body, QString *error) that decodes and takes. Either returns false
// (with a short reason in `error`) when the body cannot be decoded, and the holder's state is then
// left as it was.
class Apply {
public:
    Apply() = default;
    // Kept by hand: the formatter of Debian 12 does not know requires clauses.
    // clang-format off
    template <class F>
        requires std::is_invocable_r_v<bool, F &, const QByteArray &, QString *>
    Apply(F apply) // implicit: such a function is an Apply
        : now_(std::move(apply))
    {
    }
    // clang-format on

    explicit operator bool() const { return bool(now_) || bool(decode_); }

    // What a decode on the worker gives: the value (null when the body cannot be decoded) and why
    // not.
    struct Decoded {
        std::shared_ptr<void> value;
        QString error;
    };
    using Decode = std::function<Decoded(const QByteArray &body)>;
    // The step for the worker thread; empty when the Apply is in one step.
    const Decode &decoder() const { return decode_; }
    // On the UI thread: takes a decoded value (or applies the body in one step). False, with the
    // reason, when the body could not be decoded.
    bool take(const QByteArray &body, Decoded *decoded, QString *error) const;

private:
    template <class D, class T> friend Apply decoded(D decode, T take);

    std::function<bool(const QByteArray &, QString *)> now_;
    Decode decode_;
    std::function<void(void *value)> take_;
};

// An Apply in two steps: `decode` (std::optional<V> (const QByteArray &body, QString *error)) runs
// on a worker thread, `take` (void (V value)) on the UI thread with what it decoded. The decode
// must use nothing but the body: a model file's decoder.
template <class D, class T> Apply decoded(D decode, T take)
{
    using Value = typename std::invoke_result_t<D &, const QByteArray &, QString *>::value_type;
    Apply a;
    a.decode_ = [decode](const QByteArray &body) {
        Apply::Decoded out;
        std::optional<Value> value = decode(body, &out.error);
        if (value)
            out.value = std::make_shared<Value>(std::move(*value));
        return out;
    };
    a.take_ = [take](void *value) mutable { take(std::move(*static_cast<Value *>(value))); };
    return a;
}

// Which floating notification the page that asked sees once the reply has arrived.
enum class Report {
    None, // none: the page's own words (Rules::ownWords), or nothing but the shared notices
    // Status 200: the text form of the reply's "message" (a change whose "message" has no
    // words, see wordsOf(), cannot be read); else of its "errors" (one without words is told
    // by its status).
    MessageOrErrors,
    MessageOrError, // the same with "error" in place of "errors"
    ErrorsOnly, // nothing on status 200 (the reply need not be JSON then); else "errors"
};

// When the reply body is written to the debug console (secrets masked). The reason of a failure
// (no reply, a body that cannot be read) is always written.
enum class Console {
    Never,
    OnFailure, // when the status is not 200
    Always, // whenever a reply has arrived
    ReasonOnFailure, // the reason phrase of the status line (not the body) when it is not 200
};

// When the holder notifies its listeners once a reply has been handled.
enum class Notify {
    Never,
    OnSuccess, // status 200 only
    Always,
};

// What a request is for, as far as telling its outcome goes (and, in the request layer, as far
// as the press that sent it goes): ByMethod (a GET loads; any other method changes something, a
// DELETE deletes, the rest save), Change (a status set by a GET: told as a save), Lookup (a price
// asked for by a POST: silent).
using Purpose = ServiceRequest::Purpose;

// A page's own words on how its change ended, said in the plain notification after the
// service's words: `succeeded` after a success; `refused` after a refusal that came with a reply
// (readable or not) or a chosen file that could not be read (nothing was sent). Neither follows a
// lost reply or a success whose reply could not be read: whether the change was made is not
// known, and the shared notice says so. They are dropped when `page` (when named) is gone. Empty
// words are not said.
struct OwnWords {
    QString succeeded = {};
    QString refused = {};
    QWidget *page = nullptr;
};

struct Rules {
    Report report = Report::None;
    Console console = Console::OnFailure;
    Notify notify = Notify::Always;
    // Whether the holder also notifies when no reply arrived or it could not be read (only when
    // `notify` is not Never).
    bool notifyWhenUnreadable = true;
    // Whether the operation completes (with false) when no reply arrived at all and nothing of
    // it can have been carried out (Outcome::NoReply). Off for deletes whose confirmation stays
    // open until "Cancel" when the request could not be sent. A change whose outcome is not known
    // (Outcome::Unknown) always completes: what follows a success follows it.
    bool completeWhenUnsent = true;
    // Whether the notification shows only an entry that is a text. When on, a reply whose
    // "message" / "errors" / "error" is anything else (an object, a number, absent) counts as a
    // reply that cannot be read.
    bool reportTextOnly = false;
    // Whether the operation completes (with false) when a reply arrived but cannot be read and
    // is no success (Outcome::Unreadable: a refusal or a load). Off for deletes whose confirmation
    // stays open, and whose list is not reloaded, in that case.
    bool completeWhenUnreadable = true;
    // Whether the report is the plain notification (fixed-text operations) rather than the
    // floating one.
    bool plainNotification = false;
    // The holder's busy flag, if it keeps one for this operation: set when the request starts
    // (without notifying) and cleared before the holder notifies, whatever the outcome.
    bool *busy = nullptr;
    // Whether the request changes something (its failures are told) or only loads or asks.
    Purpose purpose = Purpose::ByMethod;
    // The words the page that asked says itself about the outcome, if any.
    OwnWords ownWords = {};
    // What the change is named in its notice once its page is gone ("Booking Vat"); empty for
    // the title of the page that asked (changeName()). For a holder whose pages' titles do not
    // name what they change.
    QString name = {};
    // Which record it is, as the clerk knows it, after the name in that notice (recordByName(),
    // recordByParts()): nothing for the record's own name among the values sent (a "name" text
    // of the body: Hall Category "Gold"), if it has one; empty for none. For a change whose
    // "name" is no name of its record (the check-in sends a fixed text there).
    std::optional<QString> record = std::nullopt;
    // Whether the Apply tells a success itself (through an OutcomeNotice), so that no other
    // notice of a success is needed once the page is gone.
    bool applyTells = false;
};

// What a change does, for the words of its notices.
enum class Act {
    Save,
    Delete,
};

// The notice of a change that got no reply: whether it was saved (carried out, for a delete) is
// not known.
QString noReplyText(Act act = Act::Save);
// The notice of a change whose request never reached the service (ServiceReply::unsent: the
// connection refused, the host not found): nothing was saved (deleted), so it may be sent again.
QString unsentText(Act act = Act::Save);
// The notice of a change answered with status 200 whose reply it needs cannot be read: whether it
// was saved (carried out) is not known either.
QString unreadableReplyText(Act act = Act::Save);
// The notice of a change refused with status `status` and no words to show.
QString refusedText(int status);
// The notice of a change answered with a 2xx status other than 200 (201, 204) and no words to
// show: the service may well have made the change, yet only 200 is success here.
QString otherSuccessText(int status, Act act = Act::Save);
// The notice of a save that sent nothing because the chosen file `name` cannot be read (moved or
// removed since it was picked): "<name> cannot be read", the words of the photo boxes.
QString unreadableFileText(const QString &name);
// The notice for a change's reply that gave no words of its own to show: unreadableFileText()
// when a file part could not be read, unsentText() when nothing of the request reached the
// service, noReplyText() when no reply came, refusedText() for a status outside 2xx,
// unreadableReplyText() for a 200, otherSuccessText() for another 2xx reply. For the holders
// that read their replies themselves.
QString wordlessOutcomeText(const ServiceReply &reply, Act act = Act::Save);
// The words that the entry `key` of a reply `doc` gives the user: its text form, or none when it
// says nothing: absent, null, a text of nothing but blanks, control characters (U+0007, U+001B)
// and format characters (U+200B), which show as empty boxes or not at all, an empty list or
// object (a notice "null", "[]" or "{}" would tell nothing), or `doc` not an object.
std::optional<QString> wordsOf(const Json &doc, std::string_view key);
// What a change's 200 reply `doc` tells: the words of its "message", or, when it has none,
// unreadableReplyText(): whether the change was made is not known. For the holders that read
// their replies themselves and keep their success whatever the body says.
QString successText(const Json &doc, Act act = Act::Save);
// What a change's refusal `reply` (parsed: `doc`) tells: the words of its entry `key` ("errors",
// "error"), or, when it has none, wordlessOutcomeText(reply) (refusedText() outside 2xx). For the
// holders that read their replies themselves.
QString refusalText(
    const ServiceReply &reply, const Json &doc, std::string_view key, Act act = Act::Save);

// What `page` changes, named for a notice told once it is gone: the title in the title bar of the
// page (`page` itself, or the page it stands in or over), without the word that says what the page
// does with it: "New Booking Vat" gives "Booking Vat", "Food Category update" "Food Category",
// "All Hall Rent" "Hall Rent". Empty when no titled page holds `page`.
QString changeName(const QWidget *page);

// The work page on show in a visible window (the one whose title bar shows), or null.
QWidget *pageOnShow();

// A record as the clerk knows it, for the notice of a change told once its page is gone, taken
// when the change is sent. By its own name, quoted so that it stands apart from the words around
// it: recordByName("Gold") gives "\"Gold\"" (empty for an empty name). By the figures that tell
// it from others, those known, in order: recordByParts({{"room", "101"}, {"table", "4"},
// {"total", "402.5"}}) gives "for room 101, table 4, total 402.5" (empty when none is known).
// Each value as recordText() gives it, so that the outcome after the name always stands whole.
QString recordByName(const QString &name);
QString recordByParts(const QList<QPair<QString, std::optional<QString>>> &parts);
// The most characters of one value a record is known by in a late notice.
constexpr qsizetype recordTextLength = 40;
// A value a record is known by (its name, its room, its invoice) as a late notice shows it: on
// one line, and past recordTextLength characters shortened within with an ellipsis ("Brinmoor
// Grand Lakeside Resort and Conferen…"), so that a name of any length leaves the outcome after
// it whole (a name of 280 characters once pushed "updated" past the notice's 300 characters).
QString recordText(const QString &value);
// The record's own name among the values `request` sends: a "name" text of its JSON object,
// form or multipart body (recordByName()), or empty.
QString recordNamedIn(const ServiceRequest &request);

// The notice of a change ended long after it was asked for: "<name>: <text>", or the text alone
// when no name is known. The name says what was changed and which record it was ("Order for room
// 101, table 4, total 402.5", "Hall Category \"Gold\"", "Booking INV-502"); a name that would
// leave the text less than a notice shows (Notifications::maxLength) is shortened at its end.
QString namedText(const QString &name, const QString &text);

// Where a change's outcome is told: on its page, as the page's notification, while the page
// exists; once it is gone, as a plain window-level notification that names what was changed
// (namedText()), since the user has moved on and the outcome must still reach them. A change sent
// without a page belongs to the page on show when it was sent (pageOnShow()): the user pressed
// its button there. With no page at all, always as the page's notification. For crud::send and
// the holders that read their replies themselves.
class OutcomeNotice {
public:
    OutcomeNotice() = default;
    // `page` null: pageOnShow(). `name` empty: changeName(page), taken now, while the page still
    // stands. `record` (recordByName(), recordByParts()) follows the name: the record the
    // change was sent for, as the clerk knows it ("Order for room 101, table 4, total 402.5"),
    // so that of two changes on their way each outcome says which it was.
    explicit OutcomeNotice(
        QWidget *page, const QString &name = {}, bool plain = false, const QString &record = {});

    // Tells `text` (nothing when it is empty).
    void tell(const QString &text) const;
    // Whether a page was named and is gone.
    bool pageGone() const { return hadPage_ && !page_; }
    const QString &name() const { return name_; }
    // The page while it stands, else null.
    QWidget *page() const { return page_.data(); }

private:
    QPointer<QWidget> page_;
    bool hadPage_ = false;
    QString name_;
    bool plain_ = false;
};

// The notice of a change that succeeded without any words of the service or of its page to
// tell, once its page is gone: "The service saved this." ("deleted this" for a delete).
QString savedText(Act act = Act::Save);

// Sends `request` for `holder` and handles the reply by `rules`: the reply body to the debug
// console, `apply` on status 200 (may be empty), the floating notification on `page` (may be
// null; dropped when the page is gone), the busy flag, the holder's notification, then `done`
// (may be empty).
void send(const ServiceRequest &request, ChangeNotifier *holder, const Rules &rules, QWidget *page,
    Apply apply, Completion done);

// As above, with a completion that learns how the operation ended. It runs exactly once, after
// the holder has notified its listeners, whatever the outcome: Rules::completeWhenUnsent and
// Rules::completeWhenUnreadable do not apply (the page decides what each outcome means).
void send(const ServiceRequest &request, ChangeNotifier *holder, const Rules &rules, QWidget *page,
    Apply apply, OutcomeCompletion done);

// An Apply that replaces `target` (a member of the holder) by the decoded list; `decoder` is a
// model file's list decoder: std::optional<QList<T>> (const QByteArray &, QString *error). The
// decoding runs off the UI thread.
template <class T, class Decoder> Apply assignList(QList<T> &target, Decoder decoder)
{
    return decoded(decoder, [&target](QList<T> list) { target = std::move(list); });
}

// The same for a compact list (record::List<T>, core/recordlist.h), decoded by its record's table.
// Kept by hand, as above.
// clang-format off
template <class L>
    requires requires(const QByteArray &body, QString *error) { L::decode(body, error); }
Apply assignList(L &target)
{
    return decoded(&L::decode, [&target](L list) { target = std::move(list); });
}
// clang-format on

// The name of element `index` of an array field of a form: "video" and 0 give "video[0]".
QString arrayField(const QString &name, int index);

// The text field that makes a POST an update: "_method" with the value "put". It follows the
// record's own fields.
inline QPair<QString, QString> putMethod()
{
    return {QStringLiteral("_method"), QStringLiteral("put")};
}

// Tells the form page that is `page` or holds it (FormPage::addLeftOut) how many records the reply
// being taken left out because they could not be read (recordsLeftOut(), core/json.h), for the
// continuation made by the `call`th call of guarded at `site`. Nothing outside a reply's take, for
// a page in no form page, nor for one inside a list that counts its own (a ListPage standing in a
// form page: FormPage::countingLeftOutOf).
void tellLeftOut(QObject *page, const void *site, quint64 call);
// A number for each call of guarded, told apart from every other.
quint64 nextGuardedCall();

// `fn` bound to `page`: it runs only while `page` exists. For a page's continuation of a holder's
// operation (clearing its busy flag, its fixed-text notification, a reload). A load's continuation
// runs while its reply is taken, so the form page holding `page` learns there what its own loads
// left out (tellLeftOut): every look-up form says so in one line, none has to ask.
template <class F> auto guarded(QObject *page, F fn)
{
    static const char site = 0; // one for each place that makes a continuation (each F its own)
    return [page = QPointer<QObject>(page), fn = std::move(fn), call = nextGuardedCall()](
               auto &&...args) {
        if (page) {
            tellLeftOut(page, &site, call);
            fn(std::forward<decltype(args)>(args)...);
        }
    };
}

// The delete confirmation of the list pages and of the update pages' photo strips: the alert
// "ALERT" / "Are You Sure To Delete." / "Cancel" / "Ok" over `page`. "Cancel" closes it. The
// first "Ok" runs `remove` with a completion and leaves the alert open while the request runs;
// further presses send nothing more. When `remove` completes (whatever the status) `afterDelete`
// runs with how it ended (the page reloads its list without waiting, as being checked when the
// outcome is not known) and the alert closes. When `remove` never completes (its request could
// not be sent) the alert stays open until "Cancel". Everything is dropped when `page` goes.
Alert *confirmDelete(QWidget *page, std::function<void(Completion done)> remove,
    std::function<void(Ended ended)> afterDelete);
// The same for a page whose step after the delete does not depend on how it ended.
Alert *confirmDelete(
    QWidget *page, std::function<void(Completion done)> remove, std::function<void()> afterDelete);

} // namespace crud
