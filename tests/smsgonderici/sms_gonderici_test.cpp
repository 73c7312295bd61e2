// The provider clients: the pure rules (encoding, counting, credits), the stored account form,
// and sends against a local fake of each provider.
#include "smsgonderici/sms_ayar.h"
#include "smsgonderici/sms_gonderici.h"
#include "smsgonderici/sms_metinleri.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "sms_saglayici.h"

#include "destek/dusman_sunucu.h"
#include "destek/test_ayar_ortami.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

using namespace smsgonderici;

namespace {

// Tests run from pure text rules up to whole sends over HTTPS. The first group feeds tables of
// inputs to the static functions of SmsGonderici, the second takes an account through its
// encrypted JSON form and back. The fixture then joins both: it encrypts its account, builds a
// client from that text, sends two messages and waits for the result. Each fixture test runs once
// per provider kind, with the server's replies scripted or its misbehaviour chosen beforehand.
// Addresses, time-out and HTTP client are shared static state, so they are set before a send and
// reset after each test.
struct Kodlama {
    const char* girdi;
    const char* beklenen;
};

// The written pair backslash and n becomes |61|, while a real line break stays as it is. A lone
// backslash and the bar are also kept, so the bar is not escaped although the codes themselves are
// built from it.
TEST(SmsKurallari, EncodingReplacesEachListedCharacterAndNothingElse)
{
    const Kodlama tablo[] = {
        {"çay:", "|64|ay|40|"},
        {"a\\nb", "a|61|b"},
        {"a\nb", "a\nb"},
        {"ç", "|64|"}, {"ğ", "|66|"}, {"ı", "|67|"}, {"ö", "|62|"}, {"ş", "|65|"}, {"ü", "|63|"},
        {"Ç", "|70|"}, {"Ğ", "|73|"}, {"İ", "|72|"}, {"Ö", "|68|"}, {"Ş", "|71|"}, {"Ü", "|69|"},
        {"@", "|01|"}, {"£", "|02|"}, {"$", "|03|"}, {"€", "|05|"}, {"_", "|14|"},
        {"!", "|26|"}, {"'", "|27|"}, {"#", "|28|"}, {"%", "|30|"}, {"&", "|31|"}, {"(", "|33|"},
        {")", "|34|"}, {"*", "|35|"}, {"+", "|36|"}, {"-", "|38|"}, {"/", "|39|"}, {":", "|40|"},
        {";", "|41|"}, {"<", "|42|"}, {"=", "|43|"}, {">", "|44|"}, {"?", "|45|"}, {"{", "|46|"},
        {"}", "|47|"}, {"~", "|49|"}, {"^", "|51|"},
        // Untouched: plain letters, digits, blanks, brackets, the bar, the backslash alone.
        {"Ab 09 [x] |\\", "Ab 09 [x] |\\"},
        {"", ""},
    };
    // The replacements hold just bars and digits, none of which is in the table, so an already
    // replaced character cannot be replaced again.
    for (const Kodlama& k : tablo)
        EXPECT_EQ(SmsGonderici::_getKodlanmisMesaj(QString::fromUtf8(k.girdi)), QString::fromUtf8(k.beklenen))
            << k.girdi;
}

// Doubling depends on the exact character and not on being Turkish: "ç" counts 2 but "Ç" counts 1,
// and "ö" and "ü" count 1 in both cases. "çay" is therefore 2 + 1 + 1 = 4, and "\r\n" is 4 because
// each of its two characters counts double.
TEST(SmsKurallari, CharacterCountDoublesTheProvidersCharacters)
{
    const std::pair<const char*, int> tablo[] = {
        {"abc", 3}, {"çay", 4}, {"İş", 4}, {"ÖÜ", 2}, {"", 0}, {"\r\n", 4},
        {"€{}[~]^|", 16}, {"şğıŞĞ", 10}, {"öüÇ", 3},
    };
    for (const auto& [metin, beklenen] : tablo)
        EXPECT_EQ(SmsGonderici::getKarakterSayisi(QString::fromUtf8(metin)), beklenen) << metin;
}

TEST(SmsKurallari, CreditsHold155ThenEach147More)
{
    // The edges lie at 155, then at 155 + 147 = 302, and so on to 155 + 5 * 147 = 890 for six
    // credits. An empty text still costs one credit. At 891 the function returns 7, so it does not
    // clamp to maxKontorSayisi; a caller has to compare for itself.
    const std::pair<int, int> tablo[] = {{0, 1}, {155, 1}, {156, 2}, {302, 2}, {303, 3}, {890, 6}, {891, 7}};
    for (const auto& [karakter, kontor] : tablo)
        EXPECT_EQ(SmsGonderici::kontorSayisi(karakter), kontor) << karakter;
    // Through the count: 78 "ç" count 156.
    EXPECT_EQ(SmsGonderici::getKontorSayisi(QString(78, QChar(0xE7))), 2);
    EXPECT_EQ(SmsGonderici::maxKontorSayisi, 6);
}

// A success line has the message in its third field, the SMS count in its fourth and the amount in
// its fifth. A failure line has the message in its second.
TEST(SmsKurallari, ReplyLineReadByItsCode)
{
    struct Durum {
        const char* cevap;
        bool okundu;
        bool basarili;
        const char* mesaj;
        int64_t sms;
        double tutar;
    };
    // Blanks and line breaks around a field are dropped, as in " 1 " and "\n0.5\n". A count or
    // amount that is no number reads as 0 and the line still succeeds, since the provider has
    // already accepted the messages. Four fields are too few for a success and give no result at
    // all, while a sixth is ignored.
    const Durum tablo[] = {
        {"1:x:Gönderildi:12:3.6", true, true, "Gönderildi", 12, 3.6},
        {" 1 :x:Tamam: 4 :\n0.5\n", true, true, "Tamam", 4, 0.5},
        {"2:Hatalı şifre", true, false, "Hatalı şifre", 0, 0},
        {"x:Hesap kapalı", true, false, "Hesap kapalı", 0, 0},
        {"abc", false, false, "", 0, 0},
        {"2", false, false, "", 0, 0},
        {"1:a:b:c", false, false, "", 0, 0},
        {"1:a:b:x:y", true, true, "b", 0, 0},
        {"7:a:b:1:2:fazla", true, true, "b", 1, 2},
    };
    for (const Durum& d : tablo) {
        const auto s = SmsGonderici::cevapOku(QString::fromUtf8(d.cevap));
        ASSERT_EQ(s.has_value(), d.okundu) << d.cevap;
        // Rows without a result end here, because reading through an empty optional would be
        // undefined.
        if (!s)
            continue;
        EXPECT_EQ(s->isBasarili, d.basarili) << d.cevap;
        EXPECT_EQ(s->mesaj, QString::fromUtf8(d.mesaj)) << d.cevap;
        EXPECT_EQ(s->smsSayisi, d.sms) << d.cevap;
        EXPECT_DOUBLE_EQ(s->tutar, d.tutar) << d.cevap;
    }
}

// ---- stored form ----

TEST(SmsHesapKaydi, RoundTripKeepsTheFourTextsInOrder)
{
    // Written by one provider's account type and read by the other's, so both must keep the same
    // keys and encryption. The fixture below depends on this when it stores a GuvenSmsSaglayici
    // for either kind.
    GuvenSmsSaglayici s;
    s.a = QStringLiteral("12345");
    s.b = QStringLiteral("öğretmen");
    s.c = QStringLiteral("gizli\"şifre");
    s.d = QStringLiteral("OKUL");
    const QString sifreli = s.getSifreliJson();
    EXPECT_FALSE(sifreli.contains(QStringLiteral("gizli")));
    // Compares the whole decrypted text, so key order, the absence of blanks and the escaped quote
    // in the password are all part of the stored form.
    EXPECT_EQ(Sifreleme::sifreCozAES(sifreli),
              QStringLiteral(R"({"a":"12345","b":"öğretmen","c":"gizli\"şifre","d":"OKUL"})"));
    VatanSmsSaglayici okunan;
    okunan.setSifreliJson(sifreli);
    EXPECT_EQ(okunan.a, s.a);
    EXPECT_EQ(okunan.b, s.b);
    EXPECT_EQ(okunan.c, s.c);
    EXPECT_EQ(okunan.d, s.d);
}

TEST(SmsHesapKaydi, MissingKeyReadsEmpty)
{
    VatanSmsSaglayici s;
    // An old value is put in first to show that a missing key clears the text. If it were kept,
    // the sender of one account could end up in the messages of another.
    s.d = QStringLiteral("eski");
    s.setSifreliJson(Sifreleme::sifreleAES(QStringLiteral(R"({"a":"1","b":"k","c":"p"})")));
    EXPECT_EQ(s.a, QStringLiteral("1"));
    EXPECT_EQ(s.d, QString());
}

// Reading must finish and be checked before any text is assigned, so that a failed load leaves the
// account as it was. Valid encryption is not enough: the content has to be a complete JSON object,
// and a number under "a" is refused instead of being turned into text.
TEST(SmsHesapKaydi, UnreadableDataFailsAndKeepsTheTexts)
{
    const QString tablo[] = {
        QString(),
        QStringLiteral("bu bir şifreli metin değil"),
        Sifreleme::sifreleAES(QStringLiteral("[1,2]")),
        Sifreleme::sifreleAES(QStringLiteral("{\"a\":")),
        Sifreleme::sifreleAES(QStringLiteral(R"({"a":5,"b":"k","c":"p","d":"g"})")),
        Sifreleme::sifreleAES(QStringLiteral("x"), QStringLiteral("00000000000000000000000000000000")),
    };
    for (const QString& veri : tablo) {
        GuvenSmsSaglayici s;
        s.a = QStringLiteral("önce");
        EXPECT_THROW(s.setSifreliJson(veri), SaglayiciHatasi) << veri.toStdString();
        EXPECT_EQ(s.a, QStringLiteral("önce"));
        // The factory lets the same exception through, so callers can tell damaged data from an
        // unknown kind, for which it returns null.
        EXPECT_THROW(SmsGonderici::getGonderici(veri, 1), SaglayiciHatasi);
    }
}

TEST(SmsHesapKaydi, ClientsExistOnlyForTheTwoKinds)
{
    GuvenSmsSaglayici s;
    const QString veri = s.getSifreliJson();
    // The data is readable here, so the null comes from the kind alone. Callers must test the
    // pointer before use.
    EXPECT_EQ(SmsGonderici::getGonderici(veri, 0), nullptr);
    EXPECT_EQ(SmsGonderici::getGonderici(veri, 3), nullptr);
    EXPECT_EQ(SmsGonderici::getGonderici(veri, 1)->sinifAdi(), QStringLiteral("GuvenSmsGonderici"));
    EXPECT_EQ(SmsGonderici::getGonderici(veri, 2)->sinifAdi(), QStringLiteral("VatanSmsGonderici"));
}

// Account texts go into the form body unencoded, unlike messages. There "&" would end the field,
// "+" would be decoded as a blank, "%" would start an escape, and "<" or ">" would break the XML.
// Empty text is accepted because an account may have no sender.
TEST(SmsHesapKaydi, ForbiddenAccountCharacters)
{
    const std::pair<const char*, bool> tablo[] = {
        {"abc", false}, {"Şifre 12", false}, {"a&b", true}, {"a+b", true}, {"%20", true},
        {"<b>", true}, {"a>", true}, {"a\tb", true}, {"a\nb", true}, {"", false},
    };
    for (const auto& [metin, gecersiz] : tablo)
        EXPECT_EQ(SaglayiciBase::isGecersizMetin(QString::fromUtf8(metin)), gecersiz) << metin;
}

// ---- against the fakes ----

class SmsGondericiSahteTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The certificate path is set before the client is reset, so that whatever the client sets
        // up next already finds it.
        ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        HttpIstemci::inst().sifirla();
        // Port 0 lets the system pick a free port, which is why the address is read back from the
        // fake in varsayilan. That call must come after the start.
        ASSERT_TRUE(sahte.baslat(0, QStringLiteral(MORVENA_SERVIS_SERTIFIKA), QStringLiteral(MORVENA_SERVIS_ANAHTAR)))
            << sahte.hata().toStdString();
        varsayilan();
    }
    // The fake's address and a plain account without a sender.
    void varsayilan()
    {
        // Tests call this again between rows to undo what a row changed. With kinds 1 and 2, 3 -
        // tur() is always the other one.
        SmsAyar::setAdres(tur(), sahte.adres());
        // The other provider points nowhere: a send must go to its own endpoint.
        SmsAyar::setAdres(3 - tur(), QStringLiteral("https://127.0.0.1:1"));
        SmsAyar::setZamanAsimiMs(60000);
        hesap.a = QStringLiteral("5501");
        hesap.b = QStringLiteral("okul_müdür");
        hesap.c = QStringLiteral("Gizli.Parola9");
        hesap.d = QString();
    }
    void TearDown() override
    {
        // These settings and the client outlive the fixture object, so without the reset a short
        // time-out or a changed address would carry over into the next test.
        SmsAyar::sifirla();
        HttpIstemci::inst().sifirla();
    }
    int tur() const { return GetParam(); }
    // The account is encrypted anew at each call, so a change to hesap takes effect with the next
    // send.
    std::unique_ptr<SmsGonderici> gonderici() const { return SmsGonderici::getGonderici(hesap.getSifreliJson(), tur()); }
    GonderimSonucData gonder(std::vector<SmsData> mesajlar)
    {
        auto g = gonderici();
        // The client is kept in a local so that it lives until the task has finished; waitFor runs
        // an event loop meanwhile, which turns the coroutine into a plain call for the tests.
        auto t = g->gonder(std::move(mesajlar));
        return QCoro::waitFor(t);
    }
    static std::vector<SmsData> ikiMesaj()
    {
        // Chosen to cover an apostrophe, a colon, a comma, Turkish letters in both cases, a real
        // line break and a phone number written with blanks.
        return {{QStringLiteral("5321234567"), QStringLiteral("Sayın veli, Ayşe'nin neti: 12,5")},
                {QStringLiteral("532 765 43 21"), QStringLiteral("Öğrenci İŞ\nçıktı")}};
    }
    QString log() const
    {
        const auto b = LogHelper::inst().getLoglar().bytes;
        // A log without bytes reads as empty text, which logTemiz then reports through its first
        // check.
        return b ? QString::fromUtf8(*b) : QString();
    }
    // Nothing of the account, the phones or the messages reaches the log.
    void logTemiz() const
    {
        const QString l = log();
        // The entry of the send must be there first; otherwise the checks below would also pass on
        // an empty log.
        EXPECT_TRUE(l.contains(QStringLiteral("SmsGonderici->gonder")));
        // The account values are read from hesap at the time of the call, so a test that changed
        // them has to restore them before calling this.
        for (const QString& gizli : {hesap.c, hesap.b, QStringLiteral("5321234567"), QStringLiteral("765 43"),
                                     QStringLiteral("<sms>"), QStringLiteral("Sayın")})
            EXPECT_FALSE(l.contains(gizli)) << gizli.toStdString();
    }

    // Members are built in this order and destroyed in reverse, so the settings environment is
    // there before the fake starts and outlasts it.
    TestAyarOrtami ayar;
    SmsSaglayiciSahte sahte;
    GuvenSmsSaglayici hesap;
};

