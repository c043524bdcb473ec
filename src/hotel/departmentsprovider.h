#pragma once

#include "core/changenotifier.h"
#include "hotel/alldepartment.h"

#include <QList>

// The holder of the staff-management departments. It is registered with the others and holds an
// empty list; no page uses it yet and it offers no operation.
class DepartmentsProvider : public ChangeNotifier {
    Q_OBJECT
public:
    DepartmentsProvider() = default;

    const QList<alldepartment::Alldepartment> &departments() const { return departments_; }

private:
    QList<alldepartment::Alldepartment> departments_;
};
