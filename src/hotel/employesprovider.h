#pragma once

#include "core/changenotifier.h"
#include "hotel/alldepartment.h"
#include "hotel/allemployes.h"

#include <QList>

// The holder of the staff-management employees and their departments. It is registered with the
// others and holds two empty lists; no page uses it yet and it offers no operation.
class EmployesProvider : public ChangeNotifier {
    Q_OBJECT
public:
    EmployesProvider() = default;

    const QList<alldepartment::Alldepartment> &departments() const { return departments_; }
    const QList<allemployes::AllEmployes> &employes() const { return employes_; }

private:
    QList<alldepartment::Alldepartment> departments_;
    QList<allemployes::AllEmployes> employes_;
};
