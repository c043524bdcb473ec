#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class FieldBox;

// What the labelled text field and the labelled drop-down share: the white bold label above a
// dark rounded box, the error outline, and their part in the form's validate-and-save cycle.
// A field belongs to the nearest Form among its ancestors (see form.h).
class FormField : public QWidget {
    Q_OBJECT
public:
    ~FormField() override;

    QString name() const;

    // Runs the validator with the current value and marks the field: a returned error text,
    // the empty text too, draws the error outline (no message is ever shown). Returns whether
    // the field is valid. A field without a validator is always valid. The mark stays until the
    // field's value changes (a pick, an edit, a text written by the page) or the next validation.
    virtual bool validate() = 0;
    // Runs the save callback with the current value.
    virtual void save() = 0;

    bool isInvalid() const { return errorText_.has_value(); }
    // The last validation's error text (nothing while valid). It is kept for assistive
    // technology only; it takes no room on screen.
    std::optional<QString> errorText() const { return errorText_; }

    // Shows a non-empty error text in a line under the box. Off by default: the forms' own
    // required-field checks only outline the box. Pages turn it on for checks whose reason the
    // outline alone would not tell (a choice that matches no record).
    void setShowsErrorText(bool shows);
    // The line under the box (null until setShowsErrorText(true)); hidden while there is no text.
    QLabel *errorLine() const { return errorLine_; }

protected:
    explicit FormField(const QString &name, QWidget *parent = nullptr);

    void setName(const QString &name);
    void setErrorText(const std::optional<QString> &error);
    // The rounded box; subclasses put their input into its layout.
    FieldBox *box() const { return box_; }

private:
    QLabel *label_;
    FieldBox *box_;
    QLabel *errorLine_ = nullptr;
    std::optional<QString> errorText_;
};

// The dark rounded box of a field: fill #323645 with corner radius 10 and two soft shadows, and
// an outline in the error colour while its field is invalid. Its margins (10 left and right, 5
// below) are part of the widget; the input goes into its layout.
class FieldBox : public QWidget {
    Q_OBJECT
public:
    explicit FieldBox(QWidget *parent = nullptr);

    bool isInvalid() const { return invalid_; }
    void setInvalid(bool invalid);
    // A ring in the focus colour, for a field whose input shows no text cursor; it stands in
    // for the error outline while shown.
    bool isFocused() const { return focused_; }
    void setFocused(bool focused);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool invalid_ = false;
    bool focused_ = false;
};
