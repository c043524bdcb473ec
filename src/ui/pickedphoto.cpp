#include "ui/pickedphoto.h"

#include "core/changenotifier.h"
#include "core/console.h"
#include "ui/crud.h"
#include "ui/seams.h"

#include <QFile>
#include <QFileInfo>

namespace pickedphoto {

void pick(ChangeNotifier *holder, QWidget *parent, std::optional<PickedPhoto> &photo)
{
    FileDialogSeam::pickFor(holder, parent, {}, [holder, &photo](const QStringList &paths) {
        const QString name = QFileInfo(paths.first()).fileName();
        photo = PickedPhoto {paths.first(), name};
        console() << name;
        holder->notifyListeners();
    });
}

void drop(ChangeNotifier *holder, std::optional<PickedPhoto> &photo)
{
    if (!photo)
        return;
    photo.reset();
    holder->notifyListeners();
}

QString problem(const std::optional<PickedPhoto> &photo)
{
    if (!photo)
        return QStringLiteral("No photo chosen");
    // Opened, not only looked at: a folder, a file without read permission or one removed since
    // the pick all fail here, before anything is sent.
    QFile file(photo->path);
    if (!QFileInfo(photo->path).isFile() || !file.open(QIODevice::ReadOnly))
        return crud::unreadableFileText(photo->name);
    return QString();
}

} // namespace pickedphoto
