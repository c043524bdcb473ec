#pragma once

#include <QList>
#include <QWidget>

class FormField;

// The form around a page's fields. Every TextFromPage and DropdownTextFrom placed inside it (at
// any depth, up to a nested Form) is one of its fields; nothing needs registering by hand.
//
// Only the fields currently shown take part, in the order they stand on the page: the order of
// the layouts (rows top to bottom, cells left to right), so a field that another choice hides is
// as if it did not exist. Validation runs only when the page asks (never while the user types).
// (Tab walks the fields in the same reading order: tabwalk.h.)
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    // Runs the validator of every shown field, marking each invalid one; true when all pass.
    // Otherwise the first marked field is scrolled into view and its input takes the focus, so
    // that a refused press shows where.
    bool validate();
    // The same for `fields` (a part of a form: the page on show of a wizard).
    static bool validateFields(const QList<FormField *> &fields);
    // Runs the save callback of every shown field.
    void save();

    // The shown fields, in page order.
    QList<FormField *> fields() const;
};
