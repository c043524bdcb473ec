// The network module: the program's one user of QtNetwork, loaded after the first frame (see
// core/networkmodule.h). It carries requests out and reports back; what to send, redirects to
// follow by hand, size caps and deadlines are the callers' business.

#include "core/networkmodule.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

using namespace network;

Failure failureOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
        return Failure::None;
    case QNetworkReply::OperationCanceledError:
        return Failure::Canceled;
    case QNetworkReply::ContentReSendError:
        return Failure::Resend;
    // No connection, so nothing of the request went out.
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return Failure::Unreached;
    default:
        // 1..99: connection errors, 101..199: proxy errors; from 200 on the exchange took place
        // and its status tells what went wrong.
        return int(error) < 200 ? Failure::Transport : Failure::Content;
    }
}

// Lives in the reply, so it goes when the reply does.
class ReplyCall final : public QObject, public Call {
public:
    explicit ReplyCall(QNetworkReply *reply)
        : QObject(reply)
        , reply_(reply)
    {
    }

    QObject *object() override { return reply_; }

    qint64 announcedLength() const override
    {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }

    qint64 bytesAvailable() const override { return reply_->bytesAvailable(); }
    qint64 read(char *data, qint64 maxSize) override { return reply_->read(data, maxSize); }
    QByteArray readAll() override { return reply_->readAll(); }
    bool isOpen() const override { return reply_->isOpen(); }
    void abort() override { reply_->abort(); }

    Outcome outcome() const override
    {
        Outcome o;
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        o.status = status.isValid() ? status.toInt() : 0;
        o.failure = failureOf(reply_->error());
        if (o.failure != Failure::None)
            o.errorString = reply_->errorString();
        o.reasonPhrase
            = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        o.location = reply_->rawHeader("Location");
        o.contentType = reply_->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        return o;
    }

private:
    QNetworkReply *reply_;
};

class QtTransport final : public Transport {
public:
    explicit QtTransport(QObject *parent)
        : manager_(new QNetworkAccessManager(parent))
    {
    }
    // The manager is the parent's child only so that its objects live in the parent's thread;
    // it ends with the transport, and with it the thread it runs of its own (a holder that ends
    // its transport as the application object goes must not leave that thread running).
    ~QtTransport() override { delete manager_; }

    QObject *manager() override { return manager_; }

    Call *send(const Request &request, Handlers handlers) override
    {
        QNetworkRequest req(request.url);
        req.setTransferTimeout(request.transferTimeoutMs);
        // The bearer token is the only credential: no cookie goes out or is kept, and no
        // credentials are ever given, so none may be reused either.
        req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        if (request.followRedirects > 0) {
            req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                QNetworkRequest::UserVerifiedRedirectPolicy);
            req.setMaximumRedirectsAllowed(request.followRedirects);
        } else {
            req.setAttribute(
                QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        }
        for (const auto &[name, value] : request.headers)
            req.setRawHeader(name, value);

        QNetworkReply *reply = nullptr;
        if (!request.body && request.method == "GET") {
            reply = manager_->get(req);
        } else {
            // A custom request, so that no content type is made up for a POST without a body.
            if (request.zeroLength)
                req.setHeader(QNetworkRequest::ContentLengthHeader, 0);
            reply = manager_->sendCustomRequest(req, request.method, request.body);
            if (request.body)
                request.body->setParent(reply);
        }
        if (request.readBufferSize > 0)
            reply->setReadBufferSize(request.readBufferSize);

        auto *call = new ReplyCall(reply);
        if (request.followRedirects > 0) {
            const auto allowed = request.redirectAllowed;
            QObject::connect(
                reply, &QNetworkReply::redirected, reply, [reply, allowed](const QUrl &to) {
                    if (allowed && allowed(to))
                        Q_EMIT reply->redirectAllowed();
                    else
                        reply->abort();
                });
        }
        if (handlers.metaDataChanged) {
            QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                [call, f = handlers.metaDataChanged] { f(*call); });
        }
        if (handlers.readyRead) {
            QObject::connect(reply, &QNetworkReply::readyRead, reply,
                [call, f = handlers.readyRead] { f(*call); });
        }
        QObject::connect(reply, &QNetworkReply::finished, reply,
            [reply, call, f = std::move(handlers.finished)] {
                reply->deleteLater();
                if (f)
                    f(*call);
            });
        return call;
    }

private:
    QNetworkAccessManager *manager_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) network::Transport *brinmoorNetworkTransport(
    QObject *parent)
{
    return new QtTransport(parent);
}
