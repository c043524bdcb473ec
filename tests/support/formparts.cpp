/*
 * Finds the parts of a form by walking the live widget tree and keeping what is visible and reads
 * like the part sought. Forms can nest, so ownedBy() decides which form a widget counts for, and
 * the searches for main buttons and typing fields both filter through it.
 */
#include "support/formparts.h"

#include "ui/formfield.h"
#include "ui/formpage.h"
#include "ui/textfrompage.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace formparts {

bool isMain(const QAbstractButton *button)
{
    static const QStringList texts {QStringLiteral("Save"), QStringLiteral("Update"),
        QStringLiteral("Submit"), QStringLiteral("login")};
    return texts.contains(button->text()) || button->accessibleName() == QLatin1String("Next");
}

bool ownedBy(const QWidget *w, const QWidget *form)
{
    // The nearest FormPage above the widget decides. For a button in form B nested in form A, the
    // climb meets B first, so the button is B's and not A's. A form that is no FormPage is matched
    // by the second test.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const FormPage *>(p))
            return p == form;
        if (p == form)
            return true;
    }
    return false;
}

QList<QAbstractButton *> mainButtons(QWidget *form)
{
    QList<QAbstractButton *> found;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && isMain(b) && ownedBy(b, form))
            found.append(b);
    }
    return found;
}

QAbstractButton *shownButton(QWidget *form, const QString &text)
{
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->text() == text)
            return b;
    }
    return nullptr;
}

QLineEdit *firstTypingField(QWidget *form)
{
    for (FormField *field : form->findChildren<FormField *>()) {
        auto *text = qobject_cast<TextFromPage *>(field);
        if (!text || !ownedBy(text, form))
            continue;
        QLineEdit *edit = text->lineEdit();
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
            return edit;
    }
    return nullptr;
}

QList<QWidget *> shownForms(QWidget *page)
{
    // findChildren() leaves out the page itself, so a page that is a form is put in front by hand.
    QList<FormPage *> forms = page->findChildren<FormPage *>();
    if (auto *self = qobject_cast<FormPage *>(page))
        forms.prepend(self);
    QList<QWidget *> shown;
    for (FormPage *form : std::as_const(forms)) {
        if (form->isVisible() && form->showsForm())
            shown.append(form);
    }
    // Tests the forms found, not those shown: a page whose forms are all hidden yields an empty
    // list and is not taken for a form itself.
    if (forms.isEmpty() && firstTypingField(page))
        shown.append(page);
    return shown;
}

QPushButton *newButton(QWidget *page)
{
    for (QPushButton *b : page->findChildren<QPushButton *>()) {
        if (b->text().startsWith(QLatin1String("New ")) && b->isVisible())
            return b;
    }
    return nullptr;
}

const QHash<QString, QString> &lineButtons()
{
    static const QHash<QString, QString> buttons {
        {QStringLiteral("NewOrderPage"), QStringLiteral("Add")}};
    return buttons;
}

} // namespace formparts
