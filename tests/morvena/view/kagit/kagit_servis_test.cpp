/*
 * Checks the working set of an exam's papers, KagitServis, against a real database and a reader
 * that merely records what it is given. The fixture stores schools, students, a form and an exam;
 * a test then adds its papers and calls yukle, in that order, because loading takes in what is
 * stored at that moment. From there the tests follow lookups, the shared answer cache, image paths
 * and deletion, where database rows, the list in memory and the image files must agree. The last
 * ones query several exams without loading any into the working set.
 */
#include "kagit_test_ortami.h"

#include "arayuz/ayar/dil/dil_genel.h"

#include "morvena/eklenti/optikokuyucu/isolate_okuyucu.h"
#include "morvena/view/cevap/cevap_servis.h"

#include "destek/ekran_test_ortami.h"
#include "destek/gorev_bekle.h"

#include <QDir>
#include <QFile>

namespace {

// Runs the event loop until the task ends and hands back its value. It also fits a task without a
// value, since a void function may return a void expression.
template <class T>
T kagitBekle(QCoro::Task<T> t)
{
    return QCoro::waitFor(t);
}

// Records the settings the working set hands its reader.
class KayitliOkuyucu : public IsolateOkuyucu {
public:
    // One load is expected to raise this by exactly one.
    int hazirlik = 0;
    std::vector<OkuyucuAyarlari> ayarlar;
    QCoro::Task<void> hazirla() override
    {
        // The co_return is what makes this a coroutine; without it the body would have no task to
        // return.
        ++hazirlik;
        co_return;
    }
    QCoro::Task<void> ayarlariGuncelle(OkuyucuAyarlari a) override
    {
        ayarlar.push_back(a);
        co_return;
    }
};

// The content is no real picture, as the tests look only at whether the file exists. A failed
// ASSERT leaves this helper, not the calling test.
void resimYaz(const QString& yol)
{
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
}

// A null student becomes "-", so a lookup that finds nothing can be compared like any other list
// of names.
QStringList adlar(const std::vector<OgrenciPtr>& l)
{
    QStringList s;
    for (const auto& o : l)
        s << (o ? o->d : QStringLiteral("-"));
    return s;
}

class KagitServisTest : public KagitTestOrtami {
protected:
    void SetUp() override
    {
        KagitTestOrtami::SetUp();
        okul = okulEkle(QStringLiteral("A"));
        digerOkul = okulEkle(QStringLiteral("B"));
        bosOkul = okulEkle(QStringLiteral("C"));
        // Expected values below rest on this data: five students in okul, two of them numbered 15,
        // one in digerOkul and none in bosOkul. The names are added out of order so that sorting
        // shows.
        ogrenciEkle(okul, QStringLiteral("Zeynep"), 15);
        ogrenciEkle(okul, QStringLiteral("Çağla"), 3);
        ogrenciEkle(okul, QStringLiteral("Ali"), 15);
        ogrenciEkle(okul, QStringLiteral("Mehmet"), 12, QStringLiteral("9-A"));
        ogrenciEkle(okul, QStringLiteral("Ayşe"), 7, QStringLiteral("10-B"));
        ogrenciEkle(digerOkul, QStringLiteral("Veli"), 99);
        ders = dersEkle(QStringLiteral("Matematik"));
        form = formEkle({ders});
        sinav = sinavEkle(okul, form);
    }
    // The reader is put in place before setSinav, because loading prepares it and hands it the
    // settings. EXPECT is used since ASSERT can't stand in a function that returns a value.
    std::shared_ptr<KagitServis> yukle(const SinavPtr& s)
    {
        auto k = std::make_shared<KagitServis>();
        k->okuyucu = okuyucu;
        EXPECT_TRUE(kagitBekle(k->setSinav(s)));
        return k;
    }

