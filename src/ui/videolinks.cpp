/*
 * Turns typed video links into ids and thumbnail addresses, and runs a column of link fields that
 * grows at its end. The address functions share one base override for the whole process, which
 * setVideoThumbnailBase() writes and the one-argument videoThumbnailUrl() picks up through
 * videoThumbnailBase(). In the widget, fields_ and the layout of fieldsBox_ are extended together,
 * so list order is screen order; videoIds() reads the fields afresh on each call.
 */
#include "ui/videolinks.h"

#include "core/console.h"
#include "settings.h"
#include "ui/buttonlook.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char32_t plusGlyph = 0xF067;

QLineEdit *newLinkField(const QString &hint)
{
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setAccessibleName(hint);
    edit->setMinimumHeight(40);
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #323645; color: white; border: none; border-radius: 10px;"
        " padding: 0 12px; }"));
    return edit;
}
} // namespace

QString videoIdOf(const QString &link)
{
    // The + 2 steps over "v=" itself. The search minds case: a link with "V=" alone comes back
    // whole.
    const qsizetype at = link.lastIndexOf(QLatin1String("v="));
    return at < 0 ? link : link.mid(at + 2);
}

namespace {
QString &thumbnailBaseOverride()
{
    // Created on first use, so it does not depend on the order in which static objects are set up.
    static QString base;
    return base;
}
} // namespace

QString videoThumbnailBase()
{
    const QString &base = thumbnailBaseOverride();
    return base.isEmpty() ? QString::fromUtf8(settings::videoThumbnailBase) : base;
}

void setVideoThumbnailBase(const QString &base)
{
    thumbnailBaseOverride() = base;
}

QUrl videoThumbnailUrl(const QString &videoId)
{
    return videoThumbnailUrl(videoId, videoThumbnailBase());
}

QUrl videoThumbnailUrl(const QString &videoId, const QString &base)
{
    // "." and ".." would not stay one segment: an address resolves them away.
    if (videoId.isEmpty() || videoId == QLatin1String(".") || videoId == QLatin1String(".."))
        return {};
    // Strict mode makes a malformed base invalid instead of repairing it. A relative address has
    // no host and is turned away below.
    QUrl url(base, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    // Thumbnails are public pictures: they are always fetched over TLS.
    url.setScheme(QStringLiteral("https"));
    // The id is appended to the end of the address, so a query or fragment left here would swallow
    // it.
    url.setQuery(QString());
    url.setFragment(QString());
    // Put together as encoded bytes, so that the id is encoded exactly once: "a/b" becomes "a%2Fb"
    // and stays one segment.
    QByteArray encoded = url.toEncoded();
    if (!encoded.endsWith('/'))
        encoded += '/';
    // One path segment whatever the id holds: "/", "?", "#", "%" and the rest are percent-encoded.
    encoded += QUrl::toPercentEncoding(videoId);
    encoded += "/maxresdefault.jpg";
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

VideoLinks::VideoLinks(const Options &options, QWidget *parent)
    : QWidget(parent)
    , hint_(options.hint)
    , plus_(new QToolButton)
    , fieldsBox_(new QWidget)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto *heading = new QHBoxLayout;
    auto *title = new QLabel(options.heading);
    // Keeps a heading that contains markup from being rendered as rich text.
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, theme::text);
    title->setPalette(palette);
    heading->addWidget(title);

    plus_->setObjectName(QStringLiteral("AddVideoLink"));
    plus_->setIcon(Icons::icon(plusGlyph, theme::text, 14));
    plus_->setIconSize(QSize(14, 14));
    plus_->setFixedSize(26, 26);
    plus_->setToolTip(tr("Add a video link"));
    plus_->setAccessibleName(tr("Add a video link"));
    buttonlook::Look plusLook = buttonlook::filled(theme::editButton);
    plusLook.padding = QStringLiteral("0");
    buttonlook::apply(plus_, plusLook);
    heading->addWidget(plus_);
    heading->addStretch(1);
    layout->addLayout(heading);

    auto *fieldsLayout = new QVBoxLayout(fieldsBox_);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->setSpacing(8);
    layout->addWidget(fieldsBox_);

    connect(plus_, &QToolButton::clicked, this, &VideoLinks::addLink);
    // One link field at first.
    auto *first = newLinkField(hint_);
    // The list only refers to the fields; fieldsBox_ becomes their parent through the layout and
    // deletes them.
    fields_.append(first);
    fieldsLayout->addWidget(first);
}

QStringList VideoLinks::videoIds() const
{
    // Empty fields are not skipped, so each position matches its field.
    QStringList ids;
    for (const QLineEdit *field : fields_)
        ids.append(videoIdOf(field->text()));
    return ids;
}

void VideoLinks::addLink()
{
    if (fields_.size() >= maxLinks) {
        console() << "not allow";
        return;
    }
    auto *field = newLinkField(hint_);
    fields_.append(field);
    fieldsBox_->layout()->addWidget(field);
    field->setFocus();
}

void VideoLinks::clearLinks()
{
    // as_const keeps the loop from detaching the shared list.
    for (QLineEdit *field : std::as_const(fields_))
        field->clear();
}
