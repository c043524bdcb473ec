#pragma once

#include "ui/dropdowntextfrom.h"
#include "ui/siderequests.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ChangeNotifier;
class QWidget;

// The request rules the three gym holders share (ui/siderequests.h), and the small pieces their
// pages share.
namespace gymrequests {

inline const QString gymsPath = QStringLiteral("/api/gyms");

using siderequests::change;
using siderequests::entryPath;
using siderequests::load;

// A number as an editor starts with it: empty when absent (never the word "null").
QString editorNumber(const std::optional<qint64> &value);


// A drop-down that names a record (a gym, a booked room): `idOf` finds the record of a choice
// in the holder's list at save time; a choice it finds nothing for is refused with `message`
// under the box, and a found id is written to `id`.
DropdownTextFrom *recordChoice(const QString &name, const QString &hint,
    std::function<std::optional<QString>(const std::optional<QString> &)> idOf,
    const QString &message, std::optional<QString> *id);

} // namespace gymrequests
