// Message placeholders, the built-in templates, the template editor and the template list, driven
// through their controllers with the scripted dialog presenter.
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "destek/kosul_bekle.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_edit_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_rotalari.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"
#include "morvena/view/mesaj_sablon/ozel_alan.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/liste_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include <qcoro/qcorotask.h>

namespace {

// Checks how placeholder words are recognised and filled from papers and students, how the
// built-in templates are installed through markers, and how the editor and the list store, refuse,
// find and delete templates. The text tests call OzelAlan directly, while the screen tests push a
// route, wait for its controller and then await the controller's methods. The fixture opens a
// temporary database, loads Turkish, hands over the catalogue and shows an empty screen before
// each test. Language, database, standard data and the notification queue are shared by the
// process, so what a test changes there stays in force for its later steps.
bool mesajSablonBekle(const std::function<bool()>& kosul, int ms = 5000) { return kosulGerceklesene(kosul, ms); }

// Makes the given code the only stored language and blocks until its translations are in. It may
// be called in the middle of a test: strings built earlier keep their old language, so expected
// texts must be read after the call.
void mesajSablonDilYukle(const char* kod)
{
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QString::fromLatin1(kod)));
    GenelAyar::inst().dil = &Dil::inst();
    auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QString::fromLatin1(kod)), false);
    QCoro::waitFor(t);
}

// Googletest builds a new object for each test, so the folder and the collected messages start
// empty. Helpers that return a value use EXPECT, because ASSERT works only in functions returning
// void.
class MesajSablonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BildirimKuyrugu::inst().temizle();
        // With bars shown for only 1 ms the queue runs out quickly, which lets uyarilar() wait for
        // its end.
        BildirimKuyrugu::inst().setSureMs(1);
        // The handler writes into this fixture while the queue lives on after it. The connection
        // is therefore kept and cut in TearDown; without that, a later bar would call into a
        // destroyed object.
        bag = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                               [this](const BildirimIstek& i) { bildirimler << i.mesaj; });
        testVeritabaniniAc(klasor.path());
        mesajSablonDilYukle("tr");
        // The catalogue has to be known before init, which brings installed templates back from
        // their markers. A function is handed over rather than a finished list, so the texts can
        // follow the language.
        StandartDataServis::kataloglar().mesajSablonlari = &MesajSablonStandart::liste;
        QCoro::waitFor(StandartDataServis::init());
        MesajSablonRotalari::kaydet();
        ekran.bosEkranAc();
    }
    void TearDown() override
    {
        QObject::disconnect(bag);
        BildirimKuyrugu::inst().temizle();
        // The screens go before the database closes, so no open list or editor is left over a
        // closed one.
        ekran.nav.temizle();
        Veritabani::inst().kapat();
    }

    // Writes straight to the table, past the editor's checks for name and length. A list that is
    // already open does not learn of it, so the caller has to run sirala() on it.
    MesajSablonEntity sablonEkle(const QString& ad, const QString& metin = QStringLiteral("metin"))
    {
        MesajSablonEntity s;
        s.c = ad;
        s.d = metin;
        EXPECT_TRUE(Veritabani::inst().mesajSablon().ekle(s));
        return s;
    }
    // Collects the numbers of the installed built-in templates from the standard data rows of the
    // template kind, in the order the table lists them. The tests compare this order too, so {1,
    // 3, 4, 5} means that exactly number 2 is missing.
    static std::vector<int64_t> isaretler()
    {
        std::vector<int64_t> s;
        for (const auto& m : Veritabani::inst().standartData().listele())
            if (m.c == StandartDataServis::mesajSablonTur)
                s.push_back(m.d);
        return s;
    }
    // A null screen counts as not ready, so the result of a failed cast can be passed in while
    // polling.
    static bool hazir(EkranBase* e) { return e && e->controller() && e->controller()->asama() == ControllerBase::Asama::hazir; }
    MesajSablonListeEkran* listeAc(const std::any& arguman = {})
    {
        auto* e = qobject_cast<MesajSablonListeEkran*>(ekran.nav.push(MesajSablonListeController::rota, arguman));
        // Ready is not enough for the list: its controller may still be busy loading. hazir()
        // stands first so that c() is not reached through a null screen.
        EXPECT_TRUE(mesajSablonBekle([e] { return hazir(e) && !e->c()->mesgul(); }));
        dinlen(e);
        return e;
    }
    // Lets posted events run and then waits until the row animations are at rest. Call it after
    // each controller action that changes the rows, before reading them.
    static void dinlen(MesajSablonListeEkran* e)
    {
        kuyrukBosalana();
        mesajSablonBekle([e] { return listeDurgun(e->liste()->state()); });
    }
    // Reads the names from the controller's list and not from the drawn rows, in the current sort
    // order and with the search applied.
    static QStringList adlar(MesajSablonListeEkran* e)
    {
        QStringList s;
        for (const auto& x : e->c()->liste())
            s << x->c;
        return s;
    }
    // Without an argument the editor opens for a new template. With one it either takes over a
    // text to clone or updates a given record.
    MesajSablonEditEkran* editorAc(const std::any& arguman = {})
    {
        auto* e = qobject_cast<MesajSablonEditEkran*>(ekran.nav.push(MesajSablonEditController::rota, arguman));
        EXPECT_TRUE(mesajSablonBekle([e] { return hazir(e); }));
        kuyrukBosalana();
        return e;
    }
    // The notification bars shown so far, once the queue has run out.
    QStringList uyarilar() const
    {
        // Both conditions are needed, as the last bar can still be on show when nothing is waiting
        // behind it. The messages add up over the whole test, so a later check should look for a
        // text that no earlier step has raised.
        mesajSablonBekle([] { return !BildirimKuyrugu::inst().gosterilen() && BildirimKuyrugu::inst().bekleyenSayisi() == 0; },
                         3000);
        return bildirimler;
    }

    // Members are destroyed in reverse order, so the folder, declared first, is removed after the
    // screens and settings are gone.
    QTemporaryDir klasor;
    TestAyarOrtami ayar;
    EkranTestOrtami ekran;
    QMetaObject::Connection bag;
    QStringList bildirimler;
    // Only a reference to the shared texts: each call gives the text of the language loaded at
    // that moment, also after a switch inside a test.
    const DilGenel& dil = DilGenel::inst();
};

