#include "Certificates.h"
#include "OnlineServer.h"
#include "support/net/HttpTransfer.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

HttpRequest requestTo(const QUrl& url, const QByteArray& body = {})
{
    HttpRequest request;
    request.url = url;
    request.contentType = body.isEmpty() ? "" : "application/json";
    request.body = body;
    return request;
}

/// Calls `answer` for each request that is whole: what is sent here ends with a brace.
class RawServer : public QTcpServer
{
public:
    RawServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            requests.append(QByteArray());
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray& request = requests.last();
                request += socket->readAll();
                if (request.endsWith(request.startsWith("POST") ? "}" : "\r\n\r\n"))
                    answer(socket);
            });
        });
        listen(QHostAddress::LocalHost);
    }

    /// Each request is answered so.
    void say(const QByteArray& bytes, bool closes = true)
    {
        answer = [=](QTcpSocket* socket) {
            socket->write(bytes);
            if (closes)
                socket->disconnectFromHost();
        };
    }
    HttpRequest request(const QByteArray& body = {}) const
    {
        return requestTo(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())), body);
    }

    std::function<void(QTcpSocket*)> answer = [](QTcpSocket*) {};
    QList<QByteArray> requests;
};

HttpAnswer answerTo(const HttpRequest& request)
{
    QNetworkAccessManager network;
    HttpTransfer transfer(network, request);
    QSignalSpy ends(&transfer, &HttpTransfer::finished);
    transfer.start();
    if (ends.isEmpty())
        ends.wait(60000);
    QCoreApplication::processEvents(); // a second end would come now
    if (ends.size() != 1)
        qFatal("ended %d times", ends.size());
    return ends[0][0].value<HttpAnswer>();
}

const QByteArray kWhole = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
constexpr auto kNoError = QNetworkReply::NoError;

} // namespace

