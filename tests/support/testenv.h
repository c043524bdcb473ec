#pragma once

#include <QString>

// Test environment helpers.
namespace testenv {

// Points HOME, the XDG folders and the documents folder at a fresh temporary folder that lives
// until the process ends, and returns that folder. Call it first thing in initTestCase() (before
// anything looks up the documents folder). Each call gives a new folder.
QString useFreshHome();

// The documents folder inside the current fresh home ($HOME/Documents); empty before
// useFreshHome().
QString documentsPath();

// Whether row `row` (counted from 0) of a _data table is run by this process. A test whose rows
// share one program too long for one process runs in parts, each a CTest test of its own
// (tests/CMakeLists.txt, test_parts_<area>_<name>): the environment's BRINMOOR_TEST_PART "k/n"
// runs every n-th row from the k-th (k from 1), so that the slow rows spread over the parts.
// Without it, every row.
bool inPart(int row);

} // namespace testenv