// ---- placeholders ----

TEST_F(MesajSablonTest, WordsAreRecognisedInBothLanguages)
{
    // An empty tur means that the word is no placeholder and would stay in a message as it is.
    struct Durum {
        const char* dil;
        QString kelime;
        std::optional<OzelAlanType> tur;
    };
    // The whole word has to match a label with its # in front, so "#Numara," with a comma and
    // "Net" without the sign both fail. Letter case is ignored. In English "#Sınav_Adı" is still
    // accepted while "#Ad_Soyad" is not, so the Turkish labels do not hold there as a rule.
    const Durum tablo[] = {
        {"tr", QStringLiteral("#Ad_Soyad"), OzelAlanType::adSoyad},
        {"tr", QStringLiteral("#aD_sOYAD"), OzelAlanType::adSoyad},
        {"tr", QStringLiteral("#Sınav_Tarihi"), OzelAlanType::sinavTarihi},
        {"tr", QStringLiteral("#SINAV_ADI"), std::nullopt},  // "I" lowers to "i", not "ı"
        {"tr", QStringLiteral("#sınav_adı"), OzelAlanType::sinavAdi},
        {"tr", QStringLiteral("#Numara"), OzelAlanType::numara},
        {"tr", QStringLiteral("#nUMARA"), OzelAlanType::numara},
        {"tr", QStringLiteral("#Numara,"), std::nullopt},
        {"tr", QStringLiteral("#Sınava_Katılan_Öğrenci_Sayısı"), OzelAlanType::sinavaKatilanOgrenciSayisi},
        {"tr", QStringLiteral("#Öğrenci_Sayısı"), OzelAlanType::sinavaKatilanOgrenciSayisi},
        {"tr", QStringLiteral("#Soru_Sayısı"), OzelAlanType::soruSayisi},
        {"tr", QStringLiteral("#Net"), OzelAlanType::net},
        {"tr", QStringLiteral("Net"), std::nullopt},
        {"en", QStringLiteral("#Full_Name"), OzelAlanType::adSoyad},
        {"en", QStringLiteral("#full_name"), OzelAlanType::adSoyad},
        {"en", QStringLiteral("#Sınav_Adı"), OzelAlanType::sinavAdi},
        {"en", QStringLiteral("#sınav_adı"), OzelAlanType::sinavAdi},
        {"en", QStringLiteral("#NUMARA"), OzelAlanType::numara},
        {"en", QStringLiteral("#Ad_Soyad"), std::nullopt},
        // The rank under its English label, and under the older one stored templates hold.
        {"en", QStringLiteral("#Ranking"), OzelAlanType::siralama},
        {"en", QStringLiteral("#Sorting"), OzelAlanType::siralama},
        {"tr", QStringLiteral("#Sıralama"), OzelAlanType::siralama},
        // Two equal labels ("Net" in both catalogues' net and Net): the earlier one.
        {"en", QStringLiteral("#Net"), OzelAlanType::net},
    };
    for (const Durum& d : tablo) {
        // Labels are compared in the current language, so it is loaded anew for each row before
        // the lookup.
        mesajSablonDilYukle(d.dil);
        EXPECT_EQ(OzelAlan::getOzelAlanType(d.kelime), d.tur) << d.dil << " " << d.kelime.toStdString();
    }
}

// A tag is the label with # in front and underscores for blanks. Case and Turkish letters stay, so
// "Sınav Adı" gives "#Sınav_Adı" and can be recognised again.
TEST_F(MesajSablonTest, EtiketReplacesBlanksOnly)
{
    EXPECT_EQ(OzelAlan::getEtiket(QStringLiteral("Ad Soyad")), QStringLiteral("#Ad_Soyad"));
    EXPECT_EQ(OzelAlan::getEtiket(QStringLiteral("Sınav Adı")), QStringLiteral("#Sınav_Adı"));
    EXPECT_EQ(toString(OzelAlanType::soruSayisi), QStringLiteral("OzelAlanType.soruSayisi"));
}

TEST_F(MesajSablonTest, TwoDecimalForm)
{
    // At most two decimals are kept and at least one: 12.254 becomes 12.25 and 12.0 stays "12.0".
    // The double nearest to 1.005 lies just below it, so -1.005 gives "-1.0" and not "-1.01". NaN
    // counts as zero, and -0.001 rounds to zero without keeping its minus sign.
    const std::pair<double, const char*> tablo[] = {
        {12.0, "12.0"}, {12.5, "12.5"}, {12.25, "12.25"}, {12.254, "12.25"}, {12.255, "12.26"},
        {-1.005, "-1.0"}, {0.0, "0.0"}, {std::nan(""), "0.0"}, {-0.001, "0.0"},
    };
    for (const auto& [deger, beklenen] : tablo)
        EXPECT_EQ(OzelAlan::ikiOndalik(deger), QString::fromLatin1(beklenen)) << deger;
}

// One paper with two results, used as the common input of the fill tests. The first result carries
// 7, the number of the only course, and the second carries 0, which matches none and is therefore
// headed "Ders" in the course blocks.
struct MesajSablonKagitOrtami {
    std::shared_ptr<CevapServis> cevap = std::make_shared<CevapServis>();
    KagitEntity kagit;
    SinavEntity sinav;

