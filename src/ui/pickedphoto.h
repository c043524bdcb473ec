#pragma once

#include <QString>

#include <optional>

class ChangeNotifier;
class QWidget;

// A photo chosen in the open-file dialog and kept by a state holder until its form sends it:
// its path, and the file's name that the form shows.
struct PickedPhoto {
    QString path;
    QString name;
    bool operator==(const PickedPhoto &other) const = default;
};

namespace pickedphoto {

// The open-file dialog for one file of any type: a chosen file replaces `photo` (its name goes
// to the debug console) and the holder notifies; a cancel keeps it and writes "image not select"
// to the debug console (FileDialogSeam::pickFor).
void pick(ChangeNotifier *holder, QWidget *parent, std::optional<PickedPhoto> &photo);

// Forgets `photo`; the holder notifies when there was one.
void drop(ChangeNotifier *holder, std::optional<PickedPhoto> &photo);

// Why `photo` cannot be uploaded, in words for the photo box: none chosen ("No photo chosen"),
// or a file that cannot be opened for reading now (moved, removed, no permission). Empty when it
// can.
QString problem(const std::optional<PickedPhoto> &photo);

} // namespace pickedphoto
