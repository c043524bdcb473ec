#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QWidget;

// What a form holds now, as the values it would send: the text of every single-line and
// multi-line field, the choice (and the id it names) of every drop-down, tick boxes and radio
// buttons, chip choices, a photo block's chosen file, a calendar's selection, and the rows of the
// tables that are part of the form (a table whose rows can be ticked, and the tables named as
// the form's own lines). Two snapshots compare equal when the form would send the same thing,
// whatever was opened, closed, typed and undone in between, and however the page rebuilt its
// widgets meanwhile: entries are keyed by the field they belong to, not by the widget.
//
// Left out: what the user cannot change (a disabled field: a figure the page fills), what stands
// in another window (a picker, a drop-down's list), and a list of records the page only shows (a
// ListPage inside the form: its search text and rows are not sent).
class FormValues {
public:
    FormValues() = default;
    // The values under `scope` now; `lines` are the tables that hold the form's own lines. With
    // `within`, only the values of those widgets and of what stands in them, and of `lines` (a
    // line's own fields and the table it goes to).
    static FormValues of(const QWidget *scope, const QList<QAbstractItemView *> &lines = {},
        const QList<QWidget *> &within = {});

    bool operator==(const FormValues &other) const = default;
    bool isEmpty() const { return entries_.isEmpty(); }
    // "field/kind=value" entries, sorted: for a test's message.
    QStringList entries() const { return entries_; }

private:
    QStringList entries_;
};
