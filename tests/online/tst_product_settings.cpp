#include "support/net/OnlineAddress.h"
#include "support/net/ProductSettings.h"
#include "support/net/compareVersion.h"

#include <QtTest>

namespace {

ProductSettings settingsOf(const QJsonObject& standIn)
{
    QTemporaryFile file;
    if (file.open())
        file.write(QJsonDocument(standIn).toJson());
    file.close();
    return productSettings(file.fileName());
}

} // namespace

class ProductSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void requests_go_to_https_or_stay_on_the_machine_data()
    {
        QTest::addColumn<bool>("isAllowed");
        QTest::addColumn<bool>("fromWeb"); // whether https://example.org/ may lead there
        QTest::newRow("https://example.org/x") << true << true;
        QTest::newRow("HTTPS://EXAMPLE.ORG") << true << true;
        for (const char* local :
             {"http://127.0.0.1:8080/x", "HTTP://LocalHost/", "http://[::1]:80/", "http://127.9.9.9"})
            QTest::newRow(local) << true << false;
        for (const char* other :
             {"http://example.org/", "http://localhost.example.org", "http://127.0.0.1.example.org/",
              "http://0.0.0.0/", "http://[::2]/", "http://127.0.0.1@example.org/",
              "https://user@example.org/", "https://user:word@127.0.0.1/", "https:///x", "https:example.org",
              "//example.org/", "ftp://127.0.0.1/", "file:///etc/hostname", "file://localhost/etc", "data:,x",
              "qrc:/x", "example.org", ""})
            QTest::newRow(other) << false << false;
    }
    void requests_go_to_https_or_stay_on_the_machine()
    {
        const QUrl url(QString::fromLatin1(QTest::currentDataTag()));
        QTEST(isAllowedAddress(url), "isAllowed");
        QTEST(isAllowedRedirect(QUrl("https://example.org/"), url), "fromWeb");
        QTEST(isAllowedRedirect(QUrl("http://127.0.0.1/"), url), "isAllowed");
        QVERIFY(isAllowedRedirect(QUrl("https://127.0.0.1/"), url) <= (url.scheme() == "https"));
    }

    void paths_are_below_the_base_address()
    {
        for (const char* base :
             {"https://example.org/a", "https://example.org/a/", "https://example.org/a//"}) {
            QCOMPARE(serviceUrl(QUrl(base), "/app/x").toEncoded(), "https://example.org/a/app/x");
            QCOMPARE(serviceUrl(QUrl(base), "app/x?y#z").toEncoded(), "https://example.org/a/app/x%3Fy%23z");
        }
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

    void only_a_service_on_this_machine_stands_in_data()
    {
        QTest::addColumn<bool>("standsIn");
        QTest::newRow("http://127.0.0.1:80/base/") << true;
        QTest::newRow("https://localhost") << true;
        for (const char* other : {"https://example.org", "http://127.0.0.1/?q", "http://127.0.0.1/#f",
                                  "http://u:p@127.0.0.1/", "ftp://127.0.0.1", ""})
            QTest::newRow(other) << false;
    }
    void only_a_service_on_this_machine_stands_in()
    {
        QFETCH(bool, standsIn);
        const QByteArray key(32, 'k');
        const ProductSettings settings = settingsOf({{"service", QTest::currentDataTag()},
                                                     {"serviceKey", QString::fromLatin1(key.toBase64())},
                                                     {"supportMail", "a@b"}});
        QCOMPARE(isLoopback(settings.service), standsIn);
        QCOMPARE(settings.serviceKey == key, standsIn);
        QCOMPARE(settings.supportMail == "a@b", standsIn);
    }

    void a_key_of_another_length_is_none()
    {
        for (const char* key :
             {"a2V5", "!!!", "6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b"}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key has not 32 bytes"));
            QVERIFY(settingsOf({{"service", "http://127.0.0.1"}, {"serviceKey", key}}).serviceKey.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(ProductSettingsTest)
#include "tst_product_settings.moc"
