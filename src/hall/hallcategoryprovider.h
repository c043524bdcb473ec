#pragma once

#include "core/changenotifier.h"
#include "hall/hallcategory.h"
#include "ui/crud.h"

#include <QList>

class QWidget;

// The hall categories of the category page (/api/hall-categories). Requests carry exactly
// Accept and Authorization; only status 200 is success; nothing reloads the list after a change.
// The changes show the reply's "message" (200) or "error" in a floating notification on `page`
// and write a refusal's reason phrase to the debug console. It keeps no busy flag.
class HAllcategoryProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HAllcategoryProvider() = default;

    const QList<hallcategory::Hallcategory> &categories() const { return categories_; }

    // GET: status 200 replaces the list; another status writes the body to the debug console.
    // Notifies after a readable reply; a list that does not decode changes nothing.
    void gelallcategory(crud::OutcomeCompletion done = {});
    // POST, multipart "name". Does not notify. The page's own `words` follow the reply's
    // (crud::OwnWords). `done` gets true only for a readable reply of status 200: a refusal, a
    // reply that cannot be read and no reply at all are failures.
    void getnewhallcategory(
        QWidget *page, const QString &name, const crud::OwnWords &words, crud::Completion done);
    // POST <id>, multipart "name", "_method" = "put". Notifies.
    void updatehallcategory(
        QWidget *page, const QString &id, const QString &name, crud::OutcomeCompletion done = {});
    // DELETE <id>, no body. Notifies.
    void deletehallcategory(qint64 id, QWidget *page, crud::OutcomeCompletion done = {});

private:
    QList<hallcategory::Hallcategory> categories_;
};
