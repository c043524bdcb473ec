/*
 * Speaks enough HTTP/1.1 over a QTcpServer to give a client the replies a handler chooses.
 * Arriving bytes join their connection's buffer; processBuffer() cuts whole requests from it,
 * announces each through requestReceived and passes the handler's response to respond(). While an
 * answer is pending, the connection's busy flag stops further parsing; writeWaiting() or the end
 * of drip() clears it and returns to the buffer. The connections_ map owns the state of each
 * socket, and timers and socket signals look it up there again, since it may be gone by the time
 * they run.
 */
#include "support/httpserver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Splits the parameters of a header value (`form-data; name="a;b"; filename="x"`), honouring
// quoted strings. Returns lower-case names with their values, quotes removed.
QList<QPair<QByteArray, QByteArray>> headerParams(const QByteArray &value)
{
    QList<QPair<QByteArray, QByteArray>> out;
    qsizetype i = 0;
    const qsizetype n = value.size();
    // Skip the first token (the type itself).
    while (i < n && value[i] != ';')
        ++i;
    // Each round starts with i on a ';'. In `multipart/form-data; boundary=X1` the skip above
    // stops at the ';', the name reads boundary, and the unquoted value runs to the end of the
    // text: X1.
    while (i < n) {
        ++i; // ';'
        while (i < n && (value[i] == ' ' || value[i] == '\t'))
            ++i;
        qsizetype start = i;
        while (i < n && value[i] != '=' && value[i] != ';')
            ++i;
        const QByteArray name = value.mid(start, i - start).trimmed().toLower();
        QByteArray v;
        if (i < n && value[i] == '=') {
            ++i;
            if (i < n && value[i] == '"') {
                ++i;
                start = i;
                // Only the closing quote ends a quoted value, so a ';' inside it stays part of the
                // value.
                while (i < n && value[i] != '"')
                    ++i;
                v = value.mid(start, i - start);
                if (i < n)
                    ++i; // closing quote
                while (i < n && value[i] != ';')
                    ++i;
            } else {
                start = i;
                while (i < n && value[i] != ';')
                    ++i;
                v = value.mid(start, i - start).trimmed();
            }
        }
        // A stray ';' gives an empty name and is dropped; a parameter without '=' is kept with an
        // empty value.
        if (!name.isEmpty())
            out.append({name, v});
    }
    return out;
}

QByteArray headerIn(const HeaderList &headers, const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    for (const auto &[k, v] : headers) {
        if (k.toLower() == lower)
            return v;
    }
    return QByteArray();
}

// headerIn() returns an empty array both for a missing header and for one sent with an empty
// value; this tells the two apart.
bool headerPresent(const HeaderList &headers, const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    for (const auto &h : headers) {
        if (h.first.toLower() == lower)
            return true;
    }
    return false;
}

QString formDecode(QByteArray s)
{
    // The '+' signs must go first: decoding first would turn %2B into a '+' and then into a space.
    // So "a+b%2Bc" gives "a b+c".
    s.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(s));
}

// Decodes a chunked body starting at `from`. Returns false while it is incomplete; else the
// decoded body and the end offset.
bool dechunk(const QByteArray &buf, qsizetype from, QByteArray *body, qsizetype *end)
{
    // Example from offset 0: in "5\r\nhello\r\n0\r\n\r\n" the size line ends at 1, the data starts
    // at 3 and the next size line at 10. Size 0 moves pos to 13, the empty line there ends the
    // body, and the end offset is 15.
    qsizetype pos = from;
    QByteArray out;
    for (;;) {
        const qsizetype lineEnd = buf.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return false;
        QByteArray sizeText = buf.mid(pos, lineEnd - pos);
        // A chunk extension after ';' is cut off: "1a;x=y" reads as hexadecimal 1a, 26 bytes.
        const qsizetype semi = sizeText.indexOf(';');
        if (semi >= 0)
            sizeText.truncate(semi);
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return false;
        pos = lineEnd + 2;
        if (size == 0) {
            // Trailers, then an empty line.
            for (;;) {
                const qsizetype e = buf.indexOf("\r\n", pos);
                if (e < 0)
                    return false;
                const bool empty = e == pos;
                pos = e + 2;
                if (empty)
                    break;
            }
            *body = out;
            *end = pos;
            return true;
        }
        // The 2 is the line break that closes the chunk's data; it must have arrived too, as pos
        // steps over it. The outputs are written only once the whole body is there.
        if (buf.size() < pos + size + 2)
            return false;
        out += buf.mid(pos, size);
        pos += size + 2;
    }
}

} // namespace

