/*
 * Checks the reading of school pages at two levels. The WebParser tests cover raw HTML: hidden
 * fields, select options, character sets and damaged or huge input. The SayfaOkuyucu tests cover
 * what EokulBaseController takes from a parsed page, where the kind of school decides which
 * element ids are read. Pages are written inline and parsed afresh in each test, so no state is
 * shared.
 */
#include "eokul/eokul_base_controller.h"
#include "eokul/web_parser.h"

#include "eokul_test_ortami.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace eokul;

namespace {

std::unique_ptr<WebDokuman> sayfa(const char* html) { return WebParser::getDocument(QString::fromUtf8(html)); }

QString liseBaslik(const char* metin)
{
    return QStringLiteral("<span id=\"OOMPageHeader1_lblKurumIlIlceYeni\">%1</span>").arg(QString::fromUtf8(metin));
}

} // namespace

TEST(WebParser, HiddenFieldsKeepPageOrderAndTheLaterValue)
{
    const auto d = sayfa(R"(<form>
        <input type="hidden" name="__VIEWSTATE" value="a+b/c==">
        <input type="text" name="txtAd" value="görünür">
        <input type="hidden" name="__EVENTVALIDATION" value="1">
        <input type="hidden" name="__VIEWSTATE" value="ikinci">
        <input type="hidden" name="degersiz">
        <input type="hidden" value="adsiz">
        <input class="hidden" name="sinifli" value="x">
        </form>)");
    // Starts with a field already present, to show that page fields are added after it and do not
    // replace the map. The repeated __VIEWSTATE keeps its first place but takes the later value.
    // An input without a name or value is left out, and a class of hidden counts as well as a type
    // of hidden.
    SiraliHarita alanlar{{QStringLiteral("onceden"), QStringLiteral("0")}};
    WebParser::gizliVerileriEkle(alanlar, *d);
    const QList<SiraliHarita::Cift> beklenen = {
        {"onceden", "0"}, {"__VIEWSTATE", "ikinci"}, {"__EVENTVALIDATION", "1"}, {"sinifli", "x"}};
    EXPECT_EQ(alanlar.ciftler(), beklenen);
}

TEST(WebParser, SelectOptionsLeaveOutThePlaceholderAndValuelessOnes)
{
    const auto d = sayfa(R"(<select id="s">
        <option value="-1">Seçiniz</option>
        <option value="3">Anadolu Lisesi</option>
        <option>Değersiz</option>
        <option value="1" selected="selected">Fen Lisesi</option>
        <option value="7" selected>İkinci seçili</option>
        </select><select id="bos"><option value="1">Bir</option></select>)");
    const SiraliHarita m = WebParser::getSelectValueTextListe(d->getElementById(QStringLiteral("s")));
    const QList<SiraliHarita::Cift> beklenen = {{"3", "Anadolu Lisesi"}, {"1", "Fen Lisesi"}, {"7", "İkinci seçili"}};
    EXPECT_EQ(m.ciftler(), beklenen);
    // Two options are marked as selected and the first one wins. With none marked the answer is
    // nullopt, although a browser would show the first option.
    EXPECT_EQ(WebParser::getSelectValue(d->getElementById(QStringLiteral("s"))), QStringLiteral("1"));
    EXPECT_EQ(WebParser::getSelectValue(d->getElementById(QStringLiteral("bos"))), std::nullopt);
    EXPECT_EQ(d->querySelector(QStringLiteral("#s")).etiket(), QStringLiteral("select"));
}

TEST(WebParser, PagesDecodeByTheirCharsetAndUtf8WithoutOne)
{
    // These two bytes are not valid UTF-8, so the expected letters appear only if the charset in
    // the content type is used.
    const QByteArray turkce = QByteArray("<p id=\"p\">") + QByteArray("\xfe\xf0", 2) + "</p>";   // "şğ" in windows-1254
    EXPECT_EQ(WebParser::getDocument(turkce, QStringLiteral("text/html; charset=windows-1254"))
                  ->getElementById(QStringLiteral("p")).metin(), QStringLiteral("şğ"));
    EXPECT_EQ(WebParser::getDocument(QStringLiteral("<p id=p>şğ</p>").toUtf8(), QStringLiteral("text/html"))
                  ->getElementById(QStringLiteral("p")).metin(), QStringLiteral("şğ"));
}

