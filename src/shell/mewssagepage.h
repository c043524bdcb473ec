#pragma once

#include "ui/framebase.h"

class QPushButton;
struct PageDescriptor;

// The review-requested page that follows an accepted sign-up. It stands in the outer slot but
// draws the whole frame itself (background, gradient and a title bar with minimise and close),
// and runs the sign-in frame's 1024 x 600 window set-up when it opens. Its button leads back to
// the sign-in page.
class MewssagePage : public FrameBase {
    Q_OBJECT
public:
    explicit MewssagePage(QWidget *parent = nullptr);

    // Shows `page` in the outer slot.
    void redirectpage(const PageDescriptor &page);

    QPushButton *returnButton() const { return return_; }

private:
    QPushButton *return_;
};
