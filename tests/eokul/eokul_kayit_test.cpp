/*
 * Pins down the data layer under the import: page constants per school kind, request bodies, and
 * the result, request and choice objects. Most checks compare exact text or exact pointers,
 * because the bodies go out as written and the lists share their students instead of copying them.
 * Schools hold students and courses, courses hold students of their own, and both kinds of student
 * list follow the same rule for repeated numbers.
 */
#include "eokul/data/get_liste_json.h"
#include "eokul/data/kurum_sabitleri.h"
#include "eokul/data/liste_sabitleri.h"
#include "eokul/data/post_json.h"
#include "eokul/data/resim_sabitleri.h"
#include "eokul/sonuc/eokul_alinacak_data.h"
#include "eokul/sonuc/eokul_sonuc_data.h"
#include "eokul/sonuc/eokul_talep_data.h"

#include <gtest/gtest.h>

using namespace eokul;

namespace {

OgrenciPtr ogrenci(std::optional<int> numara, const char* ad = "Ali")
{
    auto o = std::make_shared<OgrenciData>();
    o->numara = numara;
    o->ad = QString::fromUtf8(ad);
    return o;
}

// Reduces a list to its numbers, with an empty optional for a missing one, so that order and
// length are checked in a single comparison.
std::vector<std::optional<int>> numaralar(const std::vector<OgrenciPtr>& l)
{
    std::vector<std::optional<int>> n;
    for (const auto& o : l)
        n.push_back(o->numara);
    return n;
}

} // namespace

TEST(SayfaSabitleri, EachTableAnswersItsKindAndNoKindDiffers)
{
    // Addresses are compared, so each call has to return the same lasting object. The fallback for
    // an unknown kind is not uniform: the institution table falls back to ilkOgretim, the list and
    // photo tables to lise.
    EXPECT_EQ(&KurumSabitleri::getSabit(std::nullopt), &KurumSabitleri::ilkOgretim());
    EXPECT_EQ(&ListeSabitleri::getSabit(std::nullopt), &ListeSabitleri::lise());
    EXPECT_EQ(&ResimSabitleri::getSabit(std::nullopt), &ResimSabitleri::lise());
    EXPECT_EQ(&KurumSabitleri::getSabit(OkulType::lise), &KurumSabitleri::getSabit(OkulType::lise));
    EXPECT_EQ(KurumSabitleri::getSabit(OkulType::ilkOgretim).kurumOkulTur, QString());
    EXPECT_EQ(KurumSabitleri::getSabit(OkulType::lise).kurumOkulKod, QStringLiteral("kullanıcıbilgileri_lblKullaniciAdi"));
    EXPECT_EQ(ListeSabitleri::getSabit(OkulType::ilkOgretim).urlGetKayitlar,
              QStringLiteral("/ilkOgretim/OGR/IOG01001.aspx/GetKayitlar"));
    EXPECT_EQ(ResimSabitleri::getSabit(OkulType::ilkOgretim).urlResim,
              QStringLiteral("/ilkOgretim/OKL/OKLResimGosterListe.aspx?dataTC="));
    EXPECT_FALSE(KurumSabitleri::lise().ogrenciOkulTur.has_value());
}

TEST(SayfaGovdeleri, ListQueryAndPhoneBodiesByteForByte)
{
    GetListeJson g;
    // The only field set here. It lands in the tenth value, under OkulAltTur; the other ten are
    // defaults. Keys and values are matched by position, so the two arrays must stay equally long
    // and in step.
    g.okulAltTur = QStringLiteral("3");
    EXPECT_EQ(g.toMetin(),
              R"({"Keys":["txtTCKimlikNo","txtOkulNo","txtAdi","txtSoyadi","cmbAlani","cmbSinifi","cmbYabanciDil","cmbDurumu","cmbSubeler","OkulAltTur","lblMYDurum"],"Degerler":["","","","","-1","-1","-1","0","-1","3","0"]})");
    EXPECT_EQ(PostJson::getFromViruTelefon().toMetin(), R"({"Keys":["state"],"Degerler":["-1"]})");
    PostJson p;
    // Values keep their type, so the number and the bool are written without quotes. Keys stay in
    // the order they were added, and "Ayşe" goes out as UTF-8 rather than as an escape.
    p.ekle(QStringLiteral("MebAnahtar"), 123456);
    p.ekle(QStringLiteral("benihatirla"), false);
    p.ekle(QStringLiteral("User_Name"), "Ayşe");
    EXPECT_EQ(p.toMetin(), QByteArray(R"({"Keys":["MebAnahtar","benihatirla","User_Name"],"Degerler":[123456,false,"Ayşe"]})"));
}

