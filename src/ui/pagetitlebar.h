#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The title bar at the top of a work-area page: the page's title centred in white bold, on a
// transparent bar, and optionally a back arrow at its leading edge. The arrow shows the inner
// slot's previous page again (PagecontrollerProvider::back) unless the page connects
// backClicked itself and turns that off.
class PageTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit PageTitleBar(const QString &title, bool backArrow = false, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    // Null when the bar has no back arrow.
    QToolButton *backButton() const { return back_; }

    // Whether the arrow itself goes back (on by default).
    void setGoesBack(bool goesBack) { goesBack_ = goesBack; }

    static constexpr int height = 50;

Q_SIGNALS:
    void backClicked();

private:
    QLabel *title_;
    QToolButton *back_ = nullptr;
    bool goesBack_ = true;
};
