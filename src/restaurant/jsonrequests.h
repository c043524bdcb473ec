#pragma once

#include "core/changenotifier.h"
#include "core/json.h"
#include "ui/crud.h"

#include <QList>
#include <QString>

#include <optional>

// The requests of the restaurant's setup lists (food types, food categories, food VAT rates,
// tables): the JSON headers (Content-Type, Accept, Authorization) on every request, GET and
// DELETE included; JSON bodies; updates are POSTs whose body ends with "_method": "put".
//
// What the holder does with a reply: a fetch of status 200 takes the decoded list (`apply`), any
// other status writes the body to the debug console; a write writes the body to the debug console
// whatever the status and reads nothing else of it. Nothing is shown to the user. The holder
// notifies once a reply could be used; without a reply, or with a list that does not decode, it
// does not notify and its list stays. `done` learns how it ended, after the notification.
// `busy`, when given, is the holder's flag for the request: set as it starts, cleared before the
// holder notifies, however it ends.
namespace jsonrequests {

void fetch(ChangeNotifier *holder, const QString &path, crud::Apply apply,
    crud::OutcomeCompletion done, bool *busy = nullptr);
// POST `path` with `body`.
void create(ChangeNotifier *holder, const QString &path, Json body, crud::OutcomeCompletion done,
    bool *busy = nullptr);
// POST `path`/<id> with `body` and then "_method": "put".
void update(ChangeNotifier *holder, const QString &path, qint64 id, Json body,
    crud::OutcomeCompletion done);
// DELETE `path`/<id>, no body.
void remove(ChangeNotifier *holder, const QString &path, qint64 id, crud::OutcomeCompletion done);

} // namespace jsonrequests

// What the four setup-list holders share: one list of `Record`, replaced by a successful fetch of
// the collection and never changed by a write (the pages reload what they show). Each holder
// derives from it and names its four operations.
template <class Record> class JsonListHolder : public ChangeNotifier {
public:
    using Decoder = std::optional<QList<Record>> (*)(const QByteArray &, QString *);

    const QList<Record> &list() const { return list_; }

protected:
    JsonListHolder(QString path, Decoder decoder)
        : path_(std::move(path))
        , decoder_(decoder)
    {
    }

    void fetchList(crud::OutcomeCompletion done)
    {
        jsonrequests::fetch(this, path_, crud::assignList(list_, decoder_), std::move(done));
    }
    void createEntry(Json body, crud::OutcomeCompletion done)
    {
        jsonrequests::create(this, path_, std::move(body), std::move(done));
    }
    void updateEntry(qint64 id, Json body, crud::OutcomeCompletion done)
    {
        jsonrequests::update(this, path_, id, std::move(body), std::move(done));
    }
    void removeEntry(qint64 id, crud::OutcomeCompletion done)
    {
        jsonrequests::remove(this, path_, id, std::move(done));
    }

private:
    QString path_;
    Decoder decoder_;
    QList<Record> list_;
};
