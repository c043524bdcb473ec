// brinmoor-boxdump: prints a box file's frames and the entries they add up to.
//
//   brinmoor-boxdump [--frames | --entries] FILE
//
// The file is only read; it is neither locked nor cut. Exit status: 0 for a sound file, 1 when
// it has a damaged end (which the program would cut off at the next opening), 2 when a frame
// cannot be read (the program would refuse to open the box), 3 for a usage or file error.

#include "core/boxformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace {

// The sign-in box holds the bearer token; a dump that is pasted into a support ticket must not
// carry it.
QString shown(const BoxKey &key, const BoxValue &value)
{
    if (key.isText() && key.toText() == u"token" && value.isText()) {
        return QStringLiteral("text (hidden, %1 bytes)").arg(value.toText().toUtf8().size());
    }
    return value.describe();
}

int usage(QTextStream &err)
{
    err << "usage: brinmoor-boxdump [--frames | --entries] FILE\n";
    return 3;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    bool frames = true, entries = true;
    QString path;
    const QStringList args = app.arguments().mid(1);
    for (const QString &arg : args) {
        if (arg == u"--frames")
            entries = false;
        else if (arg == u"--entries")
            frames = false;
        else if (arg.startsWith(u'-') || !path.isEmpty())
            return usage(err);
        else
            path = arg;
    }
    if (path.isEmpty() || (!frames && !entries))
        return usage(err);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "Cannot read " << path << ": " << file.errorString() << "\n";
        return 3;
    }
    const QByteArray bytes = file.readAll();

    if (frames)
        out << "frames of " << path << " (" << bytes.size() << " bytes):\n";
    const BoxFormat::ReadResult result
        = BoxFormat::readFrames(bytes, [&](BoxFormat::Frame &&frame) {
              if (!frames)
                  return;
              out << "  @" << frame.offset << "  " << frame.length << " bytes  "
                  << frame.key.describe() << " "
                  << (frame.deletion ? QStringLiteral("deleted")
                                     : QStringLiteral("= ") + shown(frame.key, frame.value))
                  << "\n";
          });

    switch (result.end) {
    case BoxFormat::ReadEnd::Complete:
        break;
    case BoxFormat::ReadEnd::DamagedEnd:
        out << "damaged end: " << result.error << "; " << (bytes.size() - result.validLength)
            << " bytes would be cut off\n";
        break;
    case BoxFormat::ReadEnd::Unreadable:
        out << "unreadable: " << result.error << "; the box would not open\n";
        break;
    }

    if (entries) {
        const BoxFormat::Contents contents
            = BoxFormat::readContents(QByteArrayView(bytes).first(result.validLength));
        QList<BoxKey> keys = contents.entries.keys();
        std::sort(keys.begin(), keys.end(), [](const BoxKey &a, const BoxKey &b) {
            if (a.isInteger() != b.isInteger())
                return a.isInteger();
            return a.isInteger() ? a.toInteger() < b.toInteger() : a.toText() < b.toText();
        });
        out << "entries (" << keys.size() << ", " << contents.superseded
            << " superseded frames):\n";
        for (const BoxKey &key : keys)
            out << "  " << key.describe() << " = " << shown(key, contents.entries.value(key))
                << "\n";
    }

    switch (result.end) {
    case BoxFormat::ReadEnd::Complete:
        return 0;
    case BoxFormat::ReadEnd::DamagedEnd:
        return 1;
    case BoxFormat::ReadEnd::Unreadable:
        return 2;
    }
    return 0;
}