class HttpTransferTest : public QObject
{
    Q_OBJECT

private slots:
    void no_cut_answer_passes_for_a_whole_one_nor_a_cut_object_for_an_object()
    {
        RawServer server;
        for (int size = 0; size <= kWhole.size(); ++size) {
            server.say(kWhole.left(size));
            const HttpAnswer answer = answerTo(server.request());
            QVERIFY2((answer.error == kNoError) == (size == kWhole.size()), qPrintable(answer.errorText));
            QCOMPARE(answer.body, answer.error == kNoError ? "hello" : "");
        }

        HttpRequest request = server.request();
        const QByteArray whole = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8;x=y\r\n{\"receiv\r\n"
                                 "a\r\ned\": true}\r\n0\r\nTrailer: x\r\n\r\n";
        server.say(whole);
        QCOMPARE(answerTo(request).error, QNetworkReply::ProtocolFailure);
        request.needsLength = false;
        request.limits.mostBytes = 18; // as many as there are
        HttpRequest hasty = request;
        hasty.limits.paceMs = 300;
        const QJsonObject object{{"received", true}};
        for (int cut = 0; cut < whole.size(); ++cut) {
            server.say(whole.left(cut));
            const QJsonObject read = QJsonDocument::fromJson(answerTo(hasty).body).object();
            QVERIFY2(read.isEmpty() || read == object, whole.left(cut).constData());
            server.answer = [=](QTcpSocket* socket) { // and now it only pauses there
                socket->write(whole.left(cut));
                QTimer::singleShot(5, socket, [=] { socket->write(whole.mid(cut)); });
            };
            QCOMPARE(QJsonDocument::fromJson(answerTo(request).body).object(), object);
        }
        server.say("HTTP/1.1 200 OK\r\n\r\n{\"received\": true}");
        QCOMPARE(answerTo(request).error, kNoError);
        request.limits.mostBytes = 17;
        for (const QByteArray& body : {whole, QByteArray(whole).replace("8;", "ffffffffffffffff;")}) {
            server.say(body);
            QVERIFY2(answerTo(request).body.isEmpty(), body.constData());
        }
    }

    void what_an_answer_may_not_say_ends_it_at_once()
    {
        RawServer server;
        HttpRequest request = server.request();
        const auto errorOf = [&](const QByteArray& head) {
            server.say("HTTP/1.1 " + head + "\r\n\r\nhello", false);
            const HttpAnswer answer = answerTo(request);
            return answer.body.isEmpty() ? answer.error : kNoError;
        };
        for (const char* head :
             {"200 OK", "200 OK\r\nContent-Length: 5x", "200 OK\r\nContent-Length: -5",
              "200 OK\r\nContent-Length: 5, 5", "200 OK\r\nTransfer-Encoding: chunked", "204 No Content",
              "206 Partial\r\nContent-Length: 5\r\nContent-Range: bytes 0-4/5"})
            QVERIFY2(errorOf(head) == QNetworkReply::ProtocolFailure, head);
        QCOMPARE(errorOf("404 No\r\nContent-Length: 5"), QNetworkReply::ContentNotFoundError);
        QCOMPARE(errorOf("302 Found"), QNetworkReply::TooManyRedirectsError);
        for (const QByteArray place :
             {"file:///etc/hostname", "data:,hello", "http://192.0.2.1/", "https://user:pass@127.0.0.1/"}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused to be led on to"));
            QCOMPARE(errorOf("302 Found\r\nLocation: " + place), QNetworkReply::InsecureRedirectError);
        }
        request.from = 7;
        const QByteArray part = "206 Partial\r\nContent-Length: 5\r\nContent-Range: ";
        for (const char* wrong :
             {"bytes 6-10/11", "bytes 7-11/13", "bytes 7-12/13", "bytes 7-1/2", "7-11/12"})
            QVERIFY2(errorOf(part + wrong) == QNetworkReply::ProtocolFailure, wrong);
        QVERIFY(server.requests.last().contains("Range: bytes=7-\r\n"));
        QVERIFY(errorOf(part + "bytes 7-11/12") == kNoError && errorOf(part + "bytes 7-11/*") == kNoError);
    }

    void no_fault_of_a_server_passes_or_holds_it_up()
    {
        OnlineServer server;
        QVERIFY(server.listen());
        server.setFile("/file", QByteArray(5000, 'x'), "text/plain");
        HttpRequest request = requestTo(server.address().resolved(QUrl("/file")));
        QCOMPARE(answerTo(request).body.size(), 5000);
        request.limits.connectMs = request.limits.paceMs = 300;
        for (const ServerFault fault :
             {ServerFault::SilentAfterConnect, ServerFault::OneByteASecond, ServerFault::Endless,
              ServerFault::EndlessUnannounced, ServerFault::WrongLength, ServerFault::CutInTheMiddle,
              ServerFault::BrokenGzip}) {
            server.setFault("/file", fault);
            const HttpAnswer answer = answerTo(request);
            QVERIFY2(answer.error != kNoError && answer.body.isEmpty(), qPrintable(answer.errorText));
        }

        RawServer slow; // yet not too slow for any of its spans
        slow.answer = [](QTcpSocket* socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n");
            for (int i = 1; i <= 20; ++i)
                QTimer::singleShot(100 * i, socket, [socket] { socket->write("x"); });
        };
        request = slow.request();
        request.limits.paceMs = 900;
        request.limits.leastBytes = 1;
        QCOMPARE(answerTo(request).body, QByteArray(20, 'x'));
    }

    void redirects_go_five_steps_and_what_is_sent_arrives_once_or_not_at_all()
    {
        RawServer server;
        QBuffer upload;
        upload.setData(QByteArray(299999, 'x') + '}');
        upload.open(QIODevice::ReadOnly);
        upload.seek(5);
        const HttpRequest get = server.request();
        HttpRequest post = server.request("-");
        post.upload = &upload;
        const auto ask = [&server](const HttpRequest& request, int steps, const QByteArray& status) {
            const QByteArray on =
                "HTTP/1.1 " + status + " On\r\nLocation: /on\r\nSet-Cookie: a=b\r\nContent-Length: 0\r\n\r\n";
            server.answer = [=](QTcpSocket* socket) mutable { socket->write(steps-- > 0 ? on : kWhole); };
            return answerTo(request).error;
        };
        QCOMPARE(ask(post, 5, "307"), kNoError);
        QVERIFY(server.requests.size() == 6 && server.requests.last().startsWith("POST /on HTTP/1.1") &&
                server.requests.last().endsWith("\r\n\r\n" + upload.data()));
        QCOMPARE(ask(post, 1, "302"), QNetworkReply::InsecureRedirectError);
        QCOMPARE(ask(get, 6, "302"), QNetworkReply::TooManyRedirectsError);
        QCOMPARE(ask(get, 5, "302"), kNoError);
        const QByteArray asked = server.requests.last().toLower();
        QVERIFY(asked.contains("accept-encoding: identity\r\n") && !asked.contains("cookie"));
        const int before = server.requests.size();
        server.say({}); // closes without a word
        QVERIFY(answerTo(post).error != kNoError);
        QVERIFY(answerTo(server.request("{}")).error != kNoError);
        QCOMPARE(server.requests.size(), before + 2);

        server.pauseAccepting();
        upload.buffer() = QByteArray(64 << 20, 'x'); // more than fits into sockets
        post.limits.paceMs = 300;
        QCOMPARE(answerTo(post).error, QNetworkReply::TimeoutError);
    }

    void it_may_be_left_in_all_that_it_calls()
    {
        RawServer server;
        server.say(kWhole);
        enum { Begin, Sink, Progress, Finished, Network, Places };
        for (int where = Begin; where < Places; ++where) {
            auto network = std::make_unique<QNetworkAccessManager>();
            const QPointer<HttpTransfer> transfer(new HttpTransfer(*network, server.request()));
            const QSignalSpy ends(transfer, &HttpTransfer::finished);
            bool isLeft = false;
            const auto leave = [&](int here) {
                if (where == here) {
                    isLeft = true;
                    delete transfer;
                }
                return true;
            };
            transfer->setSink([&](qint64, qint64) { return leave(Begin); },
                              [&](const QByteArray&) { return leave(Sink); });
            connect(transfer, &HttpTransfer::progress, this, [&] { leave(Progress); });
            connect(transfer, &HttpTransfer::finished, this, [&] { leave(Finished); });
            transfer->start();
            if (where == Network) {
                network.reset(); // ends it
                leave(Network);
            }
            QTRY_VERIFY(isLeft);
            QTest::qWait(20); // for what may still come
            QCOMPARE(ends.size(), where == Finished ? 1 : 0);
        }
    }

    void only_the_right_host_is_believed()
    {
        Certificates certificates;
        QVERIFY(certificates.make());
        const auto ask = [](const Certificates::Pair& pair) {
            OnlineServer server;
            server.setCertificate(pair.certificate, pair.key);
            server.listen();
            server.setFile("/file", "hello", "text/plain");
            return answerTo(requestTo(server.address().resolved(QUrl("/file"))));
        };
        QCOMPARE(ask(certificates.local).error, QNetworkReply::SslHandshakeFailedError);
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(certificates.authority.certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        QCOMPARE(ask(certificates.local).body, "hello");
        const HttpAnswer answer = ask(certificates.another);
        QCOMPARE(answer.error, QNetworkReply::SslHandshakeFailedError);
        QVERIFY2(answer.errorText.contains("host name"), qPrintable(answer.errorText));
    }
};

QTEST_GUILESS_MAIN(HttpTransferTest)
#include "tst_http_transfer.moc"
