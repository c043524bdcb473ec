// The hotel's rooms as the service sends them, and a loopback server that serves them, for the
// benchmarks of the room list and the room board.

#pragma once

#include "core/serviceclient.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// GET /api/rooms with `count` rooms (about 230 bytes of JSON each).
inline QByteArray roomsJson(int count)
{
    static const char *const types[] = {"Deluxe", "Standard", "Suite", "Twin", "Family"};
    static const char *const facings[] = {"Sea", "Garden", "Street", "Pool"};
    static const char *const descriptions[] = {"A quiet room above the garden", "", "Sea view"};
    QByteArray out;
    out.reserve(qsizetype(count) * 230);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        const QByteArray description = i % 4 == 3
            ? QByteArray("null")
            : '"' + QByteArray(descriptions[i % 3]) + '"';
        out += QStringLiteral(R"({"id":%1,"hotel_id":7,"number":"%2","type":"%3","beds":"%4",)"
                              R"("rate":%5,"facing":"%6","situate":"Floor %7","area":"%8 sqft",)"
                              R"("bath":"%9","description":)")
                   .arg(i + 1)
                   .arg(100 + i)
                   .arg(types[i % 5])
                   .arg(1 + i % 3)
                   .arg(2500 + (i % 7) * 250)
                   .arg(facings[i % 4])
                   .arg(i % 12)
                   .arg(250 + (i % 5) * 50)
                   .arg(i % 3 ? "Available" : "Not Available")
                   .toUtf8();
        out += description;
        out += QStringLiteral(R"(,"photo":"storage/rooms/%1/front.jpg","occupancy":%2})")
                   .arg(i + 1)
                   .arg(1 + i % 4)
                   .toUtf8();
    }
    out += ']';
    return out;
}

// GET /api/bookings, the board's rooms with their current bookings: the same `count` rooms, one
// in three booked.
inline QByteArray boardJson(int count)
{
    static const char *const types[] = {"Deluxe", "Standard", "Suite", "Twin", "Family"};
    static const char *const facings[] = {"Sea", "Garden", "Street", "Pool"};
    QByteArray out;
    out.reserve(qsizetype(count) * 190);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        out += QStringLiteral(R"({"id":%1,"number":"%2","rate":%3,"type":"%4","situate":"Floor %5",)"
                              R"("facing":"%6","beds":"%7","bookings":)")
                   .arg(i + 1)
                   .arg(100 + i)
                   .arg(2500 + (i % 7) * 250)
                   .arg(types[i % 5])
                   .arg(i % 12)
                   .arg(facings[i % 4])
                   .arg(1 + i % 3)
                   .toUtf8();
        out += i % 3 == 0
            ? QStringLiteral(R"([{"id":%1,"room_id":%2,"status":1,"booking_id":%3}]})")
                  .arg(i + 1)
                  .arg(i + 1)
                  .arg(5000 + i)
                  .toUtf8()
            : QByteArray("[]}");
    }
    out += ']';
    return out;
}

// Answers each GET with the body given for its path (`fallback` for any other path; a 404 when
// that is empty). Moved to a thread of its own, so that the UI thread only sees the client.
class LoopbackServer : public QTcpServer {
public:
    LoopbackServer(QHash<QByteArray, QByteArray> bodies, QByteArray fallback = {})
        : bodies_(std::move(bodies))
        , fallback_(std::move(fallback))
    {
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        auto *request = new QByteArray;
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
            const QByteArray path = line.value(1).split('?').value(0);
            request->clear();
            const QByteArray body = bodies_.value(path, fallback_);
            if (body.isEmpty()) {
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                return;
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n");
            socket->write(body);
        });
        connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
            delete request;
            socket->deleteLater();
        });
    }

private:
    QHash<QByteArray, QByteArray> bodies_;
    QByteArray fallback_;
};

// Starts `server` on the loopback on `thread` and points the service client at it.
inline void serveFromThread(LoopbackServer &server, QThread &thread)
{
    server.listen(QHostAddress::LocalHost);
    server.moveToThread(&thread);
    thread.start();
    ServiceClient::instance().setBaseUrl(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())));
    ServiceClient::instance().setTokenSource([] { return std::optional<QString>("bench"); });
}