    MesajSablonKagitOrtami()
    {
        auto mat = std::make_shared<DersEntity>();
        mat->a = 7;
        mat->c = QStringLiteral("Matematik");
        cevap->dersler = {mat};
        cevap->optikForm.f = 2;
        kagit.d = QStringLiteral("Ada Kaya");
        kagit.e = QStringLiteral("9-A");
        kagit.f = QStringLiteral("0012");
        SonucEntity s1;
        s1.e = 7;
        s1.g = 5, s1.h = 4, s1.k = 1, s1.l = 4.0, s1.m = 40.0;
        SonucEntity s2;
        s2.e = 0;
        s2.g = 3, s2.h = 1, s2.k = 1, s2.l = 2.75, s2.m = 22.5;
        kagit.sonuclar = {s1, s2};
        sinav.c = QStringLiteral("Deneme");
    }
    // The rank is fixed at 3 and the number of students at 6, which is where the "3 6" in the
    // expected texts comes from. Without a group or an analysis map, null is passed on.
    QString doldur(const QString& sablon, const SinavGrupEntity* grup = nullptr,
                   const KazanimAnalizHaritasi* kazanim = nullptr) const
    {
        return OzelAlan::getMesaj(*cevap, sablon, kagit, kazanim, sinav, grup, 3, 6);
    }
};

TEST_F(MesajSablonTest, PaperFillsTemplates)
{
    MesajSablonKagitOrtami o;
    SinavGrupEntity grup;
    grup.c = QStringLiteral("Grup");
    struct Durum {
        QString sablon;
        QString beklenen;
        bool grupla = false;
    };
    // Words are split at blanks and line breaks only, so "#Sıralama/#Öğrenci_Sayısı" is one
    // unknown word and stays. Double blanks inside the text are kept, while line breaks at its end
    // are cut. The totals add up both results: 5+3=8 correct, 4+1=5 wrong, 1+1=2 blank, net
    // 4.0+2.75=6.75 and score 40+22.5=62.5. With a group, its name comes before the exam's:
    // "Grup-Deneme".
    const Durum tablo[] = {
        {QString(), QString()},
        {QStringLiteral("#Ad_Soyad bey"), QStringLiteral("Ada Kaya bey")},
        {QStringLiteral("Sonuç:\n\n"), QStringLiteral("Sonuç:")},
        {QStringLiteral("a  #Numara"), QStringLiteral("a  0012")},
        {QStringLiteral("#Numara, #Numara\n"), QStringLiteral("#Numara, #Numara")},
        {QStringLiteral("#Sınıf #Doğru #Yanlış #Boş #Net #Puan"), QStringLiteral("9-A 8 5 2 6.75 62.5")},
        {QStringLiteral("#Sıralama/#Öğrenci_Sayısı"), QStringLiteral("#Sıralama/#Öğrenci_Sayısı")},
        {QStringLiteral("#Sıralama #Öğrenci_Sayısı #Soru_Sayısı"), QStringLiteral("3 6 0")},
        {QStringLiteral("#Sınav_Adı"), QStringLiteral("Grup-Deneme"), true},
        {QStringLiteral("#sınav_adı"), QStringLiteral("Deneme")},
    };
    for (const Durum& d : tablo)
        EXPECT_EQ(o.doldur(d.sablon, d.grupla ? &grup : nullptr), d.beklenen) << d.sablon.toStdString();
}

TEST_F(MesajSablonTest, CourseBlocksAndTrialScores)
{
    MesajSablonKagitOrtami o;
    // A course-bound form of a single-course kind keeps the point lines.
    EXPECT_EQ(o.doldur(QStringLiteral("x #Ders_Sonuçları_Özet")),
              QStringLiteral("x \nMatematik Net : 4.0\nPuan : 40.0\nDers Net : 2.8\nPuan : 22.5"));
    // With this value in the form both blocks below come without their "Puan" lines. The net of a
    // single course has one decimal, so 2.75 is written as 2.8, whereas the total under #Net keeps
    // two.
    o.cevap->optikForm.g = 1;
    EXPECT_EQ(o.doldur(QStringLiteral("x #Ders_Sonuçları_Özet")),
              QStringLiteral("x \nMatematik Net : 4.0\nDers Net : 2.8"));
    EXPECT_EQ(o.doldur(QStringLiteral("#Ders_Sonuçları_Detaylı")),
              QStringLiteral("Matematik\nDoğru : 5\nYanlış : 4\nBoş : 1\nNet : 4.0\n\nDers\nDoğru : 3\nYanlış : 1\nBoş : 1\nNet : 2.8"));
    // Once the paper has trial or placement scores, #Puan becomes a block with one "name:score"
    // line for each and no longer the sum 62.5. The values take the two-decimal form: 412.456
    // gives 412.46 and NaN gives 0.0.
    o.kagit.denemePuanlari = {DenemePuanData(QStringLiteral("LGS"), 500, 412.456)};
    o.kagit.yerlestirmePuanlari = {DenemePuanData(QStringLiteral("Y"), 500, std::nan(""))};
    EXPECT_EQ(o.doldur(QStringLiteral("P: #Puan son")), QStringLiteral("P: \nLGS:412.46\nY:0.0\n son"));
    // A course without an entry, here "Türkçe", is left out together with its heading. Without a
    // map the word is replaced by nothing, and the blanks on either side of it remain: "a  b".
    const KazanimAnalizHaritasi k{{QStringLiteral("Matematik"), QStringList{QStringLiteral("K1 (Doğru : %50)")}},
                                  {QStringLiteral("Türkçe"), std::nullopt}};
    EXPECT_EQ(o.doldur(QStringLiteral("a #Kazanım_Analizi b"), nullptr, &k),
              QStringLiteral("a \n\nMatematik\nK1 (Doğru : %50)\n\n b"));
    EXPECT_EQ(o.doldur(QStringLiteral("a #Kazanım_Analizi b")), QStringLiteral("a  b"));
}

