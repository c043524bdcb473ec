// Files kept in memory by the service: uploaded photos and logos and the sample pictures, served
// under /storage/<kind>/<n>.
#include "routes.h"

#include <QBuffer>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>

namespace {

// One kept file. It holds no id of its own: its place in the list, counted from 1, is the number
// in its address.
struct StoredFile {
    QString kind;
    QByteArray type;
    QByteArray bytes;
};

// One list and one numbering for all kinds. It only grows, so an address given out stays valid
// until the process ends.
QList<StoredFile> &storedFiles()
{
    static QList<StoredFile> files;
    return files;
}

// Falls back to the loopback address, without a port, when the request names no host.
QByteArray hostOf(const HttpRequest &req)
{
    const QByteArray host = req.header("host");
    return host.isEmpty() ? QByteArrayLiteral("127.0.0.1") : host;
}

} // namespace

std::string keepFile(
    const HttpRequest &req, const QString &kind, const QByteArray &type, const QByteArray &bytes)
{
    // Appending comes first because the size afterwards is the new file's number: the first file
    // gets 1 and the next 2, whatever their kinds.
    storedFiles().append({kind, type, bytes});
    return QStringLiteral("http://%1/storage/%2/%3")
        .arg(QString::fromUtf8(hostOf(req)), kind)
        .arg(storedFiles().size())
        .toStdString();
}

QByteArray uploadType(const MultipartPart &part)
{
    return QMimeDatabase()
        .mimeTypeForFileNameAndData(QString::fromUtf8(part.filename), part.data)
        .name()
        .toUtf8();
}

QByteArray samplePicture(const QColor &color, const QColor &accent)
{
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.fillRect(QRect(40, 200, 400, 80), accent);
    painter.fillRect(QRect(300, 40, 120, 120), accent.lighter(130));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

BRINMOOR_ROUTES(storage)
{
    routes.get("/storage/{kind}/{n}", [](const HttpRequest &, const RouteParams &p) {
        const qint64 n = p.id(QStringLiteral("n"));
        // The range test must precede at(), which needs a valid index. A stored number asked for
        // under another kind is also a 404, as is 0.
        if (n < 1 || n > storedFiles().size()
            || storedFiles().at(n - 1).kind != p.value(QStringLiteral("kind")))
            return HttpResponse::json(404, {{"message", "Not Found"}});
        const StoredFile &file = storedFiles().at(n - 1);
        return HttpResponse::text(200, file.bytes, file.type);
    });
}
