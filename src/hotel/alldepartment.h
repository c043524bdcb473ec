#pragma once

namespace alldepartment {

// A department of the staff-management records: the service defines no values for it yet.
struct Alldepartment { };

} // namespace alldepartment