TEST(EokulSonuc, StudentListsKeepOneEntryPerNumberTheLatestLast)
{
    OkulData okul;
    DersData ders;
    struct Liste {
        const char* ad;
        std::function<void(OgrenciPtr)> ekle;
        std::function<const std::vector<OgrenciPtr>&()> liste;
        std::function<OgrenciPtr(int)> bul;
    };
    // Wraps two classes with differently named methods so that one sequence tests both. The list
    // accessor is declared to return a reference, so it reads the live vector at each call.
    const Liste listeler[] = {
        {"school", [&](OgrenciPtr o) { okul.ekleOgrenci(o); }, [&]() -> const auto& { return okul.ogrenciler; },
         [&](int n) { return okul.getOgrenciDataFromNumara(n); }},
        {"course", [&](OgrenciPtr o) { ders.ekle(o); }, [&]() -> const auto& { return ders.ogrenciler; },
         [&](int n) { return ders.getOgrenciDataFromNumara(n); }},
    };
    for (const auto& l : listeler) {
        // After 5 and 7, the entry without a number does not stay in the list, and the second 5
        // removes the first and goes to the end. That leaves 7, 5, and looking up 5 finds "Veli".
        // An unknown number gives null, so callers have to check.
        l.ekle(ogrenci(5, "Ali"));
        l.ekle(ogrenci(7, "Ayşe"));
        l.ekle(ogrenci(std::nullopt, "Numarasız"));
        l.ekle(ogrenci(5, "Veli"));
        EXPECT_EQ(numaralar(l.liste()), (std::vector<std::optional<int>>{7, 5})) << l.ad;
        EXPECT_EQ(l.bul(5)->ad, QStringLiteral("Veli")) << l.ad;
        EXPECT_EQ(l.bul(9), nullptr) << l.ad;
    }
}

TEST(EokulSonuc, SchoolsAndCoursesAreFoundByExactNames)
{
    EokulSonucData sonuc;
    const OkulPtr a = sonuc.getOkulYoksaEkle(QStringLiteral("Atatürk Lisesi"));
    EXPECT_EQ(sonuc.getOkulYoksaEkle(QStringLiteral("Atatürk Lisesi")), a);
    // Neither letter case nor a trailing blank is evened out, so these two become schools of their
    // own and the count reaches 3.
    sonuc.getOkulYoksaEkle(QStringLiteral("ATATÜRK LİSESİ"));
    sonuc.getOkulYoksaEkle(QStringLiteral("Atatürk Lisesi "));
    ASSERT_EQ(sonuc.okullar.size(), 3u);

    const DersPtr mat = a->getDersDataYoksaEkle(QStringLiteral("Matematik"), 9, QStringLiteral("A"));
    EXPECT_EQ(a->getDersDataYoksaEkle(QStringLiteral("Matematik"), 9, QStringLiteral("A")), mat);
    a->getDersDataYoksaEkle(QStringLiteral("Matematik"), 9, QStringLiteral("B"));
    // A course is identified by name, class and branch together. Where getDersDataYoksaEkle hands
    // back the existing course, ekleDers replaces it: 9A and 9B become 9B and the new 9A, still
    // two, with the new one last.
    auto yeni = std::make_shared<DersData>(QStringLiteral("Matematik"), 9, QStringLiteral("A"));
    a->ekleDers(yeni);
    ASSERT_EQ(a->dersler.size(), 2u);
    EXPECT_EQ(a->dersler.back(), yeni);
    EXPECT_EQ(a->getDersData(QStringLiteral("matematik"), 9, QStringLiteral("A")), nullptr);
    EXPECT_EQ(mat->sinifSube(), QStringLiteral("9A"));
    // Class 0 is printed like any other number and not treated as missing.
    EXPECT_EQ(DersData(QStringLiteral("Fizik"), 0, QStringLiteral("C")).sinifSube(), QStringLiteral("0C"));

    // Courses alone are not a received import.
    mat->ekle(ogrenci(3));
    EXPECT_FALSE(sonuc.isAlindi());
    // One student in any school is enough: this is the third school, and the first two have none.
    sonuc.okullar[2]->ekleOgrenci(ogrenci(3));
    EXPECT_TRUE(sonuc.isAlindi());
}

