#pragma once

namespace allemployes {

// An employee of the staff-management records: the service defines no values for it yet.
struct AllEmployes { };

} // namespace allemployes