TEST(WebParser, HostilePagesParseWithoutCrashOrHang)
{
    // The closing tags are left out on purpose, so each div opens inside the one before it and the
    // marked element ends up 200000 levels down.
    QByteArray derin;
    for (int i = 0; i < 200000; ++i)
        derin += "<div>";
    derin += "<b id=\"dip\">son</b>";
    // An opening p closes the p before it, so the 200000 paragraphs become siblings below 127 open
    // divs: great width at a constant depth.
    QByteArray genisDerin;
    for (int i = 0; i < 127; ++i)
        genisDerin += "<div>";
    for (int i = 0; i < 200000; ++i)
        genisDerin += "<p>x";
    // All names differ, so no field replaces another and the map grows to 50000 entries. A slow
    // lookup per insert would show up here as time.
    QByteArray cokAlan;
    for (int i = 0; i < 50000; ++i)
        cokAlan += "<input type=hidden name=a" + QByteArray::number(i) + " value=" + QByteArray::number(i) + ">";
    struct Durum {
        const char* ad;
        QByteArray govde;
    };
    // The invalid bytes include a lead byte without its continuation, an encoded surrogate and an
    // overlong form, in an element's text and in a field name.
    const Durum durumlar[] = {
        {"truncated", "<html><body><select id=\"s\"><option value=\"1\">Bi"},
        {"truncated in a tag", "<input type=\"hidden\" name=\"__VIEWSTATE\" value=\"abc"},
        {"deeply nested", derin},
        {"wide at depth", genisDerin},
        {"unclosed comment and script", "<div><!-- <div><div><script>if (a<b) { <div>"},
        {"invalid UTF-8", QByteArray("<p id=\"p\">\xff\xfe\xc3(\xed\xa0\x80</p><input type=hidden name=\"\xc0\xaf\" value=1>")},
        {"many fields", cokAlan},
        {"empty", QByteArray()},
    };
    for (const auto& d : durumlar) {
        QElapsedTimer t;
        t.start();
        const auto dok = WebParser::getDocument(d.govde);
        SiraliHarita alanlar;
        WebParser::gizliVerileriEkle(alanlar, *dok);
        // Of these pages only the first has an element with this id; for the others the call
        // receives the null element and must cope with it.
        WebParser::getSelectValueTextListe(dok->getElementById(QStringLiteral("s")));
        (void)dok->kok().metin();
        // The bound is 20 seconds, loose enough for a slow machine but far below what quadratic
        // work on these sizes could take.
        EXPECT_LT(t.elapsed(), 20000) << d.ad;
    }
    // Nesting past the parser's limit is cut; what came before it stays.
    const auto dok = WebParser::getDocument("<input type=hidden name=ilk value=1>" + derin);
    EXPECT_TRUE(dok->getElementById(QStringLiteral("dip")).isNull());
    SiraliHarita ilk;
    EXPECT_EQ(WebParser::gizliVerileriEkle(ilk, *dok).value(QStringLiteral("ilk")), QStringLiteral("1"));
    // The counterpart to the cut: 30 rounds of five tags nest 150 written levels, and the
    // innermost element must still be found.
    QByteArray makul;
    for (int i = 0; i < 30; ++i)
        makul += "<table><tr><td><div><span>";
    makul += "<b id=\"dip\">son</b>";
    EXPECT_EQ(WebParser::getDocument(makul)->getElementById(QStringLiteral("dip")).metin(), QStringLiteral("son"));
    SiraliHarita alanlar;
    EXPECT_EQ(WebParser::gizliVerileriEkle(alanlar, *WebParser::getDocument(cokAlan)).size(), 50000);
}

