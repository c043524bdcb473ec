#include "ui/crud.h"

#include "core/changenotifier.h"
#include "core/console.h"
#include "core/handover.h"
#include "core/textform.h"
#include "ui/alert.h"
#include "ui/notifications.h"

#include <QWidget>

namespace crud {

namespace {

const char *reportKey(Report report, bool ok)
{
    if (ok)
        return "message";
    return report == Report::MessageOrError ? "error" : "errors";
}

QString describe(const ServiceRequest &request)
{
    return QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
}

} // namespace

QString noReplyText()
{
    return QStringLiteral(
        "The service did not answer, so it is not known whether this was saved. Check before "
        "sending it again.");
}

QString refusedText(int status)
{
    return QStringLiteral("The service refused this (status %1).").arg(status);
}

QString unreadableFileText(const QString &name)
{
    return QStringLiteral("%1 cannot be read").arg(name);
}

QString wordlessOutcomeText(const ServiceReply &reply)
{
    // Nothing was sent: the file chosen was moved or removed since.
    if (!reply.unreadableFile.isEmpty())
        return unreadableFileText(reply.unreadableFile);
    if (reply.networkError)
        return noReplyText();
    if (reply.status < 200 || reply.status > 299)
        return refusedText(reply.status);
    return QString();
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

// What a reply does once it is decoded (or needs no decoding), on the UI thread.
struct Handling {
    QPointer<ChangeNotifier> holder;
    Rules rules;
    QPointer<QWidget> page;
    // Whether the request saves (its wordless failures are told) and whether a page was named (a
    // holder that names none leaves its page to the caller, who cannot say when it goes).
    bool saves = false;
    bool hadPage = false;
    QString what;
    Apply apply;
    OutcomeCompletion done;

    void operator()(const ServiceReply &reply, Apply::Decoded *decoded) const;
};

void Handling::operator()(const ServiceReply &reply, Apply::Decoded *decoded) const
{
    const auto finish = [&](Outcome outcome) {
        if (rules.busy)
            *rules.busy = false;
        bool notify = false;
        if (outcome == Outcome::NoReply)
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
        if (done)
            done(outcome);
    };

    // A save whose reply gave no words to show still tells the user how it ended.
    const auto tellWordless = [&] {
        if (!saves || (hadPage && !page))
            return;
        const QString text = wordlessOutcomeText(reply);
        if (text.isEmpty())
            return;
        if (rules.plainNotification)
            showPlainNotification(text);
        else
            showFloatingNotification(text);
    };

    if (reply.networkError) {
        console() << what << "failed:" << reply.errorString;
        tellWordless();
        finish(Outcome::NoReply);
        return;
    }

    const bool success = reply.status == 200;
    if (rules.console == Console::Always || (rules.console == Console::OnFailure && !success))
        console() << consoleBody(reply.body);
    else if (rules.console == Console::ReasonOnFailure && !success)
        console() << QString::fromLatin1(reply.reasonPhrase);

    // A notification needs a JSON object to read its entry from.
    std::optional<Json> doc;
    const bool reports
        = rules.report != Report::None && !(rules.report == Report::ErrorsOnly && success);
    if (reports) {
        doc = reply.json();
        if (!doc || !doc->is_object()) {
            console() << what << "failed: the reply is not a JSON object";
            tellWordless();
            finish(Outcome::Unreadable);
            return;
        }
        const char *key = reportKey(rules.report, success);
        if (rules.reportTextOnly) {
            const Json *entry = field(*doc, key);
            if (!entry || !entry->is_string()) {
                console() << what << "failed: the reply's" << key << "is not a text";
                tellWordless();
                finish(Outcome::Unreadable);
                return;
            }
        }
    }
    if (success && apply) {
        QString error;
        if (!apply.take(reply.body, decoded, &error)) {
            console() << what << "failed:" << error;
            finish(Outcome::Unreadable);
            return;
        }
    }
    if (doc && page) {
        const QString text = textFormOf(*doc, reportKey(rules.report, success));
        if (rules.plainNotification)
            showPlainNotification(text);
        else
            showFloatingNotification(text);
    }
    finish(success ? Outcome::Success : Outcome::Refused);
}

} // namespace

void send(const ServiceRequest &request, ChangeNotifier *holder, const Rules &rules, QWidget *page,
    Apply apply, OutcomeCompletion done)
{
    if (rules.busy)
        *rules.busy = true;
    Handling handling {holder, rules, page, request.method != "GET" && !rules.lookup,
        page != nullptr, describe(request), std::move(apply), std::move(done)};
    ServiceClient::instance().send(
        request, holder, [holder, handling = std::move(handling)](const ServiceReply &reply) {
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
            done(outcome == Outcome::Success);
        };
    }
    send(request, holder, rules, page, std::move(apply), std::move(outcomeDone));
}

QString arrayField(const QString &name, int index)
{
    return name + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

Alert *confirmDelete(
    QWidget *page, std::function<void(Completion done)> remove, std::function<void()> afterDelete)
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
            remove([pageGuard, alertGuard, afterDelete](bool) {
                if (!pageGuard)
                    return;
                if (afterDelete)
                    afterDelete();
                if (alertGuard)
                    alertGuard->close();
            });
        });
}

} // namespace crud