TEST_P(SmsGondericiSahteTest, SendsTheExactBodyAndReadsASuccess)
{
    // A queued reply is given to the next request instead of the answer the fake would work out
    // from the account.
    sahte.kaydedici().cevapEkle({.govde = QStringLiteral("1:x:Gönderildi:12:3.6").toUtf8()});
    const GonderimSonucData s = gonder(ikiMesaj());
    EXPECT_TRUE(s.isBasarili) << s.mesaj.toStdString();
    EXPECT_EQ(s.mesaj, QStringLiteral("Gönderildi"));
    EXPECT_EQ(s.smsSayisi, 12);
    EXPECT_DOUBLE_EQ(s.tutar, 3.6);

    // ASSERT, not EXPECT, since front() on an empty list is undefined.
    ASSERT_EQ(sahte.kaydedici().istekler().size(), 1);
    const SunucuIstek& i = sahte.kaydedici().istekler().front();
    EXPECT_EQ(i.yontem, "POST");
    EXPECT_EQ(i.yol, "/panel/smsgonderNNpost.php");
    EXPECT_EQ(i.basliklar.value("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
    // Only the message text is encoded: "Ayşe'nin" turns into Ay|65|e|27|nin, while the user name
    // keeps its "ü" and the phone its blanks. The missing sender is still sent as an empty
    // element, and the line break inside the second message stays a raw one.
    EXPECT_EQ(QString::fromUtf8(i.govde),
              QStringLiteral("data=<sms><kno>5501</kno><kulad>okul_müdür</kulad><sifre>Gizli.Parola9</sifre>"
                             "<tur>Turkce</tur><gonderen></gonderen><telmesajlar>"
                             "<telmesaj><tel>5321234567</tel><mesaj>Say|67|n veli, Ay|65|e|27|nin neti|40| 12,5</mesaj></telmesaj>"
                             "<telmesaj><tel>532 765 43 21</tel><mesaj>|68||66|renci |72||71|\n|64||67|kt|67|</mesaj></telmesaj>"
                             "</telmesajlar></sms>"));
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the "d" would be read as part of \xbc.
    EXPECT_TRUE(i.govde.contains("okul_m\xc3\xbc" "d\xc3\xbc" "r"));   // UTF-8 bytes, not percent-encoded
}

TEST_P(SmsGondericiSahteTest, ProviderRuleRepliesOfTheFake)
{
    // No reply is queued here, so the fake compares the sent account with this one and counts the
    // messages, giving 2 for the two sent.
    sahte.setHesap(hesap.a, hesap.b, hesap.c);
    GonderimSonucData s = gonder(ikiMesaj());
    EXPECT_TRUE(s.isBasarili) << s.mesaj.toStdString();
    EXPECT_EQ(s.smsSayisi, 2);
    // Changes the sending side alone; the fake still holds the right password.
    hesap.c = QStringLiteral("yanlış");
    s = gonder(ikiMesaj());
    EXPECT_FALSE(s.isBasarili);
    EXPECT_EQ(s.mesaj, QStringLiteral("Kullanıcı bilgileri hatalı"));
}

TEST_P(SmsGondericiSahteTest, RepliesOfTheProvider)
{
    struct Durum {
        QByteArray govde;
        QByteArray icerikTipi;
        bool basarili;
        QString mesaj;
        int64_t sms;
        double tutar;
    };
    // A reply that cannot be parsed becomes a failed result with its own text, not an exception,
    // and its count and amount stay 0.
    const Durum tablo[] = {
        {QStringLiteral("2:Hatalı şifre").toUtf8(), "text/html", false, QStringLiteral("Hatalı şifre"), 0, 0},
        {"abc", "text/plain; charset=utf-8", false, metin::cevapOkunamadi, 0, 0},
        {"1:a:b:c", "text/plain", false, metin::cevapOkunamadi, 0, 0},
        {"1:a:b:x:y", "text/plain", true, QStringLiteral("b"), 0, 0},
        // UTF-8 unless the content type names another character set.
        {QStringLiteral("1:x:Gönderildi:1:0.1").toUtf8(), "", true, QStringLiteral("Gönderildi"), 1, 0.1},
        {QStringLiteral("1:x:Gönderildi:1:0.1").toLatin1(), "text/plain; charset=ISO-8859-1", true,
         QStringLiteral("Gönderildi"), 1, 0.1},
    };
    for (const Durum& d : tablo) {
        SenaryoCevap c;
        c.govde = d.govde;
        // Emptied so that the row with no content type really sends none and the UTF-8 default is
        // what gets tested.
        c.basliklar = {};
        if (!d.icerikTipi.isEmpty())
            c.basliklar.append({"Content-Type", d.icerikTipi});
        // Queued right before the send, so each reply meets the request of its own row.
        sahte.kaydedici().cevapEkle(c);
        const GonderimSonucData s = gonder(ikiMesaj());
        EXPECT_EQ(s.isBasarili, d.basarili) << d.govde.toStdString();
        EXPECT_EQ(s.mesaj, d.mesaj) << d.govde.toStdString();
        EXPECT_EQ(s.smsSayisi, d.sms);
        EXPECT_DOUBLE_EQ(s.tutar, d.tutar);
    }
    // One request per row shows that an unreadable answer is not retried. The provider may have
    // accepted the messages already, and a second try could deliver and charge them twice.
    EXPECT_EQ(sahte.kaydedici().istekler().size(), std::size(tablo));
}

TEST_P(SmsGondericiSahteTest, TransportFailuresFailWithoutLeakingIntoTheLog)
{
    // Short enough that the hanging row ends quickly, and well under the 1500 ms delay of the last
    // row.
    SmsAyar::setZamanAsimiMs(400);
    struct Durum {
        const char* ad;
        SenaryoCevap cevap;
        QString beklenen;   // empty: the transport's own error text
    };
    // The bodies hold a valid success line on purpose: the status and the completeness of the
    // transfer have to be judged before the text is parsed, or a 500 would be reported as sent.
    const Durum tablo[] = {
        {"status 500", {.durum = 500, .govde = "1:x:Gönderildi:12:3.6"}, metin::durumHatasi + QStringLiteral("500")},
        {"status 302", {.durum = 302, .govde = "1:x:Gönderildi:12:3.6"}, metin::durumHatasi + QStringLiteral("302")},
        {"no answer", {.askida = true}, {}},
        {"cut off", {.govde = "1:x:Gönderildi:12:3.6", .kesik = 6}, {}},
        {"answer after the time-out", {.govde = "1:x:Gönderildi:12:3.6", .gecikmeMs = 1500}, {}},
    };
    for (const Durum& d : tablo) {
        sahte.kaydedici().cevapEkle(d.cevap);
        const GonderimSonucData s = gonder(ikiMesaj());
        EXPECT_FALSE(s.isBasarili) << d.ad;
        EXPECT_FALSE(s.mesaj.isEmpty()) << d.ad;
        // Rows without an expected text are held to the weaker rule that some error text is
        // present, as its wording comes from the transport.
        if (!d.beklenen.isEmpty()) {
            EXPECT_EQ(s.mesaj, d.beklenen) << d.ad;
        }
        EXPECT_NE(s.mesaj, QStringLiteral("Gönderildi")) << d.ad;
    }
    logTemiz();
}

TEST_P(SmsGondericiSahteTest, RefusedConnectionFails)
{
    // Listening and closing again yields a port that was free a moment ago, so the connection is
    // refused at once instead of running into the 60 s time-out.
    QTcpServer bos;
    ASSERT_TRUE(bos.listen(QHostAddress::LocalHost, 0));
    const quint16 port = bos.serverPort();
    bos.close();
    SmsAyar::setAdres(tur(), QStringLiteral("https://127.0.0.1:%1").arg(port));
    const GonderimSonucData s = gonder(ikiMesaj());
    EXPECT_FALSE(s.isBasarili);
    EXPECT_FALSE(s.mesaj.isEmpty());
    logTemiz();
}

TEST_P(SmsGondericiSahteTest, NothingLeavesBeforeTheChecksPass)
{
    // A second fake started without certificate and key, so its address is a plain http one. It is
    // running and could answer, so an empty request list means the client declined to call it.
    SmsSaglayiciSahte duz;
    ASSERT_TRUE(duz.baslat(0, {}, {}));
    struct Durum {
        const char* ad;
        std::function<void()> hazirla;
        QString beklenen;
    };
    // Each step runs after varsayilan, so a row has exactly one thing wrong and its message can be
    // traced to that. They are functions because the change has to happen inside the loop, not
    // while the table is built.
    const std::vector<Durum> tablo = {
        {"http address", [&] { SmsAyar::setAdres(tur(), duz.adres()); }, metin::adresGecersiz},
        {"no address in this installation", [&] { SmsAyar::setAdres(tur(), QString()); }, metin::kurulumdaYok},
        {"& in the password", [&] { hesap.c = QStringLiteral("a&b=c"); }, metin::hesapGecersiz},
        {"< in the sender", [&] { hesap.d = QStringLiteral("<x>"); }, metin::hesapGecersiz},
        {"control character in the user name", [&] { hesap.b = QStringLiteral("ad\n"); }, metin::hesapGecersiz},
    };
    for (const Durum& d : tablo) {
        varsayilan();
        d.hazirla();
        const GonderimSonucData s = gonder(ikiMesaj());
        EXPECT_FALSE(s.isBasarili) << d.ad;
        EXPECT_EQ(s.mesaj, d.beklenen) << d.ad;
    }
    // The last row left a line break in the user name, which would fail before the phone check is
    // reached.
    varsayilan();
    auto mesajlar = ikiMesaj();
    // The bad number comes after two good ones: the whole batch is refused, with no partial send.
    // Phones go into the XML unencoded, so "<" cannot be let through.
    mesajlar.push_back({QStringLiteral("532<tel>"), QStringLiteral("x")});
    const GonderimSonucData s = gonder(mesajlar);
    EXPECT_FALSE(s.isBasarili);
    EXPECT_EQ(s.mesaj, metin::telefonGecersiz);
    // Both lists are checked once at the end and cover the table rows as well as the bad phone.
    EXPECT_TRUE(sahte.kaydedici().istekler().isEmpty());
    EXPECT_TRUE(duz.kaydedici().istekler().isEmpty());
    logTemiz();
}

TEST_P(SmsGondericiSahteTest, ABadProviderServerEndsInItsOwnFailure)
{
    DusmanSunucu dusman;
    struct Durum {
        const char* ad;
        DusmanSunucu::Tur tur;
        bool guvenme;
        QString beklenen;
    };
    // The untrusted row uses the huge answer too: if the body were read before the certificate was
    // judged, the result would be cevapCokBuyuk. The endless answer has no size to announce, so
    // the limit must also hold while reading.
    const Durum tablo[] = {
        {"1.5 GB answer", DusmanSunucu::Tur::cokBuyuk, false, metin::cevapCokBuyuk},
        {"endless answer", DusmanSunucu::Tur::sonsuz, false, metin::cevapCokBuyuk},
        {"slow answer", DusmanSunucu::Tur::yavas, false, metin::zamanAsimi},
        {"untrusted certificate", DusmanSunucu::Tur::cokBuyuk, true, metin::sertifikaGuvenilmiyor},
        {"closed without an answer", DusmanSunucu::Tur::kapatir, false, metin::baglantiKapandi},
    };
    // Set once, as the same server object changes its behaviour from row to row and keeps its
    // address.
    SmsAyar::setAdres(tur(), dusman.adres(QString::fromLatin1(SmsSaglayiciSahte::yol)));
    for (const Durum& d : tablo) {
        dusman.setTur(d.tur);
        // Only the slow server meets the time-out; the others end long before it.
        SmsAyar::setZamanAsimiMs(d.tur == DusmanSunucu::Tur::yavas ? 1500 : 60000);
        // Leaving out the extra certificate is what makes the same server untrusted. The reset
        // follows the change, in the order used by SetUp, so each row starts with its own trust
        // setting.
        ServisAyar::setEkSertifikaYolu(d.guvenme ? QString() : QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        HttpIstemci::inst().sifirla();
        const GonderimSonucData s = gonder(ikiMesaj());
        EXPECT_FALSE(s.isBasarili) << d.ad;
        EXPECT_EQ(s.mesaj, d.beklenen) << d.ad;
    }
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    // The reply of a line is read up to 64 KB: none of the 1.5 GB stays.
    EXPECT_LT(tepeBellekMb(), 300.0);
    logTemiz();
}

// A provider address whose server speaks plain HTTP says so within 3 s, not as a certificate it
// does not trust, also when that server waits for a whole request and never answers the TLS
// greeting.
TEST_P(SmsGondericiSahteTest, APlainHttpProviderIsToldAsSuch)
{
    for (const auto kanal : {DusmanSunucu::Kanal::duzHttp, DusmanSunucu::Kanal::duzHttpSessiz}) {
        // The channel is fixed when the server is built, so each round needs a new one, and with
        // it a new address in the settings.
        DusmanSunucu duz(kanal);
        duz.setTur(DusmanSunucu::Tur::bozuk);
        SmsAyar::setAdres(tur(), duz.adres(QString::fromLatin1(SmsSaglayiciSahte::yol)));
        // Kept long so that an early end can only come from recognising plain HTTP and not from
        // the time-out.
        SmsAyar::setZamanAsimiMs(60000);
        QElapsedTimer saat;
        saat.start();
        const GonderimSonucData s = gonder(ikiMesaj());
        EXPECT_LT(saat.elapsed(), 30000) << "well before the 60 s time-out";
        EXPECT_FALSE(s.isBasarili);
        EXPECT_EQ(s.mesaj, metin::duzHttp);
    }
    logTemiz();
}

// The values are the provider kinds passed to getGonderici. Test names must be unique within the
// suite, so a further kind needs its own name here; as written, anything but 1 is called Vatan.
INSTANTIATE_TEST_SUITE_P(IkiSaglayici, SmsGondericiSahteTest, ::testing::Values(1, 2),
                         [](const auto& i) { return i.param == 1 ? std::string("Guven") : std::string("Vatan"); });

} // namespace
