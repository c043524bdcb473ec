/*
 * Sends the menu requests and holds what their replies bring for the pages to read. The requests
 * built here go through crud::send with rules for logging and notifying and the caller's
 * completion, and the fetches add a decoder that stores the result. Item and row fetches can
 * overlap, so each takes a ticket before sending, and a reply is stored only while its ticket is
 * the newest. Ticks are positions in the held rows, so they must be reset whenever those rows
 * change.
 */
#include "restaurant/menus/todaymenuprovider.h"

#include "core/console.h"
#include "core/textform.h"
#include "restaurant/foodchoices.h"

namespace {

const QString menusPath = QStringLiteral("/api/menus");

// Menu 7 gives "/api/menus/7", the path shared by the row load, the update and the delete.
QString menuPath(qint64 id)
{
    return menusPath + QLatin1Char('/') + QString::number(id);
}

crud::Rules rules(crud::Console console, crud::Notify notify = crud::Notify::Always)
{
    crud::Rules r;
    r.console = console;
    r.notify = notify;
    // A reply that cannot be decoded changes nothing, so there is nothing to tell the listeners;
    // the completion still runs and the pages end their spinners there.
    r.notifyWhenUnreadable = false;
    return r;
}

} // namespace

QList<TodayMenuProvider::Item> TodayMenuProvider::itemChoicesFor(
    const QString &categoryId, const QString &typeId) const
{
    const QPair<QString, QString> pair(categoryId, typeId);
    // The items must belong to this pair, and this pair must also be the one asked for last. With
    // the items of (3, 1) held and (4, 1) just asked for, both pairs get an empty list until the
    // new reply arrives.
    if (itemsPair_ != pair || itemTickets_.newestAsked(menuItemsKey) != pair)
        return {};
    return items_;
}

QList<TodayMenuProvider::Row> TodayMenuProvider::loadedRowsOf(qint64 menuId) const
{
    const QList<Row> *rows = rows_.recordFor(menuId);
    return rows ? *rows : QList<Row>();
}

void TodayMenuProvider::setTicked(int index, bool ticked)
{
    // Refusing indexes outside the held rows here lets tickedRowsOf call at() without a check of
    // its own.
    if (!rows_.held() || index < 0 || index >= rows_.held()->size())
        return;
    // Removing first keeps an index from standing twice: with 0, 1, 2 ticked, ticking 0 again
    // gives 1, 2, 0.
    ticked_.removeAll(index);
    if (ticked)
        ticked_.append(index);
}

QList<TodayMenuProvider::Row> TodayMenuProvider::tickedRowsOf(qint64 menuId) const
{
    QList<Row> out;
    const QList<Row> *rows = rows_.recordFor(menuId);
    if (!rows)
        return out;
    for (int index : ticked_)
        out.append(rows->at(index));
    return out;
}

void TodayMenuProvider::getallfoodcategory(crud::OutcomeCompletion done)
{
    foodchoices::load(this, {&categories_, &types_, &categoriesLoading_, &typesLoading_},
        rules(crud::Console::OnFailure), std::move(done));
}

void TodayMenuProvider::getfoodtypes(crud::OutcomeCompletion done)
{
    foodchoices::loadTypes(
        this, &types_, nullptr, rules(crud::Console::OnFailure), std::move(done));
}

void TodayMenuProvider::getalltodaymenu(crud::OutcomeCompletion done)
{
    crud::send(ServiceRequest::get(menusPath, HeaderSet::TokenJson), this,
        rules(crud::Console::OnFailure), nullptr,
        crud::assignList(menus_, &alltodaymenu::todayAllMenuFromJson), std::move(done));
}