TEST(SayfaOkuyucu, InstitutionNameIsTheThirdPartBeforeItsParenthesis)
{
    EokulBaseController c;
    struct Durum {
        const char* baslik;
        std::optional<QString> ad;
    };
    // The name keeps the blanks around it, so " Atatürk Anadolu Lisesi " is expected untrimmed. A
    // fourth part after the parenthesis is ignored. Without a parenthesis, with fewer than three
    // parts, or with an empty heading there is no name.
    const Durum durumlar[] = {
        {"ANKARA / ÇANKAYA / Atatürk Anadolu Lisesi (123456)", QStringLiteral(" Atatürk Anadolu Lisesi ")},
        {"ANKARA/ÇANKAYA/Okul(1)/ek", QStringLiteral("Okul")},
        {"ANKARA / ÇANKAYA / Parantezsiz Okul", std::nullopt},
        {"ANKARA / Okul (1)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto dok = WebParser::getDocument(liseBaslik(d.baslik));
        EXPECT_EQ(c.getKurumAd(*dok, OkulType::lise), d.ad) << d.baslik;
    }
    // The primary page uses another element id. An unknown kind reads that id too, while asking
    // for the high school kind finds nothing on this page.
    const auto ilk = sayfa(R"(<span id="IOMPageHeader1_lblKurumIlIlce">İZMİR / KONAK / Cumhuriyet İlkokulu (77)</span>)");
    EXPECT_EQ(c.getKurumAd(*ilk, OkulType::ilkOgretim), QStringLiteral(" Cumhuriyet İlkokulu "));
    EXPECT_EQ(c.getKurumAd(*ilk, std::nullopt), QStringLiteral(" Cumhuriyet İlkokulu "));
    EXPECT_EQ(c.getKurumAd(*ilk, OkulType::lise), std::nullopt);
}

TEST(SayfaOkuyucu, SchoolYearAndHighSchoolKindsFollowTheKindsIds)
{
    EokulBaseController c;
    // Both year selects are on one page with different selected years, so reading the wrong id
    // would give 2022 in place of 2024, or the reverse.
    const auto d = sayfa(R"(
        <select id="OGRMenu1_ddlHizliOgretimYiliYeni"><option value="2023">2023-2024</option>
          <option value="2024" selected>2024-2025</option></select>
        <select id="OGRMenu1_ddlHizliOgretimYili"><option value="2022" selected>2022-2023</option></select>
        <select id="OGRMenu1_ddlOkulAltTurYeni"><option value="-1">Seçiniz</option>
          <option value="3">Anadolu Lisesi</option><option value="5">Meslek Lisesi</option></select>)");
    EXPECT_EQ(c.getOgretimYili(*d, OkulType::lise), QStringLiteral("2024"));
    EXPECT_EQ(c.getOgretimYili(*d, OkulType::ilkOgretim), QStringLiteral("2022"));
    const auto turler = c.getLiseTurleriListe(*d, OkulType::lise);
    ASSERT_TRUE(turler);
    EXPECT_EQ(turler->ciftler(), (QList<SiraliHarita::Cift>{{"3", "Anadolu Lisesi"}, {"5", "Meslek Lisesi"}}));
    // The primary kind, and no kind at all, read the primary ids: there is no kind select there.
    EXPECT_EQ(c.getLiseTurleriListe(*d, OkulType::ilkOgretim), std::nullopt);
    EXPECT_EQ(c.getLiseTurleriListe(*d, std::nullopt), std::nullopt);
    const auto bos = sayfa("<p>yok</p>");
    EXPECT_EQ(c.getOgretimYili(*bos, OkulType::lise), std::nullopt);
    // A page without the select gives nullopt, not an empty map, so callers can tell a missing
    // list from one without entries.
    EXPECT_EQ(c.getLiseTurleriListe(*bos, OkulType::lise), std::nullopt);
}

TEST(SayfaOkuyucu, ErrorPageMarks)
{
    // One mark is enough, and it may stand in markup or in plain text. The comparison is
    // case-sensitive: the lower-case wording is not an error page.
    const std::pair<const char*, bool> durumlar[] = {
        {"<img src=\"images/hata.jpg\">", true}, {"Hata Kaynağı: x", true}, {"<b>Hata Açıklaması</b>", true},
        {"hata açıklaması", false},             {"<div id=\"mdlOOK\"></div>", false},
    };
    for (const auto& [metin, hata] : durumlar)
        EXPECT_EQ(EokulBaseController::isHataSayfasinda(QString::fromUtf8(metin)), hata) << metin;
}
