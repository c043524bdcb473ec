// brinmoor-testservice: the hotel's web service in miniature, answering from memory with a little
// sample data, so that the client can be tried on one machine. It listens on the loopback address
// only.
//
//   brinmoor-testservice [--port N]      (default 8765, the default base address of the client)

#include "routes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brinmoor-testservice"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local test service for the Brinmoor client"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringList {QStringLiteral("p"), QStringLiteral("port")},
        QStringLiteral("Port to listen on (loopback only)."), QStringLiteral("N"),
        QStringLiteral("8765"));
    const QCommandLineOption quietOption(QStringList {QStringLiteral("q"), QStringLiteral("quiet")},
        QStringLiteral("Do not print each request."));
    parser.addOption(portOption);
    parser.addOption(quietOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        QTextStream(stderr) << "brinmoor-testservice: bad port: " << parser.value(portOption)
                            << '\n';
        return 2;
    }

    MemoryStore store;
    RouteTable routes;
    installAllRoutes(routes, store);

    HttpServer server;
    const bool quiet = parser.isSet(quietOption);
    server.setHandler([&routes, quiet](const HttpRequest &request) {
        const HttpResponse response = routes.dispatch(request);
        if (!quiet) {
            // Method, path and status only: headers and bodies may carry tokens and passwords.
            QTextStream(stdout) << request.method << ' ' << request.path << " -> "
                                << response.status << Qt::endl;
        }
        return response;
    });
    if (!server.listen(QHostAddress::LocalHost, quint16(port))) {
        QTextStream(stderr) << "brinmoor-testservice: cannot listen on 127.0.0.1:" << port << ": "
                            << server.errorString() << '\n';
        return 1;
    }
    QTextStream(stdout) << "brinmoor-testservice listening on http://127.0.0.1:" << server.port()
                        << " (" << routes.size() << " routes)" << Qt::endl;
    return app.exec();
}
