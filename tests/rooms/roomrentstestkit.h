#pragma once

// What the room-rent tests share beyond the room kit: sample replies and the scripted outcomes
// of a request.

#include "roomstestkit.h"
#include "ui/crud.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>

namespace rentstest {

// Five rooms; "102" is the number of two of them (ids 2 and 5), and room 4 has none.
inline const QByteArray fiveRooms = R"([{"id":1,"number":"101","type":"Single","rate":1500},)"
                                    R"({"id":2,"number":"102","type":"Double"},)"
                                    R"({"id":3,"number":"201","type":"Suite"},)"
                                    R"({"id":4,"number":null},)"
                                    R"({"id":5,"number":"102","type":"Double"}])";
inline const QByteArray threeRooms = R"([{"id":7,"number":"301"},{"id":8,"number":"302"},)"
                                     R"({"id":9,"number":"303"}])";
inline const QByteArray threeTypes = R"([{"name":"Regular"},{"name":null},{"name":"Weekend"}])";
inline const QByteArray twoRents
    = R"([{"id":1,"room_id":1,"type":"Regular","rent":"1500","number":"101"},)"
      R"({"id":2,"room_id":3,"type":null,"rent":"5200","number":"201"}])";
inline const QByteArray rent1
    = R"({"id":1,"room_id":3,"type":"Weekend","rent":"5200","number":"201"})";
inline const QByteArray rent2 = R"({"id":2,"room_id":1,"type":"Regular","rent":"1500",)"
                                R"("number":"101"})";

// How the service answers one request.
enum class Outcome {
    Ok, // 200 with the given body
    ErrorsObject, // 422 {"message": ..., "errors": {"rent": [...]}}
    ErrorsText, // 422 {"errors": "..."}
    NotJson, // 200 with a body that is not JSON
    NotJsonError, // 500 with a body that is not JSON
    Undecodable, // 200, JSON of the wrong shape for the decoder
    NoReply, // the connection closes without an answer
};

inline QByteArray outcomeBody(Outcome outcome, const QByteArray &okBody)
{
    switch (outcome) {
    case Outcome::Ok:
        return okBody;
    case Outcome::ErrorsObject:
        return R"({"message":"The given data was invalid.",)"
               R"("errors":{"rent":["The rent field is required."]}})";
    case Outcome::ErrorsText:
        return R"({"errors":"Room rent not found"})";
    case Outcome::NotJson:
    case Outcome::NotJsonError:
        return "<html><body>Bad Gateway</body></html>";
    case Outcome::Undecodable:
        return R"([{"id":"1","name":5,"number":7,"rent":1500}])";
    case Outcome::NoReply:
        return {};
    }
    return {};
}

inline int outcomeStatus(Outcome outcome)
{
    switch (outcome) {
    case Outcome::ErrorsObject:
    case Outcome::ErrorsText:
        return 422;
    case Outcome::NotJsonError:
        return 500;
    default:
        return 200;
    }
}

// Scripts the answer of `method` `path`.
inline void script(TestService &service, const QByteArray &method, const QString &path,
    Outcome outcome, const QByteArray &okBody = QByteArray(R"({"message":"ok"})"), int delayMs = 0)
{
    if (outcome == Outcome::NoReply) {
        service.drop(method, path);
        return;
    }
    ReplyOptions options;
    options.delayMs = delayMs;
    if (outcome == Outcome::NotJson || outcome == Outcome::NotJsonError)
        options.contentType = "text/html";
    service.reply(method, path, outcomeStatus(outcome), outcomeBody(outcome, okBody), options);
}

// What a change of the rents that shows none of the service's words tells the user of `outcome`:
// that a delete was refused, and, without a reply, that whether it was carried out is not known.
inline QStringList toldOf(Outcome outcome, bool deletes)
{
    if (deletes)
        return pagekit::wordlessDeleteTexts(
            outcome == Outcome::NoReply ? 0 : outcomeStatus(outcome));
    if (outcome == Outcome::NoReply)
        return {"floating: " + crud::noReplyText()};
    return {};
}

// Whether the debug console shows `line` exactly, and how often.
inline int consoleCount(const QString &line)
{
    return int(roomstest::consoleLines().count(line));
}

} // namespace rentstest

Q_DECLARE_METATYPE(rentstest::Outcome)
