#include "tour/showtourdetailspage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "tour/toureprovider.h"
#include "ui/datatable.h"
#include "ui/pagetitlebar.h"
#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: bold;"));
    return label;
}

DataTable *table(const QStringList &headers)
{
    auto *table = new DataTable;
    table->setColumns(headers, {});
    table->setHeaderColor(theme::defaultText);
    return table;
}

// The package as the page shows it: a text as it is, none as the empty text, anything else in
// its text form.
QString packageText(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return textForm(value);
}

} // namespace

ShowTourDetailsPage::ShowTourDetailsPage(qint64 id, QWidget *parent)
    : QWidget(parent)
    , id_(id)
    , holder_(Registry::instance().get<ToureProvider>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    titleBar_ = new PageTitleBar(QStringLiteral("Tour Details"));
    layout->addWidget(titleBar_);

    tour_ = table({QStringLiteral("Guide"), QStringLiteral("Type"), QStringLiteral("Package"),
        QStringLiteral("Duration"), QStringLiteral("Charge")});
    users_ = table({QStringLiteral("Room"), QStringLiteral("Person"), QStringLiteral("Name"),
        QStringLiteral("Paid")});
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 0, 20, 20);
    body->setSpacing(10);
    body->addWidget(heading(QStringLiteral("Tour Info")));
    body->addWidget(tour_, 1);
    body->addWidget(heading(QStringLiteral("User Details")));
    body->addWidget(users_, 1);
    layout->addLayout(body, 1);

    listen(holder_, this, [this] { refresh(); });
    holder_->getsingletourdetails(id_);
    refresh();
}

void ShowTourDetailsPage::refresh()
{
    const toure::Singletoredetails *details = holder_->detailsFor(id_);
    if (!details) {
        tour_->setRows({});
        users_->setRows({});
        return;
    }
    const toure::Tour &t = details->tour;
    tour_->setRows({{t.name.value_or(QString()), t.type.value_or(QString()),
        packageText(t.package), t.duration.value_or(QString()), t.charge.value_or(QString())}});
    QList<QStringList> rows;
    rows.reserve(details->users.size());
    for (const toure::User &u : details->users) {
        rows.append({u.number.value_or(QString()), u.person.value_or(QString()),
            u.names.value_or(QString()), u.paid.value_or(QString())});
    }
    users_->setRows(rows);
}
