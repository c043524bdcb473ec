#pragma once

// The program's transport lives in a module of its own, libbrinmoor_network.so beside the
// program, which alone links QtNetwork. Linked into the program, QtNetwork and what it pulls in at
// exec (Kerberos, libproxy and their kin) cost every start-up several milliseconds of loading and
// relocation before the first frame, for a network the sign-in page does not use until Login is
// pressed. The program loads the module once the first frame is up (`preload`), or at the first
// request if that comes sooner (`module`).
//
// The service client and the picture loader speak to it through the classes below only: Qt Core
// types, plain callbacks instead of signals, every function virtual, so that the module needs no
// symbol of the program and the program none of QtNetwork.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QIODevice;
class QObject;

namespace network {

// How a call ended, apart from its HTTP status.
enum class Failure {
    None,
    Unreached, // no connection was made (refused, host not found, TLS handshake refused): no byte
               // of the request reached the service
    Transport, // no HTTP exchange: dropped, timed out, a proxy error, another connection fault
    Canceled, // aborted, or no data moved within the transfer timeout
    Resend, // the connection closed and the body could not be sent again
    Content, // the exchange took place, but its status is an error (4xx, 5xx) or unknown
};

struct Outcome {
    int status = 0; // the HTTP status; 0 when there was none
    Failure failure = Failure::None;
    QString errorString; // why, when `failure` is not None
    QByteArray reasonPhrase;
    QByteArray location; // the Location header, raw
    QByteArray contentType;
};

struct Request {
    QUrl url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers; // raw, in order
    // The body, open for reading, or null for none (a plain GET). The call owns it from then on.
    QIODevice *body = nullptr;
    bool zeroLength = false; // sends Content-Length: 0 (a request other than a GET without a body)
    int transferTimeoutMs = 30000; // no data moved for this long ends the call (Canceled)
    qint64 readBufferSize = 0; // 0: unlimited
    // 0: a redirect comes back as the reply, for the caller to follow. n > 0: up to n redirects
    // are followed by the transport, each only where `redirectAllowed` says so (else it aborts).
    int followRedirects = 0;
    std::function<bool(const QUrl &target)> redirectAllowed;
};

// One request on its way. It lives until its `finished` handler has returned (the reply is
// deleted later); no cookie goes out or is kept, no credentials are given or reused.
class Call {
public:
    virtual ~Call() = default;
    // The object the call lives in: a context for timers and connections that end with it.
    virtual QObject *object() = 0;
    virtual qint64 announcedLength() const = 0; // the Content-Length header; -1 when absent
    virtual qint64 bytesAvailable() const = 0;
    virtual qint64 read(char *data, qint64 maxSize) = 0;
    virtual QByteArray readAll() = 0;
    virtual bool isOpen() const = 0;
    virtual void abort() = 0; // ends the call (Canceled); `finished` runs within
    virtual Outcome outcome() const = 0;
};

struct Handlers {
    std::function<void(Call &)> metaDataChanged;
    std::function<void(Call &)> readyRead;
    std::function<void(Call &)> finished; // exactly once
};

class Transport {
public:
    virtual ~Transport() = default;
    virtual Call *send(const Request &request, Handlers handlers) = 0; // never null
    // The network access manager behind it (for tests that watch it).
    virtual QObject *manager() = 0;
};

// The module's one entry point (an extern "C" function of this name): a new transport whose
// objects live in `parent`'s thread, as its children.
using Factory = Transport *(*)(QObject *parent);
inline constexpr char kFactoryName[] = "brinmoorNetworkTransport";
inline constexpr char kFileName[] = "libbrinmoor_network.so";

struct Module {
    Factory factory = nullptr; // null when it could not be loaded
    QString error; // why not
};

// The module, loaded on the first call (from any thread; later calls wait for it and get the
// same): the file beside the program.
const Module &module();
// Loads the module at `path` (a file name alone: one already in the process).
Module openModule(const QString &path);
// A new transport whose objects are children of `parent` (loading the module first if need be);
// null when the module cannot be loaded (`module().error` says why).
std::unique_ptr<Transport> newTransport(QObject *parent);
// Starts loading the module on a worker thread and returns at once.
void preload();

} // namespace network
