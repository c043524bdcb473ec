#pragma once

#include <QWidget>

class QLabel;

// A label for an amount after a currency sign: "Total: ৳1500.0".
//
// The taka sign is a Bengali character, so it comes from a Bengali font through Qt's font
// fallback. Qt lays text out in runs of one script, and digits and punctuation take the script of
// the character before them: in one label, "৳1500.0" would be one Bengali run, drawn whole in the
// Bengali font (thin, odd digits). Here the text up to the sign and the amount are laid out apart,
// so only the sign comes from the fallback font and the amount matches the text around it.
// The two parts share the widget's font and style sheet; text() gives them as one text.
class MoneyLabel : public QWidget {
    Q_OBJECT
public:
    // `prefix` ends with the sign: "Total: \u09F3".
    explicit MoneyLabel(const QString &prefix, QWidget *parent = nullptr);

    void setAmount(const QString &amount);
    QString amount() const;
    // The prefix and the amount, as the user reads them.
    QString text() const;

    QLabel *prefixLabel() const { return prefix_; }
    QLabel *amountLabel() const { return amount_; }

protected:
    // The parts take the widget's font even under a style sheet, which stops Qt's own font
    // propagation to them.
    void changeEvent(QEvent *event) override;

private:
    QLabel *prefix_;
    QLabel *amount_;
};
