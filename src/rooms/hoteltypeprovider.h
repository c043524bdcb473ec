#pragma once

#include "core/changenotifier.h"
#include "rooms/allroomtype.h"
#include "ui/crud.h"

#include <QList>

class QWidget;

// The hotel's room types (/api/types): loads, creates, changes and deletes them. Requests carry
// exactly Accept and Authorization. It keeps no busy flag: the pages keep theirs.
class HoteltypeProvider : public ChangeNotifier {
    Q_OBJECT
public:
    HoteltypeProvider() = default;

    const QList<allroomtype::Allroomtype> &roomtypes() const { return roomtypes_; }

    // GET /api/types. Status 200 replaces the list; otherwise (and when the reply cannot be read)
    // the list stays. Notifies in every case; completes in every case.
    void getallroomtype(crud::Completion done = {});
    // POST /api/types, multipart "type". A floating notification on `context` shows "message"
    // (200) or "errors"; then the holder notifies.
    void newhoteltype(const QString &type, QWidget *context, crud::Completion done = {});
    // POST /api/types/<id>, multipart "type", "_method" = "put"; notifications as newhoteltype.
    void updateroomtype(
        const QString &type, QWidget *context, const QString &id, crud::Completion done = {});
    // DELETE /api/types/<id>. Nothing is shown and the holder does not notify: the list page
    // reloads the list itself. Completes in every case.
    void deleteroomtype(qint64 id, crud::Completion done = {});

private:
    QList<allroomtype::Allroomtype> roomtypes_;
};