// ---- HttpRequest ----------------------------------------------------------------------------

QByteArray HttpRequest::header(const QByteArray &name) const
{
    return headerIn(headers, name);
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    return headerPresent(headers, name);
}

QList<QByteArray> HttpRequest::headerNames() const
{
    QList<QByteArray> out;
    for (const auto &h : headers)
        out << h.first.toLower();
    return out;
}

QString HttpRequest::queryItem(const QString &key) const
{
    // FullyDecoded resolves percent escapes but leaves a '+' as it is, unlike formFields(), which
    // reads it as a space.
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

std::optional<nlohmann::ordered_json> HttpRequest::json() const
{
    // The last argument turns exceptions off, so a body that is no JSON, an empty one included,
    // comes back as a discarded value and gives nullopt.
    auto doc = nlohmann::ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (doc.is_discarded())
        return std::nullopt;
    return doc;
}

// The pointer leads into this request's own list of parts, so it must not outlive the request.
// When several parts share a name, the first is returned.
const MultipartPart *HttpRequest::part(const QByteArray &name) const
{
    for (const MultipartPart &p : parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

QList<QByteArray> HttpRequest::partNames() const
{
    QList<QByteArray> out;
    for (const MultipartPart &p : parts)
        out << p.name;
    return out;
}

QList<QPair<QString, QString>> HttpRequest::formFields() const
{
    // Multipart parts that carry a filename are uploads and are left out, even when the filename
    // is empty. For a body of any other type the list stays empty.
    QList<QPair<QString, QString>> out;
    const QByteArray type = header("content-type").toLower();
    if (type.startsWith("multipart/")) {
        for (const MultipartPart &p : parts) {
            if (!p.hasFilename)
                out.append({QString::fromUtf8(p.name), p.text()});
        }
    } else if (type.startsWith("application/x-www-form-urlencoded")) {
        for (const QByteArray &pair : body.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            if (eq < 0)
                out.append({formDecode(pair), QString()});
            else
                out.append({formDecode(pair.left(eq)), formDecode(pair.mid(eq + 1))});
        }
    }
    return out;
}

std::optional<QString> HttpRequest::field(const QString &name) const
{
    // Form fields come first, and the first of several with the same name wins; the JSON body is
    // tried only when none matches.
    for (const auto &[k, v] : formFields()) {
        if (k == name)
            return v;
    }
    if (const auto doc = json(); doc && doc->is_object()) {
        const auto it = doc->find(name.toStdString());
        // A JSON null counts as absent. Strings come back without quotes, other values as their
        // JSON text: 12 gives "12" and true gives "true".
        if (it != doc->end() && !it->is_null())
            return it->is_string() ? QString::fromStdString(it->get<std::string>())
                                   : QString::fromStdString(it->dump());
    }
    return std::nullopt;
}

std::optional<QString> HttpRequest::bearerToken() const
{
    const QByteArray auth = header("authorization");
    // The scheme must match exactly, in case and with its single space; those 7 characters are
    // then cut off, so "Bearer tok" gives "tok".
    if (!auth.startsWith("Bearer "))
        return std::nullopt;
    return QString::fromUtf8(auth.mid(7));
}

// ---- HttpResponse ---------------------------------------------------------------------------

HttpResponse HttpResponse::json(int status, const nlohmann::ordered_json &body)
{
    HttpResponse r;
    r.status = status;
    // Compact output with non-ASCII text left unescaped. The replace handler puts a replacement
    // character where the text is not valid UTF-8; the default handler would throw.
    const std::string text
        = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    r.body = QByteArray(text.data(), qsizetype(text.size()));
    return r;
}

HttpResponse HttpResponse::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

// ---- parsing helpers ------------------------------------------------------------------------

namespace http {

QByteArray boundaryOf(const QByteArray &contentType)
{
    // headerParams() lower-cases names only, so the boundary keeps its case, as it must to match
    // the delimiters in the body.
    for (const auto &[name, value] : headerParams(contentType)) {
        if (name == "boundary")
            return value;
    }
    return QByteArray();
}

QList<MultipartPart> parseMultipart(const QByteArray &body, const QByteArray &boundary)
{
    QList<MultipartPart> parts;
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    // Each round starts with pos on a delimiter. A part is added only when a further delimiter
    // follows its data, so a body cut off in the middle keeps the parts before the cut.
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            break;
        MultipartPart part;
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
            const qsizetype colon = l.indexOf(':');
            if (colon <= 0)
                continue;
            part.headers.append({l.left(colon).trimmed(), l.mid(colon + 1).trimmed()});
        }
        const QByteArray disposition = headerIn(part.headers, "content-disposition");
        for (const auto &[name, value] : headerParams(disposition)) {
            if (name == "name") {
                part.name = value;
            } else if (name == "filename") {
                part.filename = value;
                part.hasFilename = true;
            }
        }
        part.contentType = headerIn(part.headers, "content-type");
        const qsizetype dataStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, not to the data: "hi\r\n--X"
        // yields "hi". Line breaks inside the data are kept.
        const qsizetype next = body.indexOf("\r\n" + delimiter, dataStart);
        if (next < 0)
            break;
        part.data = body.mid(dataStart, next - dataStart);
        parts.append(part);
        // Steps over the line break only, so that pos stands on the delimiter again for the next
        // round.
        pos = next + 2;
    }
    return parts;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 419:
        return "Page Expired";
    case 422:
        return "Unprocessable Content";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        // A code not listed, such as 418, still gets a word, so the status line keeps its three
        // parts.
        return "Status";
    }
}

} // namespace http

