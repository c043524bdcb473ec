#pragma once

#include "core/requesttickets.h"
#include "shell/menutree.h"
#include "ui/customexpansionpanellist.h"
#include "ui/elidedlabel.h"
#include "ui/pagetable.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class FormDataProvider;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ThemeProvider;

// A row of the menu (`singlepage`): its icon, a gap of 12 and its title in white, inset on every
// side, the whole line one tap target on a transparent surface.
class MenuRowButton : public QAbstractButton {
    Q_OBJECT
public:
    MenuRowButton(
        QWidget *icon, const QString &title, const QMargins &inset, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

// The hotel's logo: a circle 80 x 80 with a border in the card colour, showing the picture at a
// network address scaled to cover it. While no picture can be shown (no address, an address
// that is not http or https, a failed load) an error icon stands in its place.
class LogoCircle : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Shown, Error };
    static constexpr int side = 80;

    explicit LogoCircle(QWidget *parent = nullptr);
    void setSource(const QString &address);
    QString source() const { return source_; }
    State state() const { return state_; }
    QSize sizeHint() const override { return {side, side}; }

Q_SIGNALS:
    void stateChanged(LogoCircle::State state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void show(const QImage &image);

    QString source_;
    QImage image_;
    State state_ = State::Error;
    RequestTickets<> loads_; // only the picture of the address set last is shown
};

// A card of the menu: the theme's card colour with rounded corners and a soft shadow.
class MenuCard : public QWidget {
    Q_OBJECT
public:
    explicit MenuCard(QWidget *content, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The navigation menu in the left pane of the work frame: the hotel's logo and name, the row
// "DashBoard", the groups that the signed-in user's permissions allow, and the row "Log Out".
// A row hands its page to the inner page slot; a row whose page no area has registered yet is
// drawn but does nothing beyond a line on the debug console.
//
// The menu redraws whenever FormDataProvider or ThemeProvider notifies: the header follows the
// sign-in box, and the permission gates are evaluated again. Every list keeps its open panel
// across redraws.
class DrawerPage : public QWidget {
    Q_OBJECT
public:
    explicit DrawerPage(QWidget *parent = nullptr);
    ~DrawerPage() override;

    // Building blocks.
    MenuRowButton *singlepage(QWidget *icon, const QString &title, std::function<void()> action,
        const QMargins &inset = QMargins(10, 10, 10, 10));
    CustomExpansionPanelRadio expansionredio(
        QWidget *body, const MenuIcon &icon, const QString &title, const QString &value);
    CustomExpansionPanelList *expansionPanellist(QList<CustomExpansionPanelRadio> panels);

    // Shows `page` in the work area (the inner page slot).
    void redirectpage(const PageDescriptor &page);
    // Replaces the whole frame, menu included, by the frame `name`.
    void logoutredirectpage(const QString &name);

    // What a tap on `row` does: opens its page when that page is registered.
    void openRow(const MenuRow &row);
    // The logo edit button: upload a new logo, then fetch its address.
    void editLogo();
    // The row "Log Out".
    void signOut();

    // Draws the menu again from the sign-in box and the permission gates.
    void redraw();

    // For tests and assistive technology.
    CustomExpansionPanelList *groupList() const { return groups_; }
    QLabel *hotelName() const { return name_; }
    LogoCircle *logo() const { return logo_; }
    QAbstractButton *logoEditButton() const { return edit_; }
    MenuRowButton *dashboardRow() const { return dashboard_; }
    MenuRowButton *logoutRow() const { return logout_; }
    QScrollArea *scrollArea() const { return scroll_; }

    static constexpr int animationMs = 600;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A panel list of the tree: which panels of `panels` pass their gate now.
    struct ListRecord {
        QPointer<CustomExpansionPanelList> list;
        const QList<MenuPanel> *panels;
        int depth;
        QList<const MenuPanel *> shown;
    };

    QWidget *iconWidget(const MenuIcon &icon) const;
    QWidget *buildBody(const MenuPanel &panel, int depth);
    CustomExpansionPanelList *buildList(const QList<MenuPanel> &panels, int depth);
    QList<CustomExpansionPanelRadio> panelsFor(const QList<const MenuPanel *> &shown, int depth);
    static QList<const MenuPanel *> passing(const QList<MenuPanel> &panels);
    void layoutHeader();
    void watchWindow();

    FormDataProvider *form_;
    ThemeProvider *theme_;
    QScrollArea *scroll_ = nullptr;
    QWidget *header_ = nullptr;
    QWidget *logoBox_ = nullptr;
    LogoCircle *logo_ = nullptr;
    QAbstractButton *edit_ = nullptr;
    ElidedLabel *name_ = nullptr;
    MenuRowButton *dashboard_ = nullptr;
    CustomExpansionPanelList *groups_ = nullptr;
    MenuRowButton *logout_ = nullptr;
    QList<ListRecord> lists_;
    QHash<const MenuPanel *, QPointer<QWidget>> bodies_;
    QPointer<QWidget> watchedWindow_;
};
