#pragma once

class QPushButton;
class QWidget;

// The row above the table of a list whose entries are added in a dialog ("New Hall Category",
// "New Vehicle Category"): `button`, white on the card colour, at the right end. The row takes
// the button over; a list page hands the row to ListPage::Options::top.
QWidget *newButtonRow(QPushButton *button);