// ---- HttpServer -----------------------------------------------------------------------------

struct HttpServer::Connection {
    // Becomes null by itself when the socket is destroyed; the loops and handlers that use it test
    // it first.
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool busy = false; // a reply is pending (delayed, hanging, endless or dripping)
    bool unanswered = false; // a request was taken and its answer is not written in full yet
    qint64 poured = 0; // bytes of an endless body sent so far
};

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
    , server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

HttpServer::~HttpServer()
{
    closeConnections();
}

bool HttpServer::listen(const QHostAddress &address, quint16 port)
{
    // Port 0 lets the system pick a free port, which port() then reports.
    return server_->listen(address, port);
}

quint16 HttpServer::port() const
{
    return server_->serverPort();
}

QHostAddress HttpServer::address() const
{
    return server_->serverAddress();
}

QString HttpServer::errorString() const
{
    return server_->errorString();
}

void HttpServer::closeConnections()
{
    // The map is emptied and the socket's signals cut before abort(), which emits disconnected at
    // once; otherwise the slot for that signal would run in the middle of this loop. The sockets
    // go through deleteLater() because a slot of theirs may still be running.
    const auto all = connections_;
    connections_.clear();
    for (auto it = all.begin(); it != all.end(); ++it) {
        QTcpSocket *socket = it.key();
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        delete it.value();
    }
}

void HttpServer::onNewConnection()
{
    // One newConnection signal can stand for several waiting clients, so the queue is drained.
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        // Sends small writes at once instead of gathering them, which matters for answers dripped
        // byte by byte.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *c = new Connection;
        c->socket = socket;
        connections_.insert(socket, c);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Connection *conn = connections_.value(socket))
                onReadyRead(conn);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // take() removes the entry before the state is deleted, so a later look-up of this
            // socket finds nothing instead of a dangling pointer.
            if (Connection *gone = connections_.take(socket)) {
                delete gone;
                socket->deleteLater();
            }
        });
    }
}

void HttpServer::onReadyRead(Connection *c)
{
    if (!c->socket)
        return;
    c->buffer += c->socket->readAll();
    processBuffer(c);
}

