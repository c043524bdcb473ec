#include "ui/crud.h"

#include "core/changenotifier.h"
#include "core/console.h"
#include "core/handover.h"
#include "core/json.h"
#include "core/textform.h"
#include "ui/alert.h"
#include "ui/formpage.h"
#include "ui/notifications.h"
#include "ui/pagetitlebar.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <memory>

namespace crud {

namespace {

const char *reportKey(Report report, bool ok)
{
    if (ok)
        return "message";
    return report == Report::MessageOrError ? "error" : "errors";
}

// Whether `text` holds a character that shows: control characters (a bell, an escape) show as
// empty boxes, format characters (a zero-width space) as nothing or a box, blanks as space.
bool hasVisibleCharacter(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            continue;
        default:
            if (!QChar::isSpace(c))
                return true;
        }
    }
    return false;
}

QString describe(const ServiceRequest &request)
{
    return QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
}

// Between a late notice's name and its outcome.
const QString separator = QStringLiteral(": ");
// The least room a late notice's name keeps, however long the outcome after it.
constexpr qsizetype leastNameRoom = 24;

// `text` in at most `length` characters: whole when it fits, else its start, cut between two
// characters as they show (never inside a surrogate pair or before a combining mark), then an
// ellipsis; a right-to-left start keeps the ellipsis at its end with a right-to-left mark.
QString shortenedWithin(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    const bool rightToLeft = text.isRightToLeft();
    const QChar ellipsis(0x2026);
    const qsizetype room = length - 1 - (rightToLeft ? 1 : 0);
    // A boundary before `room` depends only on the characters up to it.
    const QString head = text.left(room + 1);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    graphemes.setPosition(room);
    const qsizetype cut = graphemes.isAtBoundary() ? room : graphemes.toPreviousBoundary();
    QString shown = text.left(std::max<qsizetype>(0, cut)) + ellipsis;
    if (rightToLeft)
        shown += QChar(0x200F);
    return shown;
}

} // namespace

QString noReplyText(Act act)
{
    return act == Act::Delete
        ? QStringLiteral("The service did not answer, so it is not known whether this was carried "
                         "out. Check before sending it again.")
        : QStringLiteral("The service did not answer, so it is not known whether this was saved. "
                         "Check before sending it again.");
}

QString unsentText(Act act)
{
    return act == Act::Delete
        ? QStringLiteral("The request could not be sent, so nothing was deleted. Please check the "
                         "connection and try again.")
        : QStringLiteral("The request could not be sent, so nothing was saved. Please check the "
                         "connection and try again.");
}

QString unreadableReplyText(Act act)
{
    return act == Act::Delete
        ? QStringLiteral("The service's answer could not be read, so it is not known whether this "
                         "was carried out. Check before sending it again.")
        : QStringLiteral("The service's answer could not be read, so it is not known whether this "
                         "was saved. Check before sending it again.");
}

QString refusedText(int status)
{
    return QStringLiteral("The service refused this (status %1).").arg(status);
}

QString otherSuccessText(int status, Act act)
{
    return QStringLiteral("The service answered with status %1 instead of 200, so it is not known "
                          "whether this was %2. Check before sending it again.")
        .arg(status)
        .arg(act == Act::Delete ? QStringLiteral("carried out") : QStringLiteral("saved"));
}

QString checkingText()
{
    return QStringLiteral("Checking\u2026");
}

QString checkingLineText()
{
    return QStringLiteral("Checking what the service holds now\u2026");
}

QString savedText(Act act)
{
    return act == Act::Delete ? QStringLiteral("The service deleted this.")
                              : QStringLiteral("The service saved this.");
}

QString changeName(const QWidget *page)
{
    // The words that say what a page does with a record, not which record it is.
    static const QStringList leading {QStringLiteral("new"), QStringLiteral("update"),
        QStringLiteral("add"), QStringLiteral("edit"), QStringLiteral("create"),
        QStringLiteral("all")};
    static const QStringList trailing {
        QStringLiteral("update"), QStringLiteral("edit"), QStringLiteral("page")};
    for (const QWidget *w = page; w; w = w->parentWidget()) {
        for (const PageTitleBar *bar : w->findChildren<PageTitleBar *>()) {
            QStringList words
                = bar->titleLabel()->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() > 1 && leading.contains(words.first().toLower()))
                words.removeFirst();
            if (words.size() > 1 && trailing.contains(words.last().toLower()))
                words.removeLast();
            if (!words.isEmpty())
                return words.join(QLatin1Char(' '));
        }
    }
    return {};
}

