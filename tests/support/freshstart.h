#pragma once

#include <QString>

class TestService;

namespace testenv {

// A test case that starts the program afresh, as on a first run: no window, no state holder, a
// fresh home whose documents folder holds the four boxes newly opened, and the service client
// reading its token from the sign-in box and pointed at `service`. Returns the documents folder,
// or the empty text when the boxes could not be opened (the reason goes to the test log).
QString freshStart(const TestService &service);

} // namespace testenv
