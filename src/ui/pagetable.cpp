/*
 * Pages are made here by name: add keeps a factory for each name in one shared table, and build
 * looks up the descriptor's name and runs the factory with the whole descriptor, argument
 * included. A page that cannot be made still yields a widget for the caller to place.
 */
#include "ui/pagetable.h"

#include "core/console.h"
#include "ui/theme.h"

#include <QLabel>
#include <QWidget>

#include <limits>

std::optional<qint64> PageDescriptor::id() const
{
    switch (argument.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return argument.toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Past the signed maximum the cast would wrap to a negative id: 9223372036854775808 gives
        // nullopt.
        if (argument.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(argument.toULongLong());
    default:
        return std::nullopt;
    }
}

PageTable &PageTable::instance()
{
    static PageTable table;
    return table;
}

void PageTable::add(const QString &name, Factory factory)
{
    // A name registered twice keeps the later factory, since insert replaces the value.
    factories_.insert(name, std::move(factory));
}

QStringList PageTable::names() const
{
    QStringList names = factories_.keys();
    names.sort();
    return names;
}

QWidget *PageTable::build(const PageDescriptor &page) const
{
    // A factory that returns null ends at the same placeholder as an unknown name.
    if (auto it = factories_.constFind(page.name); it != factories_.constEnd()) {
        if (QWidget *widget = (*it)(page))
            return widget;
    }
    console() << "page not available yet:" << page.name;
    // Without a parent, the placeholder belongs to the caller.
    auto *placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("unavailable:") + page.name);
    return placeholder;
}

QWidget *unusablePage(const PageDescriptor &page)
{
    console() << page.name << "opened without the record it edits";
    auto *label = new QLabel(QStringLiteral("Nothing to show."));
    label->setAlignment(Qt::AlignCenter);
    // The pages' background is dark: the palette's black text would not read on it.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    label->setPalette(palette);
    return label;
}
