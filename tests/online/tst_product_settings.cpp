#include "support/net/OnlineAddress.h"
#include "support/net/ProductSettings.h"
#include "support/net/compareVersion.h"

#include <QtTest>

class ProductSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void requests_go_to_https_or_stay_on_the_machine()
    {
        const QUrl web("https://example.org/");
        const QUrl local("http://127.0.0.1/");
        for (const char* url : {"https://example.org/x", "HTTPS://EXAMPLE.ORG", "https://127.0.0.1"})
            QVERIFY2(isAllowedRedirect(web, QUrl(url)) && isAllowedRedirect(local, QUrl(url)), url);
        for (const char* url :
             {"http://127.0.0.1:8080/x", "HTTP://LocalHost/", "http://[::1]:80/", "http://127.9.9.9"}) {
            QVERIFY2(isAllowedAddress(QUrl(url)) && isAllowedRedirect(local, QUrl(url)), url);
            QVERIFY2(!isAllowedRedirect(web, QUrl(url)), url);
        }
        for (const char* url :
             {"http://example.org/", "http://localhost.example.org", "http://127.0.0.1.example.org/",
              "http://0.0.0.0/", "http://[::2]/", "http://127.0.0.1@example.org/",
              "https://user@example.org/", "https://user:word@127.0.0.1/", "https:///x", "https:example.org",
              "//example.org/", "ftp://127.0.0.1/", "file://localhost/etc", "data:,x", "qrc:/x",
              "example.org", ""})
            QVERIFY2(!isAllowedAddress(QUrl(url)) && !isAllowedRedirect(local, QUrl(url)), url);
    }

    void paths_are_below_the_base_address()
    {
        for (const char* base : {"https://example.org/a", "https://example.org/a//"})
            QCOMPARE(serviceUrl(QUrl(base), "/app/x?y#z").toEncoded(), "https://example.org/a/app/x%3Fy%23z");
        QCOMPARE(serviceUrl(QUrl("https://example.org"), "app/x").toEncoded(), "https://example.org/app/x");
    }

    void only_a_later_version_is_newer()
    {
        for (const char* same : {"1.2", "1.2.0", "1.2.0.0", "01.2"})
            QVERIFY(compareVersion("1.2", same) && compareVersion(same, "1.2"));
        const char* last = "0";
        for (const char* next : {"0.9", "1", "1.2", "1.2.0.1", "1.2.1", "1.10", "2.0.0", "999999999"}) {
            QVERIFY2(!compareVersion(last, next) && compareVersion(next, last), next);
            last = next;
        }
        for (const char* none : {"", "9.9.9.9.9", "9.x", "9.", ".9", "-9", "9 ", "9\n", "9999999999", "v9"})
            QVERIFY2(compareVersion("1.2", none), none);
    }

    void only_a_service_on_this_machine_stands_in()
    {
        const auto settingsOf = [](const QString& service, const QByteArray& key) {
            QTemporaryFile file;
            file.open();
            file.write(QJsonDocument({{"service", service}, {"serviceKey", QString(key)}}).toJson());
            file.close();
            return productSettings(file.fileName());
        };
        const QByteArray key(32, 'k');
        for (const char* local : {"http://127.0.0.1:80/base/", "https://localhost"}) {
            const ProductSettings settings = settingsOf(local, key.toBase64());
            QVERIFY2(isLoopback(settings.service) && settings.serviceKey == key, local);
        }
        for (const char* other : {"https://example.org", "http://127.0.0.1/?q", "http://127.0.0.1/#f",
                                  "http://u:p@127.0.0.1/", "ftp://127.0.0.1", ""})
            QVERIFY2(!isLoopback(settingsOf(other, key.toBase64()).service), other);
        for (const QByteArray& wrong : {QByteArray("a2V5"), QByteArray("!!!"), key.toHex()}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key has not 32 bytes"));
            QVERIFY(settingsOf("http://127.0.0.1", wrong).serviceKey.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(ProductSettingsTest)
#include "tst_product_settings.moc"
