#pragma once

#include <QLabel>
#include <QString>

// What a page says when its list or look-up left records out because they could not be read (a
// record with an out-of-range value): "3 records could not be read and are not shown." ("1 record
// ... is not shown."). The rest stays usable; the debug console says which records and why
// (noteSkippedRecord, core/json.h). A page reads the count in its load's completion
// (recordsLeftOut(), core/json.h) and shows it in a LeftOutLine: the list page over its table,
// the room board over its tiles, a form page over its form (every continuation a form's loads
// wrap in crud::guarded tells it, so each look-up form says it without asking).
QString leftOutText(int count);

// The one line of leftOutText, in plain text and wrapped; hidden while nothing was left out.
class LeftOutLine : public QLabel {
    Q_OBJECT
public:
    explicit LeftOutLine(QWidget *parent = nullptr);

    // The records the newest load left out; 0 hides the line.
    void setCount(int count);
    int count() const { return count_; }

private:
    int count_ = 0;
};