QString namedText(const QString &name, const QString &text)
{
    if (name.isEmpty())
        return text;
    // The outcome stands whole after the name: a name that would push it past what a notice
    // shows is shortened at its end (the records in it are short already: recordText()).
    const qsizetype room
        = std::max(leastNameRoom, Notifications::maxLength - text.size() - separator.size());
    return shortenedWithin(name, room) + separator + text;
}

QWidget *pageOnShow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (PageTitleBar *bar : window->findChildren<PageTitleBar *>()) {
            if (bar->isVisible() && !bar->titleLabel()->text().isEmpty())
                return bar->parentWidget();
        }
    }
    return nullptr;
}

QString recordText(const QString &value)
{
    return shortenedWithin(value.simplified(), recordTextLength);
}

QString recordByName(const QString &name)
{
    const QString shown = recordText(name);
    if (shown.isEmpty())
        return {};
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString recordByParts(const QList<QPair<QString, std::optional<QString>>> &parts)
{
    QStringList known;
    for (const auto &[what, value] : parts) {
        if (const QString shown = value ? recordText(*value) : QString(); !shown.isEmpty())
            known.append(what + QLatin1Char(' ') + shown);
    }
    if (known.isEmpty())
        return {};
    return QStringLiteral("for ") + known.join(QStringLiteral(", "));
}

QString recordNamedIn(const ServiceRequest &request)
{
    const auto fieldName = [](const FieldList &fields) {
        for (const auto &[key, value] : fields) {
            if (key == QLatin1String("name"))
                return recordByName(value);
        }
        return QString();
    };
    if (const auto *json = std::get_if<Json>(&request.body)) {
        const Json *name = json->is_object() ? field(*json, "name") : nullptr;
        return name && name->is_string()
            ? recordByName(QString::fromStdString(name->get<std::string>()))
            : QString();
    }
    if (const auto *form = std::get_if<FormBody>(&request.body))
        return fieldName(form->fields);
    if (const auto *multipart = std::get_if<MultipartBody>(&request.body))
        return fieldName(multipart->fields);
    return {};
}

OutcomeNotice::OutcomeNotice(QWidget *page, const QString &name, bool plain, const QString &record)
    : page_(page ? page : pageOnShow())
    , hadPage_(page_ != nullptr)
    , name_(name.isEmpty() ? changeName(page_) : name)
    , plain_(plain)
{
    if (!record.isEmpty())
        name_ = name_.isEmpty() ? record : name_ + QLatin1Char(' ') + record;
}

void OutcomeNotice::tell(const QString &text) const
{
    if (text.isEmpty())
        return;
    if (pageGone())
        showPlainNotification(namedText(name_, text));
    else if (plain_)
        showPlainNotification(text);
    else
        showFloatingNotification(text);
}

QString unreadableFileText(const QString &name)
{
    return QStringLiteral("%1 cannot be read").arg(name);
}

QString wordlessOutcomeText(const ServiceReply &reply, Act act)
{
    // Nothing was sent: the file chosen was moved or removed since.
    if (!reply.unreadableFile.isEmpty())
        return unreadableFileText(reply.unreadableFile);
    if (reply.networkError)
        return reply.unsent ? unsentText(act) : noReplyText(act);
    if (!reply.successStatus())
        return refusedText(reply.status);
    // A success whose words could not be read.
    if (reply.ok())
        return unreadableReplyText(act);
    return otherSuccessText(reply.status, act);
}

std::optional<QString> wordsOf(const Json &doc, std::string_view key)
{
    if (!doc.is_object())
        return std::nullopt;
    const auto entry = doc.find(key);
    if (entry == doc.end())
        return std::nullopt;
    QString text = textForm(*entry);
    // What the notification would show: blank, or an empty list or object, says nothing.
    const QString shown = screenText(text).trimmed();
    if (!hasVisibleCharacter(shown) || shown == QLatin1String("null")
        || shown == QLatin1String("[]") || shown == QLatin1String("{}"))
        return std::nullopt;
    return text;
}

QString successText(const Json &doc, Act act)
{
    return wordsOf(doc, "message").value_or(unreadableReplyText(act));
}

QString refusalText(const ServiceReply &reply, const Json &doc, std::string_view key, Act act)
{
    if (std::optional<QString> words = wordsOf(doc, key))
        return *std::move(words);
    return wordlessOutcomeText(reply, act);
}

bool Apply::take(const QByteArray &body, Decoded *decoded, QString *error) const
{
    if (decoded) {
        if (!decoded->value) {
            *error = decoded->error;
            return false;
        }
        take_(decoded->value.get());
        return true;
    }
    return now_(body, error);
}

namespace {

// A holder's load on its way (ChangeNotifier::loadsOnTheirWay): it ends once its reply has been
// taken and told, or with the last copy of its handling when the reply never comes to be handled
// (the holder went, the program ends).
class LoadOnItsWay {
public:
    explicit LoadOnItsWay(ChangeNotifier *holder)
        : holder_(holder)
    {
        holder->loadStarted();
    }
    ~LoadOnItsWay() { end(); }
    LoadOnItsWay(const LoadOnItsWay &) = delete;
    LoadOnItsWay &operator=(const LoadOnItsWay &) = delete;
    void end()
    {
        if (ChangeNotifier *holder = holder_.data()) {
            holder_ = nullptr;
            holder->loadEnded();
        }
    }

private:
    QPointer<ChangeNotifier> holder_;
};

// What a reply does once it is decoded (or needs no decoding), on the UI thread.
struct Handling {
    QPointer<ChangeNotifier> holder;
    Rules rules;
    QPointer<QWidget> page;
    // Where a change's notices go: the page that asked (or the page on show when it named none),
    // or once it is gone the window, named.
    OutcomeNotice notice;
    // The page that says the own words (null when none was named).
    QPointer<QWidget> wordsPage;
    // Whether the request changes something (its failures are told), and how; whether a page
    // was named for the own words.
    bool changes = false;
    Act act = Act::Save;
    bool hadWordsPage = false;
    QString what;
    Apply apply;
    OutcomeCompletion done;
    // Set for a load of a holder.
    std::shared_ptr<LoadOnItsWay> load;

    void operator()(const ServiceReply &reply, Apply::Decoded *decoded) const;
    // The change's notice `text` (OutcomeNotice: named once the page is gone); nothing for an
    // empty text.
    void tell(const QString &text) const;
    // The page's own words `words`, in the plain notification; once their page is gone, only
    // when no notice told the outcome, named.
    void say(const QString &words) const;
    // Whether the page the user was on when the change was asked for is gone.
    bool gone() const { return notice.pageGone(); }
    // Whether this reply has told its outcome yet.
    mutable bool told = false;
};

void Handling::tell(const QString &text) const
{
    if (text.isEmpty())
        return;
    notice.tell(text);
    told = true;
}

void Handling::say(const QString &words) const
{
    if (words.isEmpty())
        return;
    if (hadWordsPage && !wordsPage) {
        if (!told)
            tell(words);
        return;
    }
    showPlainNotification(words);
    told = true;
}

void Handling::operator()(const ServiceReply &reply, Apply::Decoded *decoded) const
{
    const auto finish = [&](Outcome outcome) {
        if (rules.busy)
            *rules.busy = false;
        bool notify = false;
        if (outcome == Outcome::NoReply || outcome == Outcome::Unknown)
            notify = rules.notify != Notify::Never && rules.notifyWhenUnreadable;
        else
            notify = (rules.notify == Notify::Always
                         || (rules.notify == Notify::OnSuccess && outcome == Outcome::Success))
                && (isUsable(outcome) || rules.notifyWhenUnreadable);
        // A spinner waits on the busy flag: it must hear that the flag came down.
        if (rules.busy && rules.notify != Notify::Never)
            notify = true;
        if (holder && notify)
            holder->notifyListeners();
        // After the notification, so that a page hearing that the loads ended has heard of what
        // they brought first.
        if (load)
            load->end();
        if (done)
            done(outcome);
    };

    if (reply.networkError) {
        console() << what << "failed:" << reply.errorString;
        if (changes) {
            tell(wordlessOutcomeText(reply, act));
            // A file that could not be read: nothing was sent, so the change surely failed.
            if (!reply.unreadableFile.isEmpty())
                say(rules.ownWords.refused);
        }
        // A change sent and then lost may have been carried out; one of which nothing left (a
        // refused connection, a file that could not be read) surely was not.
        finish(changes ? lostChangeOutcome(reply) : Outcome::NoReply);
        return;
    }

    const bool success = reply.status == 200;
    // Another 2xx status: no success here, and no refusal either.
    const bool otherSuccess = !success && reply.successStatus();
    if (rules.console == Console::Always || (rules.console == Console::OnFailure && !success))
        console() << consoleBody(reply.body);
    else if (rules.console == Console::ReasonOnFailure && !success)
        console() << QString::fromLatin1(reply.reasonPhrase);

    // A reply whose words or content the operation needs and cannot read. On a success whether
    // the change was made is not known; a refusal is still a refusal, told without its words.
    const auto unreadable = [&](const QString &why) {
        console() << what << "failed:" << why;
        if (changes) {
            tell(wordlessOutcomeText(reply, act));
            if (success || otherSuccess)
                return finish(Outcome::Unknown);
            say(rules.ownWords.refused);
        }
        finish(Outcome::Unreadable);
    };

    // A notification needs a JSON object to read its entry from.
    std::optional<Json> doc;
    const bool reports
        = rules.report != Report::None && !(rules.report == Report::ErrorsOnly && success);
    if (reports) {
        doc = reply.json();
        if (!doc || !doc->is_object())
            return unreadable(QStringLiteral("the reply is not a JSON object"));
        const char *key = reportKey(rules.report, success);
        if (rules.reportTextOnly) {
            const Json *entry = field(*doc, key);
            if (!entry || !entry->is_string())
                return unreadable(
                    QStringLiteral("the reply's %1 is not a text").arg(QLatin1String(key)));
        }
        // A success that names no outcome would be told as "null" or "[]": whether the change
        // was made is not known.
        if (success && changes && !wordsOf(*doc, key))
            return unreadable(QStringLiteral("the reply has no message"));
    }
    if (success && apply) {
        QString error;
        if (!apply.take(reply.body, decoded, &error))
            return unreadable(error);
    }
    if (doc) {
        const char *key = reportKey(rules.report, success);
        const std::optional<QString> words = wordsOf(*doc, key);
        if (words || !changes) {
            const QString text = words.value_or(textFormOf(*doc, key));
            if (changes && gone())
                tell(text);
            else if (page) {
                if (rules.plainNotification)
                    showPlainNotification(text);
                else
                    showFloatingNotification(text);
                told = true;
            }
        } else {
            // A refusal whose entry says nothing ("null", "[]"), whatever else its reply holds:
            // told by its status, as one that is not JSON; another 2xx, as not known.
            tell(wordlessOutcomeText(reply, act));
            if (changes && otherSuccess)
                return finish(Outcome::Unknown);
        }
    }
    // Another 2xx status without words of the service: whether the change was made is not known,
    // so no page's words follow it.
    if (changes && otherSuccess && !doc) {
        tell(wordlessOutcomeText(reply, act));
        return finish(Outcome::Unknown);
    }
    // A delete that shows none of the service's words still tells that it was refused: its row
    // stays, and the user would not know why.
    if (!success && changes && act == Act::Delete && rules.report == Report::None)
        tell(wordlessOutcomeText(reply, act));
    if (changes)
        say(success ? rules.ownWords.succeeded : rules.ownWords.refused);
    // A change whose page would have told its outcome itself (a continuation now dropped) still
    // tells it.
    if (changes && gone() && !told && !(success && rules.applyTells))
        tell(success ? savedText(act) : wordlessOutcomeText(reply, act));
    finish(success ? Outcome::Success : Outcome::Refused);
}

} // namespace

void send(const ServiceRequest &request, ChangeNotifier *holder, const Rules &rules, QWidget *page,
    Apply apply, OutcomeCompletion done)
{
    if (rules.busy)
        *rules.busy = true;
    Handling handling;
    handling.holder = holder;
    handling.rules = rules;
    handling.page = page;
    handling.wordsPage = rules.ownWords.page;
    ServiceRequest sent = request;
    if (rules.purpose != Purpose::ByMethod)
        sent.purpose = rules.purpose;
    handling.changes = sent.changes();
    if (holder && !handling.changes)
        handling.load = std::make_shared<LoadOnItsWay>(holder);
    if (handling.changes)
        handling.notice = OutcomeNotice(page ? page : rules.ownWords.page, rules.name,
            rules.plainNotification, rules.record.value_or(recordNamedIn(request)));
    handling.act = request.method == "DELETE" ? Act::Delete : Act::Save;
    handling.hadWordsPage = rules.ownWords.page != nullptr;
    handling.what = describe(request);
    handling.apply = std::move(apply);
    handling.done = std::move(done);
    ServiceClient::instance().send(
        sent, holder, [holder, handling = std::move(handling)](const ServiceReply &reply) {
            // Replies of one holder are handled in the order they arrived, a decoded one when its
            // decoding is done (core/handover.h).
            if (!reply.networkError && reply.status == 200 && handling.apply.decoder()) {
                handover::run(
                    holder,
                    [decode = handling.apply.decoder(), body = reply.body] { return decode(body); },
                    [handling, reply](Apply::Decoded decoded) { handling(reply, &decoded); });
                return;
            }
            handover::run(holder, [handling, reply] { handling(reply, nullptr); });
        });
}

void send(const ServiceRequest &request, ChangeNotifier *holder, const Rules &rules, QWidget *page,
    Apply apply, Completion done)
{
    OutcomeCompletion outcomeDone;
    if (done) {
        outcomeDone = [done = std::move(done), unsent = rules.completeWhenUnsent,
                          unreadable = rules.completeWhenUnreadable](Outcome outcome) {
            if ((outcome == Outcome::NoReply && !unsent)
                || (outcome == Outcome::Unreadable && !unreadable))
                return;
            done(Ended(outcome));
        };
    }
    send(request, holder, rules, page, std::move(apply), std::move(outcomeDone));
}

QString arrayField(const QString &name, int index)
{
    return name + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

Alert *confirmDelete(QWidget *page, std::function<void(Completion done)> remove,
    std::function<void(Ended ended)> afterDelete)
{
    auto sent = std::make_shared<bool>(false);
    QPointer<QWidget> pageGuard(page);
    return showDeleteAlert(page,
        [sent, pageGuard, remove = std::move(remove), afterDelete = std::move(afterDelete)](
            Alert *alert) {
            // One request per confirmation, however often "Ok" is pressed.
            if (*sent)
                return;
            *sent = true;
            QPointer<Alert> alertGuard(alert);
            remove([pageGuard, alertGuard, afterDelete](Ended ended) {
                if (!pageGuard)
                    return;
                if (afterDelete)
                    afterDelete(ended);
                if (alertGuard)
                    alertGuard->close();
            });
        });
}

Alert *confirmDelete(
    QWidget *page, std::function<void(Completion done)> remove, std::function<void()> afterDelete)
{
    std::function<void(Ended)> after;
    if (afterDelete)
        after = [afterDelete = std::move(afterDelete)](Ended) { afterDelete(); };
    return confirmDelete(page, std::move(remove), std::move(after));
}

quint64 nextGuardedCall()
{
    static std::atomic<quint64> calls {0};
    return ++calls;
}

void tellLeftOut(QObject *page, const void *site, quint64 call)
{
    const quint64 reply = leftOutCounterSerial();
    if (reply == 0)
        return;
    // A list inside the form page counts its own replies on its own line.
    if (FormPage *form = FormPage::countingLeftOutOf(page))
        form->addLeftOut({site, call, reply}, recordsLeftOut());
}

} // namespace crud
