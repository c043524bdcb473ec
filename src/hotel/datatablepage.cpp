/*
 * Lists the hotel's services from Servicesprovider, with an edit and a delete action for the rows.
 * The options built here give ListPage the headers, the cell texts and the load and remove
 * callbacks, which read the provider's list at each call. The column spacing is this page's own
 * work: it depends on the window's width, so it is set at construction and checked again on each
 * resize and show.
 */
#include "hotel/datatablepage.h"

#include "core/registry.h"
#include "hotel/servicesprovider.h"

using allservicedata::Allservicesdata;

DatatablePage::DatatablePage(QWidget *parent)
    : ListPage(options(), parent)
{
    table()->setShowsAllRows(true);
    table()->setStyleSheet(QStringLiteral(
        "DataTable { border: none; border-bottom: 1px solid rgba(255, 255, 255, 60); }"));
    spaceColumns();
}

ListPage::Options DatatablePage::options()
{
    auto *holder = Registry::instance().get<Servicesprovider>();
    Options o;
    o.headers = {QStringLiteral("Name"), QStringLiteral("Charge Apply"), QStringLiteral("Amount")};
    o.holder = holder;
    o.rows = [holder] {
        return rowsOf(
            holder->services(),
            [](const Allservicesdata &s, int column) {
                switch (column) {
                case 0:
                    return s.service.value_or(QString());
                case 1:
                    return chargeApplyText(s.charge);
                case 2:
                    return amountText(s.chargeAmount);
                }
                return QString();
            },
            [](const Allservicesdata &s) { return s.id; },
            [](const Allservicesdata &s) -> std::optional<PageDescriptor> {
                if (!s.id)
                    return std::nullopt;
                // The whole service travels in the QVariant by value, so a later load does not
                // alter what the edit page was given.
                return PageDescriptor {QStringLiteral("ServiceseditPage"), QVariant::fromValue(s)};
            });
    };
    o.load = [holder](crud::Completion done) { holder->getallservicedat(std::move(done)); };
    o.remove = [holder](qint64 id, QWidget *page, crud::Completion done) {
        holder->servicedelete(id, page, std::move(done));
    };
    return o;
}

void DatatablePage::refreshdata()
{
    reload();
}

// Only the exact text "1" reads "Yes"; "0" and an empty text read "No", and an absent charge
// leaves the cell empty.
QString DatatablePage::chargeApplyText(const std::optional<QString> &charge)
{
    if (!charge)
        return QString();
    return *charge == QLatin1String("1") ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Absent is told apart from zero: 0 reads "0", no value reads "null".
QString DatatablePage::amountText(const std::optional<qint64> &amount)
{
    return amount ? QString::number(*amount) : QStringLiteral("null");
}

void DatatablePage::resizeEvent(QResizeEvent *event)
{
    ListPage::resizeEvent(event);
    spaceColumns();
}

// window() can differ from what it was in the constructor, when the page may not yet have sat in
// its final window, so the spacing is worked out again here.
void DatatablePage::showEvent(QShowEvent *event)
{
    ListPage::showEvent(event);
    spaceColumns();
}

void DatatablePage::spaceColumns()
{
    // A window 1280 wide gives 0.07 * 1280 = 89.6, rounded to 90; at 1285 it is 89.95, again 90,
    // and the table is left alone.
    const int spacing = qRound(0.07 * window()->width());
    if (spacing != table()->columnSpacing())
        table()->setColumnSpacing(spacing);
}