void TodayMenuProvider::getedittodaymenu(qint64 menuId, crud::OutcomeCompletion done)
{
    // Without this, isTicked would go on answering for the earlier rows while the new ones load.
    ticked_.clear();
    // A load started later decides.
    const auto ticket = rows_.ask(menuId);
    crud::send(ServiceRequest::get(menuPath(menuId), HeaderSet::TokenJson), this,
        rules(crud::Console::Always), nullptr,
        crud::decoded(&edittodaymenu::editTodaymenuFromJson,
            [this, ticket](QList<Row> rows) {
                // Counted before the move, after which the list's size can no longer be relied on.
                const qsizetype count = rows.size();
                // An outdated reply is refused before the ticks are touched, since they belong to
                // the newer load.
                if (!rows_.keep(ticket, std::move(rows)))
                    return;
                ticked_.clear();
                // Ticks start in row order: a reply with three rows gives 0, 1, 2.
                for (int i = 0; i < count; ++i)
                    ticked_.append(i);
            }),
        std::move(done));
}

void TodayMenuProvider::getmenuiteambytypecategory(
    const QString &categoryId, const QString &typeId, crud::OutcomeCompletion done)
{
    ServiceRequest request = ServiceRequest::get(
        QStringLiteral("/api/get-item-by-type-category"), HeaderSet::TokenJson);
    // One arg() call fills both places, so a "%2" inside the category would not be replaced.
    // Category 3 and type 1 give "category=3&type=1".
    request.query = QStringLiteral("category=%1&type=%2").arg(categoryId, typeId);
    // An answer to an earlier pick changes nothing.
    const auto ticket = itemTickets_.take(menuItemsKey, {categoryId, typeId});
    crud::send(request, this, rules(crud::Console::OnFailure), nullptr,
        crud::decoded(&menuitembytypecategory::menuiteambytypecategoryFromJson,
            itemTickets_.onlyNewest(ticket,
                [this, pair = ticket.asked()](QList<Item> items) {
                    // Items and pair change together, because itemChoicesFor tells by the pair
                    // whose items are held.
                    items_ = std::move(items);
                    itemsPair_ = pair;
                })),
        std::move(done));
}

void TodayMenuProvider::newmenuadd(const QString &categoryId, const QString &typeId,
    const QList<Item> &items, crud::OutcomeCompletion done)
{
    FieldList fields {
        {QStringLiteral("food_category_id"), categoryId}, {QStringLiteral("food_type_id"), typeId}};
    // Without items the loop adds nothing, and the body carries the category and type alone.
    for (int i = 0; i < items.size(); ++i)
        fields.append({crud::arrayField(QStringLiteral("item_id"), i), textOrNull(items.at(i).id)});
    crud::send(
        ServiceRequest::post(menusPath, MultipartBody {fields, {}}, HeaderSet::TokenMultipart),
        this, rules(crud::Console::Always), nullptr, {}, std::move(done));
}

void TodayMenuProvider::updatetodaymenu(
    qint64 menuId, const QList<Row> &rows, crud::OutcomeCompletion done)
{
    FieldList fields {crud::putMethod()};
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        console() << textOrNull(row.itemId);
        // All three fields share the index and are written even when an id is missing, so entry i
        // of each array describes the same row.
        fields.append({crud::arrayField(QStringLiteral("food_category_id"), i),
            textOrNull(row.foodCategoryId)});
        fields.append(
            {crud::arrayField(QStringLiteral("food_type_id"), i), textOrNull(row.foodTypeId)});
        fields.append({crud::arrayField(QStringLiteral("item_id"), i), textOrNull(row.itemId)});
    }
    crud::send(ServiceRequest::post(
                   menuPath(menuId), MultipartBody {fields, {}}, HeaderSet::TokenMultipart),
        this, rules(crud::Console::Always), nullptr, {}, std::move(done));
}

void TodayMenuProvider::deletetodaymenu(qint64 menuId, crud::OutcomeCompletion done)
{
    // The held menu list does not change here, so listeners would have nothing new to draw.
    crud::send(ServiceRequest::del(menuPath(menuId), HeaderSet::TokenJson), this,
        rules(crud::Console::Always, crud::Notify::Never), nullptr, {}, std::move(done));
}
