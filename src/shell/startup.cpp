/*
 * Opens the local boxes and connects the service client to its address and token. The store is
 * initialised before any box is opened, and the first box that fails ends the run, so the ones
 * before it stay open and the later ones are not tried.
 */
#include "shell/startup.h"

#include "core/boxstore.h"
#include "core/serviceclient.h"
#include "settings.h"

const QStringList &localBoxNames()
{
    static const QStringList names = {
        QStringLiteral("registationdata"),
        QStringLiteral("logindata"),
        QStringLiteral("singleroombooking"),
        QStringLiteral("theme"),
    };
    return names;
}

QString openLocalStore(const QString &documentsFolder)
{
    if (documentsFolder.isEmpty())
        return QStringLiteral("no documents folder was found for this user");
    BoxStore &store = BoxStore::instance();
    store.init(documentsFolder);
    for (const QString &name : localBoxNames()) {
        const BoxStore::Opened opened = store.open(name);
        if (!opened.box)
            return QStringLiteral("the box \"%1\" could not be opened in %2: %3")
                .arg(name, documentsFolder, opened.error);
    }
    return {};
}

void connectServiceClient()
{
    ServiceClient &client = ServiceClient::instance();
    client.setBaseUrl(QUrl(QString::fromUtf8(settings::hotelurl)));
    // The token is looked up on each call of this function, so a token changed in the box is
    // picked up without connecting again. A missing box and a null token both give no value.
    client.setTokenSource([]() -> std::optional<QString> {
        Box *login = BoxStore::instance().box(QStringLiteral("logindata"));
        if (!login)
            return std::nullopt;
        const BoxValue token = login->get(QStringLiteral("token"));
        if (token.isNull())
            return std::nullopt;
        return token.toText();
    });
}
