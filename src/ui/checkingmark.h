#pragma once

class QLabel;
class QWidget;

// How a page marks what a change whose outcome is not known may have altered, while it asks the
// service what it holds now (crud::checkingText(), crud::checkingLineText()): the figures or
// rows stay where they stood, greyed, so that nothing from before the change reads as current,
// and a line says that they are being checked.
namespace checkingmark {

// `line` as the line over what is being checked: plain text, wrapped, in the colour of a hint.
void styleLine(QLabel *line);

// `widget` drawn greyed (at a lower opacity) while `on`, as it was otherwise.
void grey(QWidget *widget, bool on);

// Whether `widget` is drawn greyed.
bool isGrey(const QWidget *widget);

} // namespace checkingmark
