#pragma once

#include <QString>

class QLabel;

// The bar that heads a section of a form page ("Room Photo", "Room Video"): the title in white
// bold on a rounded #323645 band, 34 high.
QLabel *sectionBar(const QString &title);