// Templates over every placeholder, the built-in texts and the splitting edge cases, and papers
// that differ in every value the fill reads.
QStringList mesajSablonOrnekSablonlari()
{
    QStringList l;
    for (const auto& s : MesajSablonStandart::liste())
        l << s->d;
    QString hepsi;
    // Walks the kinds by number, from 0 up to and including soruSayisi. A new kind is covered only
    // if it stands before soruSayisi in the enumeration. The blank before the bar and the line
    // break after it keep the tags apart as separate words.
    for (int t = 0; t <= int(OzelAlanType::soruSayisi); ++t)
        hepsi += OzelAlan::getEtiket(OzelAlan::etiket(OzelAlanType(t))) + QStringLiteral(" |\n ");
    // The further texts cover empty input, blanks only, a lone #, tabs, repeated words, mixed case
    // and a tag with a comma attached.
    l << hepsi << QString() << QStringLiteral(" ") << QStringLiteral("#") << QStringLiteral("  #Net  #Net  ")
      << QStringLiteral("#Ders_Sonuçları_Detaylı") << QStringLiteral("\t#Net\n#Puan #puan #PUAN, #Numara #Sınav_Adı")
      << QStringLiteral("#Kazanım_Analizi") << QStringLiteral("a #Kazanım_Analizi #Ders_Sonuçları_Özet b");
    return l;
}

// Builds papers that differ in what they lack: one complete, one with odd numbers and no class,
// one without results, and the first again at the end.
std::vector<KagitEntity> mesajSablonOrnekKagitlari()
{
    std::vector<KagitEntity> l;
    KagitEntity a;
    a.d = QStringLiteral("Ada Kaya");
    a.e = QStringLiteral("9-A");
    a.f = QStringLiteral("12");
    // In the test that uses these papers, 99 matches no course and 8 matches two. The values -0.25
    // and 12.345 exercise the sign and the rounding.
    for (const auto& [ders, g, h, k, net, puan] :
         std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t, double, double>>{
             {7, 5, 4, 1, 4.0, 40.0}, {0, 3, 1, 1, 2.75, 22.5}, {99, 0, 0, 10, 0.0, 0.0}, {8, 2, 9, 0, -0.25, 12.345}})
    {
        SonucEntity s;
        s.e = ders, s.g = g, s.h = h, s.k = k, s.l = net, s.m = puan;
        a.sonuclar.push_back(s);
    }
    l.push_back(a);
    KagitEntity b = a;
    // The class is missing altogether here, while the third paper has one that is present but
    // empty. NaN and -0.0 go into the nets, and two score lists replace the plain sum.
    b.e.reset();
    b.d = QStringLiteral("Can");
    b.sonuclar[0].l = std::nan("");
    b.sonuclar[1].l = -0.0;
    b.sonuclar[1].m = 1.05;
    b.denemePuanlari = {DenemePuanData(QStringLiteral("LGS"), 500, 412.456)};
    b.yerlestirmePuanlari = {DenemePuanData(QStringLiteral("Y"), 500, std::nan(""))};
    l.push_back(b);
    KagitEntity c;
    c.d = QStringLiteral("Boş Kağıt");
    c.e = QString();
    l.push_back(c);
    // The repeated paper shows whether anything from the papers between has stayed behind in a
    // writer that is used again.
    l.push_back(a);
    return l;
}

// OzelAlanKagitMesaj is built once for a template and then asked for each paper, while
// OzelAlan::getMesaj starts afresh on each call. The second serves as the measure: for the same
// input both have to give the same text.
TEST_F(MesajSablonTest, OneWriterOverManyPapersGivesEachPapersOwnText)
{
    MesajSablonKagitOrtami o;
    auto fen = std::make_shared<DersEntity>();
    fen->a = 8;
    fen->c = QStringLiteral("Fen");
    auto adsiz = std::make_shared<DersEntity>();
    adsiz->a = 8;
    // The list holds an empty entry and two courses with the number 8, the first of them nameless,
    // so both ways must also agree on gaps and duplicates.
    o.cevap->dersler = {o.cevap->dersler.front(), nullptr, adsiz, fen};
    o.sinav.l = 1700000000;
    o.sinav.b = 1710000000;
    SinavGrupEntity grup;
    grup.c = QStringLiteral("Grup");
    const KazanimAnalizHaritasi k{{QStringLiteral("Matematik"), QStringList{QStringLiteral("K1 (Doğru : %50)")}},
                                  {QStringLiteral("Türkçe"), std::nullopt},
                                  {QStringLiteral("Fen"), QStringList{}}};
    const std::vector<KagitEntity> kagitlar = mesajSablonOrnekKagitlari();
    for (const char* dil : {"tr", "en"})
        for (int64_t tur : {0, 1})
            for (const QString& sablon : mesajSablonOrnekSablonlari()) {
                mesajSablonDilYukle(dil);
                o.cevap->optikForm.g = tur;
                // The writer is created after the language and the form have been set for this
                // round. Template, exam, group and number of students are fixed at that point, and
                // only paper, map and rank change from call to call.
                OzelAlanKagitMesaj yazici(*o.cevap, sablon, o.sinav, tur ? &grup : nullptr, 4);
                for (size_t i = 0; i < kagitlar.size(); ++i) {
                    // Papers at odd positions get the analysis map and the others none. The first
                    // paper and its repeat at index 3 thus differ in map and rank, though not in
                    // content.
                    const KazanimAnalizHaritasi* h = i % 2 ? &k : nullptr;
                    EXPECT_EQ(yazici.getMesaj(kagitlar[i], h, int64_t(i) + 1),
                              OzelAlan::getMesaj(*o.cevap, sablon, kagitlar[i], h, o.sinav, tur ? &grup : nullptr,
                                                 int64_t(i) + 1, 4))
                        << dil << " " << tur << " " << i << " " << sablon.toStdString();
                }
            }
}

