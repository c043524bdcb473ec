#include "core/networkmodule.h"

#include <QFile>
#include <QThreadPool>

#include <climits>

#include <dlfcn.h>
#include <unistd.h>

namespace network {

namespace {

QString lastError()
{
    const char *why = dlerror();
    return why ? QString::fromLocal8Bit(why) : QStringLiteral("unknown error");
}

// The folder of the running program, read from the kernel rather than from argv[0] or the working
// folder, so that where the module is loaded from is never up to the environment.
QString programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return QString();
    const QString file = QFile::decodeName(QByteArray(path, length));
    return file.left(file.lastIndexOf(QLatin1Char('/')));
}

} // namespace

Module openModule(const QString &path)
{
    Module result;
    const QByteArray name = QFile::encodeName(path);
    // A bare file name is only looked for among the objects already loaded; a path is opened.
    const bool loadedOnly = !path.contains(QLatin1Char('/'));
    void *handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL | (loadedOnly ? RTLD_NOLOAD : 0));
    if (!handle) {
        result.error = loadedOnly ? QStringLiteral("%1 is not loaded").arg(path) : lastError();
        return result;
    }
    // Never closed: its objects (the network managers) live for the whole run.
    result.factory = reinterpret_cast<Factory>(dlsym(handle, kFactoryName));
    if (!result.factory)
        result.error = lastError();
    return result;
}

const Module &module()
{
    static const Module loaded = [] {
        const QString folder = programFolder();
        if (folder.isEmpty())
            return Module {nullptr, QStringLiteral("the program's folder is unknown")};
        return openModule(folder + QLatin1Char('/') + QLatin1String(kFileName));
    }();
    return loaded;
}

std::unique_ptr<Transport> newTransport(QObject *parent)
{
    const Factory make = module().factory;
    return std::unique_ptr<Transport>(make ? make(parent) : nullptr);
}

void preload()
{
    // The global pool is waited for when the application ends, so a load never outlives it.
    QThreadPool::globalInstance()->start([] { module(); });
}

} // namespace network
