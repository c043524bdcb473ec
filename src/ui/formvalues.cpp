/*
 * Takes a snapshot of what the widgets of a form hold, as text entries that can be compared with a
 * later snapshot. The walk over the scope's descendants passes over those the form would not send,
 * gives each remaining widget to valueOf(), and labels the value it gets back with keyOf(). The
 * helpers only read the widgets and keep nothing between calls, so a snapshot stays as it was when
 * the form changes.
 */
#include "ui/formvalues.h"

#include "ui/customdatetimebox.h"
#include "ui/datatable.h"
#include "ui/dropdowntextfrom.h"
#include "ui/formfield.h"
#include "ui/listpage.h"
#include "ui/multiselectchipfield.h"
#include "ui/photoblock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace formvaluesimpl {

// Where a value belongs: its field's name where it stands in one, else the widget's own name.
QString keyOf(const QWidget *w, const QWidget *scope)
{
    QString where = w->objectName();
    // The walk starts at the widget itself and ends before `scope`: the innermost field gives the
    // name, and a field around the whole scope is not looked at.
    for (const QWidget *p = w; p && p != scope; p = p->parentWidget()) {
        if (auto *field = qobject_cast<const FormField *>(p)) {
            where = field->name();
            break;
        }
    }
    // The class name keeps different kinds of widget in one field apart. Keys need not be unique,
    // since entries go into a list and none replaces another.
    return where + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
}

// A list the page shows, not a part of the form (its search text, its rows).
bool inShownList(const QWidget *w, const QWidget *scope)
{
    // `scope` itself is not tested, so a snapshot taken of a list page still counts that page's
    // own widgets.
    for (const QWidget *p = w->parentWidget(); p && p != scope; p = p->parentWidget()) {
        if (qobject_cast<const ListPage *>(p))
            return true;
    }
    return false;
}

// The rows of a table as one short value: every cell's text and tick.
QString rowsValue(const QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    // The two separators mark where a text and a cell end, so that "ab", "c" and "a", "bc" give
    // different hashes. A cell without a check state counts as 0, the same as an unticked one.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model->index(row, column);
            hash.addData(index.data(Qt::DisplayRole).toString().toUtf8());
            hash.addData(QByteArrayView("\x1f"));
            hash.addData(QByteArray::number(index.data(Qt::CheckStateRole).toInt()));
            hash.addData(QByteArrayView("\x1e"));
        }
    }
    return QString::number(rows) + QLatin1Char(':')
        + QString::fromLatin1(hash.result().toHex());
}

// The value `w` holds, if it is one a form sends.
std::optional<QString> valueOf(const QWidget *w, const QList<QAbstractItemView *> &lines)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    // With no choice the text part is the character \x01, which differs from a choice whose text
    // is empty.
    if (auto *choice = qobject_cast<const DropdownTextFrom *>(w)) {
        // The text shown and the record it names: the same text picked from another entry is
        // another record.
        return choice->currentChoice().value_or(QStringLiteral("\x01")) + QLatin1Char('#')
            + choice->currentId().value_or(QString());
    }
    // A button that cannot be checked holds no value and leaves no entry.
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isCheckable() ? std::optional<QString>(button->isChecked() ? "1" : "0")
                                     : std::nullopt;
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return QString::number(combo->currentIndex()) + QLatin1Char('#') + combo->currentText();
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return text->toPlainText();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->toPlainText();
    if (auto *chips = qobject_cast<const MultiSelectChipField *>(w)) {
        QStringList ids;
        for (const qint64 id : chips->selection())
            ids.append(QString::number(id));
        return ids.join(QLatin1Char(','));
    }
    if (auto *photo = qobject_cast<const PhotoBlock *>(w))
        return photo->text();
    if (auto *calendar = qobject_cast<const RangeCalendar *>(w))
        return calendar->selectionStart().toString(Qt::ISODate) + QLatin1Char('/')
            + calendar->selectionEnd().toString(Qt::ISODate);
    if (auto *view = qobject_cast<const QAbstractItemView *>(w)) {
        const auto *table = qobject_cast<const DataTable *>(w);
        // Other views give no entry, as their rows are only shown. The const_cast below serves the
        // pointer comparison alone.
        const bool ticked = table && table->tableModel()->hasTicks();
        if (ticked || lines.contains(const_cast<QAbstractItemView *>(view)))
            return rowsValue(view);
    }
    return std::nullopt;
}

} // namespace formvaluesimpl

FormValues FormValues::of(
    const QWidget *scope, const QList<QAbstractItemView *> &lines, const QList<QWidget *> &within)
{
    using namespace formvaluesimpl;
    FormValues values;
    if (!scope)
        return values;
    // An empty `within` lets everything through. The tables in `lines` count even when they stand
    // outside the parts named.
    const auto counted = [&lines, &within](QWidget *w) {
        return within.isEmpty() || lines.contains(w)
            || std::any_of(within.cbegin(), within.cend(),
                [w](const QWidget *part) { return part == w || part->isAncestorOf(w); });
    };
    const QList<QWidget *> widgets = scope->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // isEnabled() is also false when a parent is disabled. Visibility is not asked, so a
        // hidden field still counts.
        if (w->window() != scope->window() || !w->isEnabled() || inShownList(w, scope)
            || !counted(w))
            continue;
        if (std::optional<QString> value = valueOf(w, lines))
            values.entries_.append(keyOf(w, scope) + QLatin1Char('=') + *value);
    }
    // Comparison goes entry by entry, so without sorting a page that rebuilt its widgets in
    // another order would look changed.
    std::sort(values.entries_.begin(), values.entries_.end());
    return values;
}
