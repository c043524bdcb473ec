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

// A drop-down that names a record (a gym, a booked room), starting at `selected` (the record
// `selectedId`, an editor's own) with no entries until the page offers them: a choice that names
// no record is refused with `message` under the box, and the id of the record it names is written
// to `id` when the form saves.
DropdownTextFrom *recordChoice(const QString &name, const QString &hint, const QString &message,
    std::optional<QString> *id, const std::optional<QString> &selected = std::nullopt,
    const std::optional<QString> &selectedId = std::nullopt);

} // namespace gymrequests