// Net and number of questions come in Persian digits, while correct answers, rank and number of
// students stay Latin: "8 ۶.۷۵ 3 6 ۰".
TEST_F(MesajSablonTest, PersianDigitsOnlyWhereTheStyleApplies)
{
    GenelAyar::inst().ayarServis().setSayiSistemi(3);
    GenelAyar::inst().isLatinRakamGuncelle();
    MesajSablonKagitOrtami o;
    const QString m = o.doldur(QStringLiteral("#Doğru #Net #Sıralama #Öğrenci_Sayısı #Soru_Sayısı"));
    // The text is already built, so the number system is put back before the comparison. A new
    // number system is followed by isLatinRakamGuncelle() here as above.
    GenelAyar::inst().ayarServis().setSayiSistemi(0);
    GenelAyar::inst().isLatinRakamGuncelle();
    EXPECT_EQ(m, QString::fromUtf16(u"8 \u06F6.\u06F7\u06F5 3 6 \u06F0"));
}

// Placeholders that need a paper become empty for a student, and blanks left at the end are cut:
// "#Numara #Net" gives "42". A missing class also becomes empty and leaves both its blanks inside
// the text, whereas "(#Sınıf)" is not a tag of its own and stays.
TEST_F(MesajSablonTest, StudentFillKnowsNameClassAndNumber)
{
    OgrenciEntity ogr;
    ogr.d = QStringLiteral("Ada Kaya");
    ogr.e = 42;
    EXPECT_EQ(OzelAlan::getMesajOgrenci(QStringLiteral("#Numara #Net"), ogr), QStringLiteral("42"));
    EXPECT_EQ(OzelAlan::getMesajOgrenci(QStringLiteral("#Ad_Soyad (#Sınıf)"), ogr), QStringLiteral("Ada Kaya (#Sınıf)"));
    EXPECT_EQ(OzelAlan::getMesajOgrenci(QStringLiteral("#Ad_Soyad #Sınıf ."), ogr), QStringLiteral("Ada Kaya  ."));
}

// ---- standard templates ----

TEST_F(MesajSablonTest, StandardTextsInTurkishAndEnglish)
{
    const auto l = MesajSablonStandart::liste();
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0]->d, QStringLiteral("Sayın velimiz , öğrenciniz #Ad_Soyad , #Sınav_Tarihi tarihinde yapılan "
                                      "#Sınav_Adı sınavından #Puan puan almıştır. Bilginize"));
    // The four longer texts share this opening and the closing part, so the expected values are
    // put together from pieces and differ only in the middle.
    const QString giris = QStringLiteral("Sayın velimiz , öğrenciniz #Ad_Soyad , #Sınav_Tarihi tarihinde yapılan "
                                         "#Sınav_Adı sınavında aşağıdaki sonuçları elde etmiştir. Bilginize\n\n");
    const QString kapanis = QStringLiteral("Sıralama: #Sıralama \nÖğrenci Sayısı: #Öğrenci_Sayısı \n");
    const QString govde = QStringLiteral("\nDoğru: #Doğru \nYanlış: #Yanlış \nBoş: #Boş \nNet: #Net \nPuan: #Puan \n\n");
    EXPECT_EQ(l[1]->d, giris + govde + kapanis);
    EXPECT_EQ(l[2]->d, giris + QStringLiteral("\n\nDers Sonuçları Özet: #Ders_Sonuçları_Özet \n\n"
                                             "Toplam Doğru: #Doğru \nToplam Yanlış: #Yanlış \nToplam Boş: #Boş \n"
                                             "Toplam Net: #Net \n\nToplam Puan: #Puan \n\n") + kapanis);
    EXPECT_EQ(l[3]->d, giris + QStringLiteral("\n\nDers Sonuçları Detaylı: #Ders_Sonuçları_Detaylı \n\n"
                                             "Toplam Doğru: #Doğru \nToplam Yanlış: #Yanlış \nToplam Boş: #Boş \n"
                                             "Toplam Net: #Net \n\nToplam Puan: #Puan \n\n") + kapanis);
    EXPECT_EQ(l[4]->d, giris + govde + QStringLiteral("\nKazanım Analizi: #Kazanım_Analizi \n\n") + kapanis);
    const QStringList adlar{"Basit", "Detaylı", "Ders Sonuçları Özet", "Ders Sonuçları Detaylı", "Ders Kazanım Analizi"};
    // The numbers run from 1 to 5 in catalogue order. They are the same numbers the markers hold,
    // so changing the order would make stored markers point to other templates.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(l[i]->a, int64_t(i + 1));
        EXPECT_EQ(l[i]->e, 1);
        EXPECT_EQ(l[i]->c, adlar[int(i)]);
    }

    mesajSablonDilYukle("en");
    // The row number and the rank, as the report card's headers read them.
    EXPECT_EQ(dil.sira(), QStringLiteral("No."));
    EXPECT_EQ(dil.siralama(), QStringLiteral("Ranking"));
    const auto e = MesajSablonStandart::liste();
    EXPECT_EQ(e[0]->c, QStringLiteral("Simple"));
    // The placeholder's tag keeps its letters inside the English sentence.
    EXPECT_EQ(e[0]->d, QStringLiteral("Dear parent, The results of #Full_Name are below.  \nScore: #Score"));
    const QString eGiris = QStringLiteral("Dear parent, The results of #Full_Name are below. ");
    // The end of the expected text is taken from the actual one, starting at "Ranking", so this
    // line checks only what comes before it. The next check covers the ending.
    EXPECT_EQ(e[1]->d, eGiris + QStringLiteral("\nCorrect: #Correct \nWrong: #Wrong \nBlank: #Blank \nNet: #Net \n"
                                               "Score: #Score \n\n") + e[1]->d.mid(e[1]->d.indexOf(QStringLiteral("Ranking"))));
    EXPECT_TRUE(e[1]->d.endsWith(QStringLiteral("Ranking: #Ranking \n") + dil.itemSayisi(dil.ogrenci()) + QStringLiteral(": ") +
                                 OzelAlan::getEtiket(dil.itemSayisi(dil.ogrenci())) + QStringLiteral(" \n")));
    // The placeholders of the English texts are recognised as such.
    OgrenciEntity ogr;
    ogr.d = QStringLiteral("Ada");
    // A student has no score, so the last tag becomes empty, and the blank before it is cut as
    // well.
    EXPECT_EQ(OzelAlan::getMesajOgrenci(e[0]->d, ogr), QStringLiteral("Dear parent, The results of Ada are below.  \nScore:"));
}

