#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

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

// The contrast ratio of WCAG 2 between two opaque colours: 1 for none, 21 for black on white (a
// focus ring needs 3 against what stands there without it, text 4.5 against its background).
inline double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace theme
