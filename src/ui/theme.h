#pragma once

#include <QColor>

// The colours that every page shares, so one hundred pages look like one program.
namespace theme {

inline const QColor card {0x32, 0x36, 0x45}; // fields, menus, buttons, table stripes
inline const QColor primary {0x21, 0x96, 0xF3}; // the blue colour scheme
inline const QColor gradient {0x28, 0x2A, 0x37}; // the frames' background gradient
inline const QColor text {Qt::white}; // labels, cell texts, typed text
// The text colour a label gets when nobody chose one (black at opacity 0.87): the column
// labels of the few lists that keep it.
inline const QColor defaultText {0, 0, 0, 221};
inline const QColor hint {255, 255, 255, 102}; // hints: white at opacity 0.4
inline const QColor error {0xD3, 0x2F, 0x2F}; // the outline of an invalid field
inline const QColor focus {0x90, 0xCA, 0xF9}; // the ring of the control that has the keyboard focus
inline const QColor spinnerStart {0x44, 0x8A, 0xFF}; // blue accent: where the spinner starts
inline const QColor spinnerEnd {0xF4, 0x43, 0x36}; // red: where it ends, four seconds later
inline const QColor editButton {0x4C, 0xAF, 0x50}; // green edit button of a table row
inline const QColor deleteButton {0xF4, 0x43, 0x36}; // red delete button of a table row

} // namespace theme