TEST_F(MesajSablonTest, InstallingStoresMissingMarkersOnly)
{
    // The second run finds all five markers in place and adds none, so installing may be repeated.
    QCoro::waitFor(MesajSablonStandart::standartOlustur());
    EXPECT_EQ(isaretler(), (std::vector<int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(StandartDataServis::mesajSablonlari().size(), 5u);
    QCoro::waitFor(MesajSablonStandart::standartOlustur());
    EXPECT_EQ(isaretler().size(), 5u);

    // The deletion relies on number 2 being at index 1, hence the assert. It removes that marker
    // alone, and the next installation fills just this gap.
    auto ikinci = StandartDataServis::mesajSablonlari()[1];
    ASSERT_EQ(ikinci->a, 2);
    EXPECT_TRUE(QCoro::waitFor(StandartDataServis::mesajSablonSil(ikinci)));
    EXPECT_EQ(isaretler(), (std::vector<int64_t>{1, 3, 4, 5}));
    QCoro::waitFor(MesajSablonStandart::standartOlustur());
    auto l = QCoro::waitFor(StandartDataServis::tumMesajSablonlar());
    EXPECT_EQ(l.size(), 5u);
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const auto& s) { return s->a == 2; }));

    // After a restart the installed ones come back from their markers.
    StandartDataServis::mesajSablonlari().clear();
    QCoro::waitFor(StandartDataServis::init());
    EXPECT_EQ(StandartDataServis::mesajSablonlari().size(), 5u);
}

// "Detaylı" is second in the catalogue, so number 2 gets no marker while the other four are
// installed. The name decides, whatever text the user's template holds.
TEST_F(MesajSablonTest, AUserTemplateNamedLikeAStandardOneBlocksIt)
{
    sablonEkle(QStringLiteral("Detaylı"));
    QCoro::waitFor(MesajSablonStandart::standartOlustur());
    EXPECT_EQ(isaretler(), (std::vector<int64_t>{1, 3, 4, 5}));
}

// ---- the editor ----

TEST_F(MesajSablonTest, EditorChecksNameAndTextLengths)
{
    auto* e = editorAc();
    auto* c = e->c();
    struct Durum {
        int ad, metin;
        bool kabul;
    };
    // The limits are included: 50 characters for the name and 64000 for the message pass, one more
    // fails, and so does an empty message.
    const Durum tablo[] = {{50, 10, true}, {51, 10, false}, {10, 64000, true}, {11, 64001, false}, {12, 0, false}};
    for (const Durum& d : tablo) {
        c->setAd(QString(d.ad, QLatin1Char('a')));
        c->setMesaj(QString(d.metin, QLatin1Char('m')));
        // Runs the check alone, without storing anything, so the rows of the table cannot disturb
        // each other through names already taken.
        const bool kabul = QCoro::waitFor(c->_isGecerli());
        EXPECT_EQ(kabul, d.kabul) << d.ad << " " << d.metin;
    }
    // The messages of all five rows are read once after the loop and looked up without regard to
    // their order.
    const QStringList u = uyarilar();
    EXPECT_TRUE(u.contains(dil.gerekliAlanlariDoldurunuz()));
    EXPECT_TRUE(u.contains(dil.itemEnFazlaMiktarOlabilir(dil.mesaj(), QStringLiteral("64000"))));
    EXPECT_TRUE(u.contains(dil.itemBelirlemediniz(dil.mesaj())));
    // The error text of the name field follows from setAd alone, with no further run of the check.
    c->setAd(QString(51, QLatin1Char('a')));
    EXPECT_EQ(c->adHatasi(), dil.enFazlaAdetKarakterOlabilir(50));
}

TEST_F(MesajSablonTest, EditorRefusesTakenNamesAndStoresTrimmed)
{
    QCoro::waitFor(MesajSablonStandart::standartOlustur());
    auto* e = editorAc();
    auto* c = e->c();
    // The name is taken by a built-in template, which has no row of its own in the message table.
    // The editor therefore has to look at the installed templates as well.
    c->setAd(QStringLiteral("Basit"));
    c->setMesaj(QStringLiteral("x"));
    QCoro::waitFor(c->onEkle());
    EXPECT_TRUE(uyarilar().contains(dil.itemZatenMevcut(yazilanAd(QStringLiteral("Basit")))));
    // The refused attempt has left the text "x" in place, so a new name is enough for this one to
    // succeed.
    c->setAd(QStringLiteral("Sonuç"));
    QCoro::waitFor(c->onEkle());
    // The blank at the end is removed before the comparison, so this counts as the name just
    // stored and is refused. Otherwise a second row would appear.
    c->setAd(QStringLiteral("Sonuç "));
    c->setMesaj(QStringLiteral("y"));
    QCoro::waitFor(c->onEkle());
    const auto kayitli = Veritabani::inst().mesajSablon().listele();
    ASSERT_EQ(kayitli.size(), 1u);
    EXPECT_EQ(kayitli[0].c, QStringLiteral("Sonuç"));
    EXPECT_TRUE(uyarilar().contains(dil.itemZatenMevcut(yazilanAd(QStringLiteral("Sonuç")))));

    // Updating without changing the name passes.
    auto s = std::make_shared<MesajSablonEntity>(kayitli[0]);
    ekran.nav.pop();
    auto* g = editorAc(MesajSablonEditControllerArgument{std::nullopt, s});
    EXPECT_TRUE(g->c()->guncellemeModu());
    EXPECT_EQ(g->adAlani()->text(), QStringLiteral("Sonuç"));
    g->c()->setMesaj(QStringLiteral("yeni"));
    QCoro::waitFor(g->c()->onGuncelle());
    EXPECT_EQ(s->d, QStringLiteral("yeni"));
    EXPECT_EQ(Veritabani::inst().mesajSablon().listele()[0].d, QStringLiteral("yeni"));
}

