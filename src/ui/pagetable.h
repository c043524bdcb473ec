#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

// What a page slot holds: which page, with which argument (an id, a text, or a copy of the record
// the page edits). The frame builds a fresh widget from it each time the slot changes, so a page
// always starts from empty fields and loads its own data, and a back arrow can build the previous
// page again.
struct PageDescriptor {
    QString name; // the page's class name, e.g. "AllroomPage"
    QVariant argument; // empty when the page takes none

    bool operator==(const PageDescriptor &other) const
    {
        return name == other.name && argument == other.argument;
    }
    bool operator!=(const PageDescriptor &other) const { return !(*this == other); }

    // The argument when it holds exactly a T (the record an update page edits), so a stale or
    // hand-made descriptor never opens a page on some other kind of value.
    template <class T> std::optional<T> record() const
    {
        if (argument.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return argument.value<T>();
    }
    // The argument as a record id: an integer value only (not a text, not a fraction).
    std::optional<qint64> id() const;
};
Q_DECLARE_METATYPE(PageDescriptor)

// A descriptor whose argument is not what the page needs (a stale or hand-made one) gives an
// inert page with a plain line instead of a page that edits the wrong record.
QWidget *unusablePage(const PageDescriptor &page);

// The table of pages: every area registers the pages it owns by name, in its init function; a menu
// row or a button names a page and the table builds it, so no area links another area's pages.
class PageTable {
public:
    using Factory = std::function<QWidget *(const PageDescriptor &)>;

    static PageTable &instance();

    void add(const QString &name, Factory factory);
    bool has(const QString &name) const { return factories_.contains(name); }
    // Every page registered, sorted (tests walk them all).
    QStringList names() const;

    // A new widget for `page`. A page that no area has registered yet comes back as an empty,
    // inert stand-in (and a line on the debug console), never as a crash.
    QWidget *build(const PageDescriptor &page) const;

private:
    QHash<QString, Factory> factories_;
};
