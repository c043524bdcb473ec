#include "ui/pagetable.h"

#include "core/console.h"

#include <QWidget>

PageTable &PageTable::instance()
{
    static PageTable table;
    return table;
}

void PageTable::add(const QString &name, Factory factory)
{
    factories_.insert(name, std::move(factory));
}

QWidget *PageTable::build(const PageDescriptor &page) const
{
    if (auto it = factories_.constFind(page.name); it != factories_.constEnd()) {
        if (QWidget *widget = (*it)(page))
            return widget;
    }
    console() << "page not available yet:" << page.name;
    auto *placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("unavailable:") + page.name);
    return placeholder;
}
