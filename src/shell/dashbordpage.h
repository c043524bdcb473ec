#pragma once

#include "shell/loadingscreendata.h"
#include "ui/framebase.h"

#include <QPointer>

class FormDataProvider;
class SlotView;

// The work frame after sign-in: the navigation menu in a 300-wide pane, then the inner page slot
// in the remaining width. While a sign-out runs, the loading screen covers the whole frame.
class DashbordPage : public FrameBase {
    Q_OBJECT
public:
    explicit DashbordPage(QWidget *parent = nullptr);

    QWidget *menuPane() const { return menu_; }
    SlotView *slotView() const { return slot_; }
    LoadingScreenData *loadingScreen() const { return loading_; }

    static constexpr int menuWidth = 300;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    FormDataProvider *form_;
    QWidget *menu_;
    SlotView *slot_;
    QPointer<LoadingScreenData> loading_;
};