TEST_F(MesajSablonTest, PlaceholderInsertion)
{
    auto* e = editorAc();
    auto* c = e->c();
    c->setMesaj(QStringLiteral("ab"));
    // The caret stands between "a" and "b", and the tag gets a blank on each side, so it remains a
    // word of its own that can be recognised when the message is filled.
    c->imlec = 1;
    c->ozelAlanYerlestir(QStringLiteral("#Net"));
    EXPECT_EQ(c->mesajText(), QStringLiteral("a #Net b"));
    EXPECT_EQ(c->kayit.d, QStringLiteral("a #Net b"));
    c->imlec = int(c->mesajText().size());
    c->ozelAlanYerlestir(QStringLiteral("#Puan"));
    EXPECT_EQ(c->mesajText(), QStringLiteral("a #Net b #Puan "));
    // Without a caret position the tag goes to the end. The blank left by the previous insertion
    // is not reused, hence the two blanks before "#Boş".
    c->imlec.reset();
    c->ozelAlanYerlestir(QStringLiteral("#Boş"));
    EXPECT_EQ(c->mesajText(), QStringLiteral("a #Net b #Puan  #Boş "));
    EXPECT_EQ(e->mesajAlani()->toPlainText(), c->mesajText());

    // Through the dialog: the row of the net label.
    ekran.dialog->kabulEt({}, {9});
    QCoro::waitFor(c->ozelAlanEkle());
    EXPECT_TRUE(c->mesajText().endsWith(QStringLiteral(" #Net ")));
    // A refused dialog has to leave the text untouched, down to the blanks.
    ekran.dialog->reddet();
    const QString once = c->mesajText();
    QCoro::waitFor(c->ozelAlanEkle());
    EXPECT_EQ(c->mesajText(), once);
}

TEST_F(MesajSablonTest, AddsAreReturnedTogetherOnClose)
{
    std::any sonuc;
    bool bitti = false;
    // The lambda outlives its suspended coroutine.
    const auto ac = [&]() -> QCoro::Task<void> {
        // The coroutine runs up to this wait as soon as ac() is called, so the editor is already
        // the top screen on the next lines. It goes on only when the editor closes.
        sonuc = co_await Navigasyon::instance().pushBekle(MesajSablonEditController::rota,
                                                          MesajSablonEditControllerArgument{});
        bitti = true;
    };
    auto t = ac();
    auto* e = qobject_cast<MesajSablonEditEkran*>(Navigasyon::instance().mevcut());
    ASSERT_TRUE(e);
    mesajSablonBekle([e] { return hazir(e); });
    for (const char* ad : {"Bir", "Iki"}) {
        e->c()->setAd(QString::fromLatin1(ad));
        e->c()->setMesaj(QStringLiteral("m"));
        QCoro::waitFor(e->c()->onEkle());
        // A successful add empties the message but keeps the editor open, ready for the next
        // template.
        EXPECT_TRUE(e->c()->mesajText().isEmpty());
    }
    e->c()->onKapat();
    mesajSablonBekle([&] { return bitti; });
    // The cast through a pointer gives null for another type instead of throwing. The result holds
    // the added records in the order they were added.
    const auto* l = std::any_cast<std::vector<MesajSablonEntity>>(&sonuc);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 2u);
    EXPECT_EQ((*l)[0].c, QStringLiteral("Bir"));
    EXPECT_EQ((*l)[1].c, QStringLiteral("Iki"));

    auto* b = editorAc();
    b->c()->onKapat();
    mesajSablonBekle([&] { return Navigasyon::instance().mevcut() != b; });
}

TEST_F(MesajSablonTest, ACloneOpensWithTheTextAndNoName)
{
    // The first member is the text to start from, the second the record to update. With the second
    // null the editor adds a new template, and the name must be typed because the old one is
    // taken.
    auto* e = editorAc(MesajSablonEditControllerArgument{QStringLiteral("klon #Net"), nullptr});
    EXPECT_FALSE(e->c()->guncellemeModu());
    EXPECT_EQ(e->mesajAlani()->toPlainText(), QStringLiteral("klon #Net"));
    EXPECT_TRUE(e->adAlani()->text().isEmpty());
    EXPECT_EQ(e->c()->kayit.e, 0);
    EXPECT_FALSE(e->c()->imlec.has_value());
}

// ---- the list ----

TEST_F(MesajSablonTest, EmptyDatabaseListsTheFiveByName)
{
    // Opening the list is enough to install the five templates, as nothing was installed before.
    // They come sorted by name, so "Detaylı" follows all names beginning with "Ders".
    auto* e = listeAc();
    EXPECT_EQ(adlar(e), (QStringList{"Basit", "Ders Kazanım Analizi", "Ders Sonuçları Detaylı", "Ders Sonuçları Özet",
                                     "Detaylı"}));
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Mesaj Şablonları (5)"));
    // A count of 1 drops the number from the title.
    e->c()->onKayitSayisiDegisti(1);
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Mesaj Şablonları"));
}

TEST_F(MesajSablonTest, SearchAndSort)
{
    QCoro::waitFor(MesajSablonStandart::standartOlustur());
    sablonEkle(QStringLiteral("veli notu"));
    // The next is made later, so that it sorts as the newer.
    QTest::qWait(5);
    sablonEkle(QStringLiteral("En Yeni"));
    auto* e = listeAc();
    // The search ignores case, so "DERS" finds three names. Capital "I" lowers to "i" and matches
    // "veli", while "VELİ" with the dotted capital finds nothing.
    QCoro::waitFor(e->c()->onTextDegisti(QStringLiteral("DERS")));
    dinlen(e);
    EXPECT_EQ(adlar(e).size(), 3);
    QCoro::waitFor(e->c()->onTextDegisti(QStringLiteral("VELİ")));
    dinlen(e);
    EXPECT_EQ(adlar(e), QStringList{});
    QCoro::waitFor(e->c()->onTextDegisti(QStringLiteral("VELI")));
    dinlen(e);
    EXPECT_EQ(adlar(e), QStringList{"veli notu"});
    // All seven rows are back, five built-in and two own, so the earlier search text no longer
    // narrows the list after the sort has changed. The newest comes first, and the built-in ones
    // follow the user's.
    QCoro::waitFor(e->c()->onSiralamaYonDegisti(1));
    QCoro::waitFor(e->c()->onSiralamaDegisti(1));
    dinlen(e);
    const QStringList l = adlar(e);
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[0], QStringLiteral("En Yeni"));
    EXPECT_EQ(l[1], QStringLiteral("veli notu"));
    EXPECT_EQ(l[6], QStringLiteral("Basit"));
}