void HttpServer::processBuffer(Connection *c)
{
    // Serves requests sent back to back one after the other, in order. A response that sets busy
    // ends the loop, and the rest stays in the buffer until that answer is done.
    while (!c->busy && c->socket) {
        const qsizetype headEnd = c->buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = c->buffer.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() < 3) {
            // abort() emits disconnected at once, and its slot deletes the connection, so c must
            // not be touched after this line.
            c->socket->abort();
            return;
        }
        HttpRequest req;
        req.method = requestLine[0];
        req.target = requestLine[1];
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                req.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        const qsizetype bodyStart = headEnd + 4;
        qsizetype end = bodyStart;
        // A chunked body takes precedence over Content-Length. While the body is incomplete
        // nothing is taken from the buffer, and the head is parsed again when more bytes arrive.
        if (req.header("transfer-encoding").toLower().contains("chunked")) {
            if (!dechunk(c->buffer, bodyStart, &req.body, &end))
                return; // wait for more
        } else {
            // A missing or unreadable length reads as 0, which gives an empty body. With the head
            // ending at 100 and a length of 20, the body starts at 104 and 124 bytes are needed.
            const qsizetype length = req.header("content-length").toLongLong();
            if (c->buffer.size() < bodyStart + length)
                return;
            req.body = c->buffer.mid(bodyStart, length);
            end = bodyStart + length;
        }
        // What remains after the cut is the start of the next request, so this must come before
        // the answer, which can lead back into this parser.
        c->buffer.remove(0, end);

        // For "/api/parkings?page=2" the path is "/api/parkings" and the raw query "page=2". The
        // split comes before the decoding, so an escaped %3F in the path is not taken for the
        // start of the query.
        const qsizetype q = req.target.indexOf('?');
        const QByteArray rawPath = q < 0 ? req.target : req.target.left(q);
        req.rawQuery = q < 0 ? QByteArray() : req.target.mid(q + 1);
        req.path = QUrl::fromPercentEncoding(rawPath);
        req.query = QUrlQuery(QString::fromLatin1(req.rawQuery));
        const QByteArray type = req.header("content-type");
        if (type.toLower().startsWith("multipart/"))
            req.parts = http::parseMultipart(req.body, http::boundaryOf(type));

        // Listeners get the request before the handler picks its response.
        Q_EMIT requestReceived(req);
        HttpResponse response;
        if (handler_) {
            response = handler_(req);
        } else {
            response = HttpResponse::json(404, {{"message", "Not Found"}});
        }
        respond(c, req, response);
    }
}

// The kinds of answer are tried in a fixed order: drop, hang, endless, drip, then held or delayed,
// then at once. A response with several of them set follows the first that matches, so a held drop
// waits while a held drip does not.
void HttpServer::respond(Connection *c, const HttpRequest &request, const HttpResponse &response)
{
    QTcpSocket *socket = c->socket;
    if (!socket)
        return;
    // A dropped connection answers at once (the client learns it from the close), or when it is
    // released if it is held; every answer written later leaves the request unanswered until its
    // last byte (a hanging or endless one, for good).
    if (response.drop && response.held) {
        c->busy = true;
        c->unanswered = true;
        held_.append(
            Held {request.method, request.path, QPointer<QTcpSocket>(socket), {}, false, true});
        return;
    }
    if (response.drop) {
        // Closed once control is back in the event loop: the connection's state is still in use.
        c->busy = true;
        QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        return;
    }
    if (response.hang) {
        c->busy = true; // nothing more is answered on this connection
        c->unanswered = true;
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
        + http::reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    // An endless body has no length to announce, so it goes out in chunks; the others state their
    // exact size, which lets the client reuse the connection.
    if (response.endless)
        out += "Transfer-Encoding: chunked\r\n";
    else
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[k, v] : response.headers)
        out += k + ": " + v + "\r\n";
    const bool close = request.header("connection").toLower() == "close";
    out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";

    if (response.endless) {
        c->busy = true; // the connection carries nothing else
        c->unanswered = true;
        socket->write(out);
        pour(socket);
        return;
    }
    if (response.dripMs > 0) {
        c->busy = true;
        c->unanswered = true;
        socket->write(out);
        drip(socket, response.body, response.dripMs, close);
        return;
    }
    out += response.body;

    if (response.delayMs <= 0 && !response.held) {
        socket->write(out);
        // Marks the connection busy so that the loop in processBuffer() stops, and queues the
        // close because that loop still uses the connection's state.
        if (close) {
            c->busy = true;
            QMetaObject::invokeMethod(
                socket, &QTcpSocket::disconnectFromHost, Qt::QueuedConnection);
        }
        return;
    }
    c->busy = true;
    c->unanswered = true;
    const QPointer<QTcpSocket> guard(socket);
    // Held is tested before the delay, so a response with both waits for releaseHeld() and starts
    // no timer.
    if (response.held) {
        held_.append(Held {request.method, request.path, guard, out, close});
        return;
    }
    // With the socket as its context, the timer does not fire once the socket has been destroyed.
    QTimer::singleShot(response.delayMs, socket,
        [this, guard, out, close] { writeWaiting(guard, out, close); });
}