    int64_t okul = 0, digerOkul = 0, bosOkul = 0, ders = 0, form = 0;
    SinavPtr sinav;
    // Shared by all working sets a test loads, so the counts add up over several yukle calls;
    // check them before loading a second one.
    std::shared_ptr<KayitliOkuyucu> okuyucu = std::make_shared<KayitliOkuyucu>();
};

TEST_F(KagitServisTest, LoadingAndLookups)
{
    // Three answers for a form of five questions: the loaded list must still have five entries,
    // and the second answer, 1, becomes the index list {1}.
    kagitEkle(sinav, QStringLiteral("12"), ders, QStringLiteral("0,1,-1"));
    kagitEkle(sinav, QStringLiteral("007"), ders);
    kagitEkle(sinav, QStringLiteral("0"), ders);
    ayarlar.yenidenBaslat();
    // Stored before the load, since the reader is expected to have received 50 by the time yukle
    // returns.
    kagit::Ayar().doluKabulEdilmeSiniri(50);
    auto k = yukle(sinav);

    ASSERT_EQ(k->kagitlar.size(), 3u);
    const SonucEntity& r = k->kagitlar.front()->sonuclar.front();
    ASSERT_EQ(r.yanitlar.size(), 5u) << "answer lists are laid onto the form";
    EXPECT_EQ(r.yanitlar[1].yanitIndisleri, std::vector<int64_t>{1});
    // Ç is U+00C7 and lies beyond Z at U+005A, so Çağla comes last; Turkish collation would put
    // the name between Ayşe and Mehmet.
    EXPECT_EQ(adlar(k->ogrenciler), QStringList({"Ali", "Ayşe", "Mehmet", "Zeynep", "Çağla"}))
        << "plain code-unit order of names";
    EXPECT_EQ(k->tumOgrenciler.size(), 6u);
    EXPECT_EQ(k->okulSayisi, 3);
    // One result for the form's one lesson.
    EXPECT_EQ(k->getYeniKagit().sonuclar.size(), 1u);
    ASSERT_EQ(okuyucu->hazirlik, 1);
    ASSERT_EQ(okuyucu->ayarlar.size(), 1u);
    EXPECT_EQ(okuyucu->ayarlar[0].doluKabulEdilmeSiniri, 50);
    EXPECT_EQ(okuyucu->ayarlar[0].ciftIsaretliType, 1);
    EXPECT_TRUE(okuyucu->ayarlar[0].isGelismisTarama);

    struct Durum {
        const char* ad;
        std::function<QStringList()> sonuc;
        QStringList beklenen;
    };
    // Every entry turns its result into a list of names or a count, so different lookups share one
    // comparison. The lambdas refer to k and run in the loop below. Searching numbers for "1"
    // finds 15, 12 and 15 but neither 3 nor 7, and the class and name searches ignore case.
    const Durum durumlar[] = {
        {"blanks around 12", [&] { return adlar({k->getOgrenciFromNumara(" 12 ")}); }, {"Mehmet"}},
        {"12a finds no student", [&] { return adlar({k->getOgrenciFromNumara("12a")}); }, {"-"}},
        {"two students numbered 15: the first by name", [&] { return adlar({k->getOgrenciFromNumara("15")}); }, {"Ali"}},
        {"both students numbered 15", [&] { return adlar(k->getOgrencilerFromNumara("15")); }, {"Ali", "Zeynep"}},
        {"other school's student not in the school list", [&] { return adlar({k->getOgrenciFromNumara("99")}); }, {"-"}},
        {"other school's student among all", [&] { return adlar({k->getTumOgrencilerdenFromNumara("99")}); }, {"Veli"}},
        {"class search", [&] { return adlar(k->ogrenciAra(OgrenciAramaType::sinif, "9-a")); }, {"Mehmet"}},
        {"name search", [&] { return adlar(k->ogrenciAra(OgrenciAramaType::adSoyad, "AY")); }, {"Ayşe"}},
        {"number search", [&] { return adlar(k->ogrenciAra(OgrenciAramaType::numara, "1")); }, {"Ali", "Mehmet", "Zeynep"}},
        {"empty search gives the list", [&] { return QStringList{QString::number(k->ogrenciAra(OgrenciAramaType::adSoyad, "").size())}; }, {"5"}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(d.sonuc(), d.beklenen) << d.ad;

    // Pointers are compared: the lookup returns the loaded paper itself.
    EXPECT_EQ(k->getKagitFromNumara("12"), k->kagitlar[0]);
    EXPECT_EQ(k->getKagitFromNumara("7"), nullptr) << "a stored 007 never matches";
    // Text that is no integer acts differently for papers and students: here it leads to the paper
    // numbered 0, while the table above expects no student at all.
    EXPECT_EQ(k->getKagitFromNumara("12a"), k->kagitlar[2]) << "12a looks for the number text 0";

    // A school without students.
    auto bos = yukle(sinavEkle(bosOkul, form));
    // Loading succeeds without students or papers; the lookups then give null or empty lists.
    EXPECT_TRUE(bos->ogrenciler.empty());
    EXPECT_EQ(bos->getOgrenciFromNumara("12"), nullptr);
    EXPECT_TRUE(bos->ogrenciAra(OgrenciAramaType::adSoyad, "").empty());
    EXPECT_TRUE(bos->kagitlar.empty());
}

TEST_F(KagitServisTest, GivenCacheAndCacheErrors)
{
    auto c = std::make_shared<CevapServis>();
    ASSERT_TRUE(kagitBekle(c->setSinav(sinav, true)));
    auto k = std::make_shared<KagitServis>();
    ASSERT_TRUE(kagitBekle(k->setSinav(sinav, c)));
    EXPECT_EQ(k->cevapServis, c) << "a given cache is shared, not copied";

    // A general form whose exam has no question count: the cache's error reaches the caller.
    OptikFormEntity genel;
    genel.f = 1;
    ASSERT_TRUE(Veritabani::inst().optikForm().ekle(genel));
    auto s = sinavEkle(okul, genel.a);
    // The task is kept and passed to hataBekle, which returns the error as a value. Awaiting it
    // with kagitBekle would let the exception escape into the test.
    auto t = k->setSinav(s);
    EXPECT_TRUE(hataBekle(t).has_value());

    auto formsuz = std::make_shared<KagitServis>();
    // Remembered before the load, to compare with afterwards.
    auto eski = formsuz->cevapServis;
    // No form has this id, and that is answered with false instead of an error.
    EXPECT_FALSE(kagitBekle(formsuz->setSinav(sinavEkle(okul, 424242), nullptr, true)));
    EXPECT_EQ(formsuz->cevapServis, eski) << "a failed cache leaves the previous one";
}

TEST_F(KagitServisTest, ImagePathsTemporaryThenPermanent)
{
    KagitPtr kayitli = kagitEkle(sinav, QStringLiteral("12"), ders);
    auto k = yukle(sinav);
    KagitPtr p = k->kagitlar.front();
    const QString kalici = *KagitServis::getKagitKaliciOrijinalResimYol(*p);
    EXPECT_EQ(kalici, belgeler.path() + QStringLiteral("/kagit_resim/%1/%2.jpeg").arg(sinav->a).arg(p->a));
    // The folder already exists once the path has been asked for, so the copy further down needn't
    // create it.
    EXPECT_TRUE(QDir(belgeler.path() + QStringLiteral("/kagit_resim/%1").arg(sinav->a)).exists());
    EXPECT_EQ(*KagitServis::getKagitKlasorYol(), belgeler.path() + QStringLiteral("/kagit_resim"));
    EXPECT_FALSE(KagitServis::isKagitResmiVar(*p)) << "a missing image is no error";

    const QString gecici = belgeler.path() + QStringLiteral("/okunan.jpeg");
    resimYaz(gecici);
    // Set on the object in memory. From here on the temporary path is preferred to the permanent
    // one.
    p->geciciResimYol = gecici;
    EXPECT_EQ(KagitServis::getKagitResimYol(*p), gecici);
    EXPECT_TRUE(KagitServis::isKagitResmiVar(*p));
    // QFile::copy doesn't overwrite, which is fine here because nothing has been written to the
    // permanent path yet.
    QFile::copy(gecici, kalici);

    auto yeni = yukle(sinav);
    EXPECT_EQ(KagitServis::getKagitResimYol(*yeni->kagitlar.front()), kalici) << "after a reload: the permanent copy";
    // The temporary file is still on disk, so what decides is the field, which a freshly loaded
    // paper doesn't have.
    EXPECT_FALSE(KagitServis::getKagitOrijinalGeciciResimYol(*yeni->kagitlar.front()));
}

TEST_F(KagitServisTest, DeletingPapers)
{
    // Deleting asks for confirmation and shows a message, so it needs a screen and scripted
    // dialogs.
    EkranTestOrtami ekran;
    ekran.bosEkranAc();
    std::vector<KagitPtr> eklenen = {kagitEkle(sinav, "1", ders), kagitEkle(sinav, "2", ders), kagitEkle(sinav, "3", ders)};
    auto k = yukle(sinav);
    for (const auto& p : k->kagitlar)
        resimYaz(*KagitServis::getKagitKaliciOrijinalResimYol(*p));
    // Counts the stored rows, which are checked apart from the list in memory.
    const auto kalan = [&] { return Veritabani::inst().kagit().listeleFromSinav(sinav->a).size(); };

    // A cancelled confirmation changes nothing.
    ekran.dialog->reddet();
    EXPECT_FALSE(kagitBekle(k->silToplu(k->kagitlar)));
    EXPECT_EQ(kalan(), 3u);
    EXPECT_EQ(k->kagitlar.size(), 3u);
    for (const auto& p : k->kagitlar)
        EXPECT_TRUE(KagitServis::isKagitResmiVar(*p));
    // One question covers all three papers.
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].onayMetni, DilGenel::inst().sil());

    // The second paper's row refuses to go.
    const KagitPtr ikinci = k->kagitlar[1];
    // The trigger aborts the deletion of this one row, so the papers before and after it must
    // still be removed.
    Veritabani::inst().baglanti().calistir("CREATE TRIGGER kagit_sil_engel BEFORE DELETE ON d WHEN old.a = " +
                                           std::to_string(ikinci->a) + " BEGIN SELECT RAISE(ABORT, 'engel'); END");
    // A copy, because k->kagitlar shrinks to one paper while all three are still needed for the
    // image checks.
    const std::vector<KagitPtr> hepsi = k->kagitlar;
    ekran.dialog->kabulEt();
    // False although two of the three are gone: a partial failure counts as a failure, and 3 - 2 =
    // 1 paper stays in the database, in the list and with its image.
    EXPECT_FALSE(kagitBekle(k->silToplu(hepsi)));
    EXPECT_EQ(kalan(), 1u);
    ASSERT_EQ(k->kagitlar.size(), 1u);
    EXPECT_EQ(k->kagitlar[0], ikinci);
    EXPECT_FALSE(KagitServis::isKagitResmiVar(*hepsi[0]));
    EXPECT_TRUE(KagitServis::isKagitResmiVar(*hepsi[1]));
    EXPECT_FALSE(KagitServis::isKagitResmiVar(*hepsi[2]));
    EXPECT_TRUE(ekran.metinler().contains(DilGenel::inst().silinemedi()));
    EXPECT_EQ(Veritabani::inst().sonuc().listeleFromSinav(sinav->a).size(), 1u) << "results go with their paper";

    Veritabani::inst().baglanti().calistir("DROP TRIGGER kagit_sil_engel");
    ekran.dialog->kabulEt();
    // The paper that failed before can be deleted once the row is free, and deleting a single one
    // asks for confirmation too.
    EXPECT_TRUE(kagitBekle(k->sil(ikinci)));
    EXPECT_TRUE(k->kagitlar.empty());
    EXPECT_TRUE(ekran.metinler().contains(DilGenel::inst().silindi()));
}

TEST_F(KagitServisTest, QueriesAcrossExams)
{
    auto ikinci = sinavEkle(okul, form, QStringLiteral("İkinci"));
    auto bos = sinavEkle(okul, form, QStringLiteral("Boş"));
    auto baska = sinavEkle(digerOkul, form, QStringLiteral("Başka okul"));
    kagitEkle(sinav, "12", ders, "0,0");
    kagitEkle(sinav, "15", ders);
    kagitEkle(ikinci, "12", ders, "1");
    kagitEkle(baska, "12", ders);

    // No exam is loaded here; these queries work from the exams passed in.
    KagitServis k;
    auto hepsi = kagitBekle(k.getSinavKagitlari({sinav, ikinci, bos}));
    ASSERT_EQ(hepsi.size(), 3u);
    EXPECT_EQ(hepsi[sinav->a].size(), 2u);
    EXPECT_EQ(hepsi[ikinci->a].size(), 1u);
    // The count comes first because operator[] would itself insert an empty entry.
    EXPECT_TRUE(hepsi.count(bos->a) && hepsi[bos->a].empty()) << "an exam without papers gets an empty entry";
    EXPECT_EQ(hepsi[sinav->a].front()->sonuclar.front().yanitlar.size(), 5u);
    EXPECT_TRUE(kagitBekle(k.getSinavKagitlari({})).empty());

    auto ogrenci = kagitBekle(k.getOgrenciKagitlari("12", {sinav, ikinci, bos}));
    // Two entries for three exams: unlike getSinavKagitlari, an exam without a paper of this
    // number is left out.
    ASSERT_EQ(ogrenci.size(), 2u);
    EXPECT_EQ(ogrenci[ikinci->a]->sonuclar.front().yanitlar[0].yanitIndisleri, std::vector<int64_t>{1});
    EXPECT_TRUE(kagitBekle(k.getOgrenciKagitlari("12a", {sinav})).empty()) << "a number that is no integer";
    EXPECT_TRUE(kagitBekle(k.getOgrenciKagitlari("12", {})).empty());

    // Restricted to the given school: number 12 has papers in two exams of okul and in one of
    // digerOkul.
    const auto sinavlar = kagitBekle(KagitServis::getOgrenciSinavlari("12", okul));
    ASSERT_EQ(sinavlar.size(), 2u);
    EXPECT_EQ(kagitBekle(KagitServis::getOgrenciSinavlari("12", digerOkul)).size(), 1u);
}

TEST_F(KagitServisTest, ComparisonReportsReadThroughTheWorkingSet)
{
    auto ikinci = sinavEkle(okul, form, QStringLiteral("İkinci"));
    kagitEkle(sinav, "12", ders);
    kagitEkle(sinav, "15", ders);
    kagitEkle(ikinci, "12", ders);
    KarsilastirmaServis::Kaynaklar kaynak;
    kaynak.kagit = std::make_shared<KagitServis>();
    // A factory, so each call gives the report a cache of its own.
    kaynak.cevapServis = [] { return std::make_unique<CevapServis>(); };
    KarsilastirmaServis servis(kaynak);
    kagitBekle(servis.init({sinav, ikinci}));
    ASSERT_EQ(servis.sinavBilgileri.size(), 2u);
    EXPECT_EQ(servis.sinavBilgileri[0].kagitlar.size(), 2u);
    EXPECT_EQ(servis.sinavBilgileri[1].kagitlar.size(), 1u);
    EXPECT_DOUBLE_EQ(servis.sinavBilgileri[0].dersPuanlari[ders], 5.0) << "5 questions of 1 point";

    auto ogrenci = std::make_shared<OgrenciEntity>();
    ogrenci->e = 15;
    // The second init replaces the earlier list instead of adding to it. Number 15 has a paper in
    // the first exam only, so the other one drops out and one entry remains.
    kagitBekle(servis.init({sinav, ikinci}, ogrenci));
    ASSERT_EQ(servis.sinavBilgileri.size(), 1u);
    EXPECT_EQ(servis.sinavBilgileri[0].sinav, sinav);
}

}  // namespace