TEST_F(MesajSablonTest, EditingASystemTemplateOffersAClone)
{
    auto* e = listeAc();
    auto basit = e->c()->liste()[0];
    ASSERT_EQ(basit->e, 1);
    // The offer to clone is turned down, so the list has to stay on top and no editor may open.
    ekran.dialog->reddet();
    QCoro::waitFor(e->c()->onDuzenle(basit));
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].mesaj,
              dil.sistemKaydiGuncellenemez() + QStringLiteral(". ") + dil.klonlamakIstermisiniz());
    EXPECT_EQ(Navigasyon::instance().mevcut(), e);
}

TEST_F(MesajSablonTest, DeletingThreeAsksOnceAndAFailureIsNamed)
{
    QCoro::waitFor(MesajSablonStandart::standartOlustur());
    sablonEkle(QStringLiteral("A1"));
    sablonEkle(QStringLiteral("A2"));
    auto* e = listeAc();
    // Two own templates and a built-in one go in a single batch. The own ones lose their rows and
    // "Basit" loses its marker 1, which leaves 5+2-3=4 names.
    std::vector<MesajSablonListeController::Oge> uc;
    for (const auto& s : e->c()->liste())
        if (s->c == QStringLiteral("A1") || s->c == QStringLiteral("A2") || s->c == QStringLiteral("Basit"))
            uc.push_back(s);
    ASSERT_EQ(uc.size(), 3u);
    ekran.dialog->kabulEt();
    QCoro::waitFor(e->c()->onSilToplu(uc));
    dinlen(e);
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].mesaj, dil.adetItemSilinecek(3, e->c()->item) + QStringLiteral(". ") +
                                                     dil.devamEtmekIstediginizdenEminMisiniz());
    EXPECT_EQ(adlar(e).size(), 4);
    EXPECT_TRUE(Veritabani::inst().mesajSablon().listele().empty());
    EXPECT_EQ(isaretler(), (std::vector<int64_t>{2, 3, 4, 5}));
    EXPECT_TRUE(e->c()->degisti);

    // The row is added behind the open list, which shows it only after sirala() has run.
    sablonEkle(QStringLiteral("Kilitli"));
    QCoro::waitFor(e->c()->sirala());
    dinlen(e);
    // Both deleting from and updating table r are made to abort, so the removal fails whichever of
    // the two statements it uses. The template must then stay in the list and the failure be
    // reported.
    Veritabani::inst().baglanti().calistir("CREATE TRIGGER kilit BEFORE DELETE ON r BEGIN SELECT RAISE(ABORT, 'k'); END");
    Veritabani::inst().baglanti().calistir("CREATE TRIGGER kilit2 BEFORE UPDATE ON r BEGIN SELECT RAISE(ABORT, 'k'); END");
    std::vector<MesajSablonListeController::Oge> kilitli;
    for (const auto& s : e->c()->liste())
        if (s->c == QStringLiteral("Kilitli"))
            kilitli.push_back(s);
    ASSERT_EQ(kilitli.size(), 1u);
    ekran.dialog->kabulEt();
    QCoro::waitFor(e->c()->onSil(kilitli[0]));
    dinlen(e);
    EXPECT_TRUE(adlar(e).contains(QStringLiteral("Kilitli")));
    EXPECT_TRUE(uyarilar().contains(dil.silinemedi()));
    Veritabani::inst().baglanti().calistir("DROP TRIGGER kilit");
    Veritabani::inst().baglanti().calistir("DROP TRIGGER kilit2");
}

TEST_F(MesajSablonTest, PickModeReturnsTheTappedTemplate)
{
    std::shared_ptr<MesajSablonEntity> secilen;
    bool bitti = false;
    // tekilSec() opens the list for picking and comes back when a row is tapped or the screen is
    // closed. The lambda has to outlive the waiting coroutine because its captures are used after
    // the wait.
    const auto sec = [&]() -> QCoro::Task<void> {
        secilen = co_await MesajSablonListeController::tekilSec();
        bitti = true;
    };
    auto t = sec();
    auto* e = qobject_cast<MesajSablonListeEkran*>(Navigasyon::instance().mevcut());
    ASSERT_TRUE(e);
    mesajSablonBekle([e] { return hazir(e) && e->c()->secimIcin(); });
    dinlen(e);
    EXPECT_EQ(e->baslik()->text(), dil.itemSec(e->c()->item));
    auto ilk = e->c()->liste()[0];
    // The tap hands over the very object in the list, not a copy, so the pointers themselves are
    // compared.
    QCoro::waitFor(e->c()->onItemTiklandi(ilk));
    mesajSablonBekle([&] { return bitti; });
    EXPECT_EQ(secilen, ilk);

    // Without this reset the last wait would end at once on the value from the first round.
    bitti = false;
    auto t2 = sec();
    auto* e2 = qobject_cast<MesajSablonListeEkran*>(Navigasyon::instance().mevcut());
    ASSERT_TRUE(e2);
    mesajSablonBekle([e2] { return hazir(e2) && e2->c()->secimIcin(); });
    // Closing without a choice gives a null pointer, which also replaces the template picked
    // before.
    e2->kapatDugmesi()->click();
    mesajSablonBekle([&] { return bitti; });
    EXPECT_FALSE(secilen);
}

}
