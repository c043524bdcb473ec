#include "ui/form.h"

#include "ui/formfield.h"
#include "ui/tabwalk.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QSet>

namespace {

class FieldCollector {
public:
    explicit FieldCollector(const Form *form)
        : form_(form)
    {
    }

    // Every field under `widget` in page order: first what its layout places, in layout order
    // (a grid row by row, each row left to right), then children that no layout holds (the
    // page of a scroll area, a stack's pages) in the order they were added.
    void visit(QWidget *widget)
    {
        if (visited_.contains(widget))
            return;
        visited_.insert(widget);
        if (widget != form_) {
            if (qobject_cast<const Form *>(widget))
                return; // a nested form keeps its own fields
            if (auto *field = qobject_cast<FormField *>(widget)) {
                fields_.append(field);
                return;
            }
        }
        if (QLayout *layout = widget->layout())
            visitLayout(layout);
        for (QObject *child : widget->children()) {
            if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
                visit(w);
        }
    }

    QList<FormField *> fields() const { return fields_; }

private:
    void visitItem(QLayoutItem *item)
    {
        if (!item)
            return;
        if (QWidget *w = item->widget())
            visit(w);
        else if (QLayout *l = item->layout())
            visitLayout(l);
    }

    void visitLayout(QLayout *layout)
    {
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                for (int column = 0; column < grid->columnCount(); ++column) {
                    QLayoutItem *item = grid->itemAtPosition(row, column);
                    // A cell spanning several columns or rows is met more than once.
                    if (item && !items_.contains(item)) {
                        items_.insert(item);
                        visitItem(item);
                    }
                }
            }
            return;
        }
        if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            for (int row = 0; row < form->rowCount(); ++row) {
                visitItem(form->itemAt(row, QFormLayout::LabelRole));
                visitItem(form->itemAt(row, QFormLayout::FieldRole));
                visitItem(form->itemAt(row, QFormLayout::SpanningRole));
            }
            return;
        }
        // Box layouts keep their items in the order they are shown (a right-to-left box is
        // still read in item order, as its page was written).
        for (int i = 0; i < layout->count(); ++i)
            visitItem(layout->itemAt(i));
    }

    const Form *form_;
    QSet<QWidget *> visited_;
    QSet<QLayoutItem *> items_;
    QList<FormField *> fields_;
};

QList<FormField *> allFields(const Form *form)
{
    FieldCollector collector(form);
    collector.visit(const_cast<Form *>(form));
    return collector.fields();
}

} // namespace

Form::Form(QWidget *parent)
    : QWidget(parent)
{
}

QList<FormField *> Form::fields() const
{
    QList<FormField *> shown;
    for (FormField *field : allFields(this)) {
        if (field->isVisibleTo(this))
            shown.append(field);
    }
    return shown;
}

bool Form::validate()
{
    return validateFields(fields());
}

bool Form::validateFields(const QList<FormField *> &fields)
{
    FormField *firstMarked = nullptr;
    for (FormField *field : fields) {
        if (!field->validate() && !firstMarked)
            firstMarked = field;
    }
    if (!firstMarked)
        return true;
    // The press did nothing the user could see unless the mark is in view: the field comes into
    // view and takes the keys (its label too, where the page scrolls).
    tabwalk::bringIntoView(firstMarked);
    const QList<QWidget *> inputs = tabwalk::stops(firstMarked);
    if (QWidget *input = inputs.value(0))
        input->setFocus(Qt::OtherFocusReason);
    return false;
}

void Form::save()
{
    for (FormField *field : fields())
        field->save();
}
