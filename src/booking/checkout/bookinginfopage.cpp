/*
 * Shows a booking's header for reading and lays a dimmed photo sheet over it when a file is to be
 * chosen. The sheet is a child widget outside the page's layout, so the page places it when it
 * opens and again at each resize. A click on the gallery button goes to the holder's photo upload,
 * while the sheet deletes itself when dismissed. The page tracks it through a QPointer, which
 * turns null by itself at that moment and so lets the next request open a new sheet.
 */
#include "booking/checkout/bookinginfopage.h"

#include "ui/buttonlook.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The dimmed cover of the tab with the sheet along its bottom: a click on the cover or Escape
// closes it.
class PhotoSheet : public QWidget {
public:
    explicit PhotoSheet(QWidget *parent)
        : QWidget(parent)
        , panel_(new QWidget(this))
    {
        setObjectName(QStringLiteral("PhotoSheet"));
        // Without this attribute a QWidget subclass may leave its style sheet background
        // unpainted. The rule names the object, so the dimming does not cascade to the panel and
        // the buttons.
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("#PhotoSheet { background: rgba(0, 0, 0, 90); }"));
        setFocusPolicy(Qt::StrongFocus);
        panel_->setObjectName(QStringLiteral("PhotoSheetPanel"));
        panel_->setAttribute(Qt::WA_StyledBackground, true);
        panel_->setStyleSheet(
            QStringLiteral("#PhotoSheetPanel { background: %1; }").arg(theme::card.name()));
        panel_->setFixedHeight(150);
        auto *row = new QHBoxLayout(panel_);
        row->addStretch(1);
        camera_ = iconButton(QStringLiteral(":/images/icon/camera.png"), QStringLiteral("Camera"));
        row->addWidget(camera_);
        row->addSpacing(40);
        gallery_ = iconButton(QStringLiteral(":/images/icon/gallery.png"), QStringLiteral("Gallery"));
        row->addWidget(gallery_);
        row->addStretch(1);
    }

    QPushButton *camera_;
    QPushButton *gallery_;

    void place()
    {
        setGeometry(parentWidget()->rect());
        // The panel keeps the bottom 150 pixels: in a tab 600 high it starts at y = 450.
        panel_->setGeometry(0, height() - 150, width(), 150);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A press on the panel's empty area is passed up to this widget too, so the position has
        // to be checked. deleteLater() lets the handler finish on a living object.
        if (!panel_->geometry().contains(event->position().toPoint()))
            deleteLater();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            deleteLater();
        else
            QWidget::keyPressEvent(event);
    }

private:
    QPushButton *iconButton(const QString &picture, const QString &name)
    {
        auto *button = new QPushButton;
        button->setIcon(QIcon(picture));
        button->setIconSize(QSize(45, 45));
        button->setFixedSize(70, 70);
        button->setAccessibleName(name);
        button->setToolTip(name);
        buttonlook::Look look = buttonlook::filled(QColor(0xD3, 0xD3, 0xD3));
        // Half the button's side of 70, which makes it a circle.
        look.radius = 35;
        look.padding = QStringLiteral("0");
        buttonlook::apply(button, look);
        return button;
    }

    QWidget *panel_;
};

} // namespace

namespace checkout {

BookingInfoPage::BookingInfoPage(const bookingroominfo::BookingInfo &record, QWidget *parent)
    : BookingInfoForm(record, {.vatAmountLabel = QStringLiteral("VAt Amount"), .updates = false},
        parent)
{
}

void BookingInfoPage::imagepickersheet()
{
    // One sheet at a time: a second request leaves the open one as it is.
    if (sheet_)
        return;
    auto *sheet = new PhotoSheet(this);
    // The camera has nothing behind it.
    connect(sheet->gallery_, &QPushButton::clicked, this,
        [this] { holder()->photosuploadgallay(this); });
    sheet_ = sheet;
    placeSheet();
    sheet->show();
    sheet->raise();
    // Escape reaches keyPressEvent() only while the sheet or a child of it has the focus.
    sheet->setFocus();
}

QPushButton *BookingInfoPage::cameraButton() const
{
    // The cast holds because imagepickersheet() alone sets sheet_, and to a PhotoSheet. Anything
    // else stored there would break it here, in galleryButton() and in placeSheet().
    return sheet_ ? static_cast<PhotoSheet *>(sheet_.data())->camera_ : nullptr;
}

QPushButton *BookingInfoPage::galleryButton() const
{
    return sheet_ ? static_cast<PhotoSheet *>(sheet_.data())->gallery_ : nullptr;
}

void BookingInfoPage::placeSheet()
{
    if (sheet_)
        static_cast<PhotoSheet *>(sheet_.data())->place();
}

void BookingInfoPage::resizeEvent(QResizeEvent *event)
{
    BookingInfoForm::resizeEvent(event);
    placeSheet();
}

} // namespace checkout
