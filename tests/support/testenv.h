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

} // namespace testenv