void HttpServer::writeWaiting(const QPointer<QTcpSocket> &socket, const QByteArray &out, bool close)
{
    QTcpSocket *s = socket;
    // The client may have left during the wait; its entry is then gone and the answer is dropped.
    Connection *conn = s ? connections_.value(s) : nullptr;
    if (!conn)
        return;
    s->write(out);
    conn->unanswered = false;
    if (close) {
        // The close can emit disconnected at once and delete the connection's state, so conn is
        // not used after it.
        s->disconnectFromHost();
        return;
    }
    conn->busy = false;
    // Requests that arrived during the wait are already in the buffer, and no new readyRead would
    // announce them, so they are taken up here.
    processBuffer(conn);
}

int HttpServer::releaseHeld(const QByteArray &method, const QString &path)
{
    // Matches are moved out of held_ before any is answered: writing an answer can parse the
    // connection's next request, and its response may be held in turn and change held_. An empty
    // method or path matches any.
    QList<Held> waiting;
    for (qsizetype i = 0; i < held_.size();) {
        const Held &h = held_.at(i);
        if ((method.isEmpty() || h.method == method) && (path.isEmpty() || h.path == path))
            waiting.append(held_.takeAt(i));
        else
            ++i;
    }
    for (const Held &h : std::as_const(waiting)) {
        if (!h.drop) {
            writeWaiting(h.socket, h.out, h.close);
        } else if (QTcpSocket *s = h.socket) {
            // Cleared before abort(), whose disconnected signal deletes the connection's state.
            if (Connection *conn = connections_.value(s))
                conn->unanswered = false;
            s->abort();
        }
    }
    // Counts the answers taken off the list, including those whose client has already gone.
    return int(waiting.size());
}

int HttpServer::unansweredCount() const
{
    int n = 0;
    // Counts connections, but each has at most one request in progress, as busy keeps the next one
    // in the buffer. A request dropped at once is not counted.
    for (const Connection *c : connections_) {
        if (c->unanswered)
            ++n;
    }
    return n;
}

void HttpServer::pour(QTcpSocket *socket)
{
    // A chunk per millisecond while the client keeps up: paced by a timer, so the server, which
    // shares its thread with the client in the tests, leaves the client room to read.
    constexpr qint64 kChunk = 64 << 10;
    // The cap is 1 GiB, which is 16384 chunks of 65536 bytes. At the cap the socket is closed
    // without the closing zero-size chunk, so the client sees a body that was cut off.
    constexpr qint64 kAtMost = qint64(1) << 30;
    static const QByteArray chunk
        = QByteArray::number(kChunk, 16) + "\r\n" + QByteArray(kChunk, ' ') + "\r\n";
    const QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(1, socket, [this, guard] {
        QTcpSocket *s = guard;
        Connection *c = s ? connections_.value(s) : nullptr;
        if (!c)
            return;
        if (c->poured >= kAtMost) {
            s->disconnectFromHost();
            return;
        }
        // Nothing is added while 4 chunks or more (262144 bytes) still wait to be sent, so a
        // client that reads slowly does not make the buffer grow. The timer is set again either
        // way.
        if (s->bytesToWrite() < 4 * kChunk) {
            s->write(chunk);
            c->poured += kChunk;
        }
        pour(s);
    });
}

void HttpServer::drip(QTcpSocket *socket, QByteArray rest, int everyMs, bool close)
{
    const QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(everyMs, socket, [this, guard, rest, everyMs, close] {
        QTcpSocket *s = guard;
        Connection *conn = s ? connections_.value(s) : nullptr;
        if (!conn)
            return;
        // The answer counts as done one tick after its last byte: with 3 bytes at 10 ms, they
        // leave at 10, 20 and 30 ms, and the connection is freed at 40 ms. An empty body is done
        // at the first tick.
        if (!rest.isEmpty()) {
            s->write(rest.left(1));
            drip(s, rest.mid(1), everyMs, close);
            return;
        }
        conn->unanswered = false;
        if (close) {
            s->disconnectFromHost();
            return;
        }
        // As in writeWaiting(), the connection is freed first; processBuffer() does nothing while
        // busy is set.
        conn->busy = false;
        processBuffer(conn);
    });
}