TEST(EokulSonuc, StudentTextsAndJson)
{
    struct Durum {
        std::optional<int> sinif;
        std::optional<QString> sube, ad, soyad;
        QString sinifSube, adSoyad;
    };
    // Class and branch join without a separator, and a missing part is left out. Names differ:
    // with no surname there is no trailing blank, but with no first name the blank before the
    // surname remains, as in " Yılmaz".
    const Durum durumlar[] = {
        {9, QStringLiteral("A"), QStringLiteral("Ali"), QStringLiteral("Kaya"), QStringLiteral("9A"), QStringLiteral("Ali Kaya")},
        {std::nullopt, QStringLiteral("10-B Sınıfı"), QStringLiteral("Ayşe Nur Demir"), std::nullopt,
         QStringLiteral("10-B Sınıfı"), QStringLiteral("Ayşe Nur Demir")},
        {11, std::nullopt, std::nullopt, QStringLiteral("Yılmaz"), QStringLiteral("11"), QStringLiteral(" Yılmaz")},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, QString(), QString()},
    };
    for (const auto& d : durumlar) {
        OgrenciData o;
        o.sinif = d.sinif;
        o.sube = d.sube;
        o.ad = d.ad;
        o.soyad = d.soyad;
        EXPECT_EQ(o.sinifSube(), d.sinifSube);
        EXPECT_EQ(o.adSoyad(), d.adSoyad);
    }
    // Unset fields are written as null, so the set of keys stays the same for every student. The
    // photo and the course marks are filled in to show that they do not enter the text.
    OgrenciData o;
    o.tcKimlikNo = QStringLiteral("12345678901");
    o.ad = QStringLiteral("Ali");
    o.sinif = 9;
    o.numara = 42;
    o.cinsiyet = 1;
    o.resim = QByteArray("jpeg");
    o.dersNotlari[QStringLiteral("1. Sınav")] = QStringLiteral("80");
    EXPECT_EQ(o.toJson().dump(),
              R"({"a":"12345678901","b":"Ali","c":null,"d":9,"e":null,"f":42,"g":null,"h":null,"k":1})");
}

TEST(EokulSonuc, OneStudentSeenThroughSeveralListsAndTheRequest)
{
    auto ali = ogrenci(5);
    auto ayse = ogrenci(6, "Ayşe");
    // Copies the pointers, not the students. The tick set through the choice further down is
    // therefore visible in the request and in the school as well.
    const EokulTalepData talep = EokulTalepData::getEokulTalepData({ali, ayse});
    EokulAlinacakData secim;
    secim.ogrenciler.push_back(ali);
    OkulData okul;
    okul.ekleOgrenci(ali);
    secim.ogrenciler.front()->isSecildi = true;
    EXPECT_TRUE(talep.ogrenciler.front()->isSecildi);
    EXPECT_TRUE(okul.ogrenciler.front()->isSecildi);
    EXPECT_EQ(talep.ogrenciler.size(), 2u);
    EXPECT_TRUE(talep.isViruTelefonlari);
    EXPECT_TRUE(talep.isResimler);
    EXPECT_FALSE(talep.isCinsiyet);
    EXPECT_FALSE(talep.isDersler);
    // Phones and photos are on offer even without local students, whereas a fresh choice has every
    // flag off until the user picks something.
    const EokulTalepData bos = EokulTalepData::getEokulTalepData({});
    EXPECT_TRUE(bos.ogrenciler.empty());
    EXPECT_TRUE(bos.isViruTelefonlari && bos.isResimler);
    EXPECT_FALSE(secim.isViruTelefonlari || secim.isResimler || secim.isCinsiyet || secim.isDersler);
    // A fresh result already counts as completed, so whoever fills it has to set tamamlanma for
    // any other ending.
    const EokulSonucData sonuc;
    EXPECT_EQ(sonuc.tamamlanma, EokulSonucData::Tamamlanma::tamamlandi);
    EXPECT_FALSE(sonuc.isIptal || sonuc.isFiltreli);
}
