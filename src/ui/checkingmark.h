#pragma once

class QLabel;
class QWidget;

// How a page marks what a change whose outcome is not known may have altered, while it asks the
// service what it holds now (crud::checkingText(), crud::checkingLineText()): the figures or
// rows stay where they stood, greyed, so that nothing from before the change reads as current,
// and a line says that they are being checked.
namespace checkingmark {

// `label` in the colour of the page's text, italic (a line that says what is waited for) or
// upright.
void textLook(QWidget *label, bool italic);

// `line` as the line over what is being checked: plain text, wrapped, italic (textLook).
void styleLine(QLabel *line);

// `widget` drawn greyed (at a lower opacity) while `on`, as it was otherwise.
void grey(QWidget *widget, bool on);

// Whether `widget` is drawn greyed.
bool isGrey(const QWidget *widget);

} // namespace checkingmark
