/*
 * Shows one tour, read from the shared ToureProvider, as two tables in a stack that also holds a
 * spinner and a failure view. The constructor builds the stack, subscribes to the provider and
 * starts the first load; Reload runs load() again. Every change of state ends in refresh(), which
 * picks the visible page from `loading_`, `failed_` and the held details and then fills the
 * tables. The page keeps no copy of the details.
 */
#include "tour/showtourdetailspage.h"

#include "core/registry.h"
#include "core/textform.h"
#include "tour/toureprovider.h"
#include "ui/crud.h"
#include "ui/datatable.h"
#include "ui/loadfailure.h"
#include "ui/pagetitlebar.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    // Keeps Qt from guessing at rich text, so a heading with markup characters would show as
    // written.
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
    auto *tables = new QWidget;
    auto *body = new QVBoxLayout(tables);
    body->setContentsMargins(20, 0, 20, 20);
    body->setSpacing(10);
    body->addWidget(heading(QStringLiteral("Tour Info")));
    body->addWidget(tour_, 1);
    body->addWidget(heading(QStringLiteral("User Details")));
    body->addWidget(users_, 1);

    // The stack shows the page added first until told otherwise, so the spinner is what stands
    // there before the first refresh().
    body_ = new QStackedWidget;
    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinner_ = new Spinner;
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    body_->addWidget(spinnerPage);
    failure_ = new LoadFailure(QStringLiteral("This tour could not be loaded."));
    body_->addWidget(failure_);
    body_->addWidget(tables);
    layout->addWidget(body_, 1);
    connect(failure_, &LoadFailure::reloadClicked, this, &ShowTourDetailsPage::load);

    // By now the widgets that refresh() uses all exist; neither the subscription nor load() may
    // move above their creation.
    listen(holder_, this, [this] { refresh(); });
    load();
}

void ShowTourDetailsPage::load()
{
    const auto load = loads_.take(QStringLiteral("details"));
    loading_ = true;
    holder_->getsingletourdetails(id_, crud::guarded(this, [this, load](crud::Outcome outcome) {
        // With two loads running, say the first and a Reload, the first one's outcome is dropped
        // here and `loading_` stays set until the second ends.
        if (!loads_.isNewest(load))
            return;
        loading_ = false;
        failed_ = outcome != crud::Outcome::Success;
        refresh();
    }));
    // Shows the spinner as soon as a load starts. It reads the flags afresh, so it would also be
    // right if the request had ended before this line.
    refresh();
}

void ShowTourDetailsPage::refresh()
{
    // Borrowed from the provider and asked for anew on each refresh, since a new request drops the
    // details held before; do not keep this pointer in a member.
    const toure::Singletoredetails *details = holder_->detailsFor(id_);
    // The pages of the stack are the direct parents of the spinner and of the tour table. Putting
    // another container between them would hand setCurrentWidget a widget that is not in the
    // stack.
    if (loading_)
        body_->setCurrentWidget(spinner_->parentWidget());
    else if (failed_ || !details)
        body_->setCurrentWidget(failure_);
    else
        body_->setCurrentWidget(tour_->parentWidget());
    // The tables are emptied even while another page covers them, so rows of an earlier load do
    // not linger.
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
