/*
 * Tests the controller of the notice editor without any widget: which input it accepts, what it
 * hands back on closing, and how a picked picture is checked and stored. Each test builds a form,
 * opens a controller on it through `editor`, sets the text boxes and then calls the add or update
 * action. New notices gather in the controller's own list, while an edited one is written back
 * into the form. Permissions and the file picker are played by a test channel, and pictures land
 * in a temporary folder, so that stored bytes can be compared with those picked.
 */
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/motor/kanal_adlari.h"
#include "morvena/view/optik_form/alan/uyari_edit_controller.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include "destek/test_kanal_tasiyici.h"
#include "optik_form_edit_ortami.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

using Json = nlohmann::ordered_json;

// The notice editor without a window; pictures go to a documents folder of the test's own.
class UyariEditTest : public OptikFormEditOrtami {
protected:
    // Both the permission check and the request answer "verildi", so picking a picture is not held
    // up by a permission. The documents folder is a static setting of FileHelper and is pointed at
    // the temporary folder before any controller exists.
    void SetUp() override
    {
        OptikFormEditOrtami::SetUp();
        FileHelper::setBelgelerKlasoru(belgeler.path());
        kanal = TestKanalTasiyici::kur();
        kanal->cevapla(KanalAdlari::izinler, "kontrol", [](const Json&) { return Json{{"durum", "verildi"}}; });
        kanal->cevapla(KanalAdlari::izinler, "iste", [](const Json&) { return Json{{"durum", "verildi"}}; });
    }
    // The static folder setting is cleared while the temporary folder still exists, so a later
    // test does not inherit a path that has been deleted.
    void TearDown() override
    {
        FileHelper::setBelgelerKlasoru(QString());
        OptikFormEditOrtami::TearDown();
    }
    // An empty form on A4 in landscape, wide and high enough for the notices used here.
    static std::shared_ptr<OptikFormEntity> form()
    {
        auto f = std::make_shared<OptikFormEntity>();
        f->d = 4;
        f->e = 1;
        f->f = 1;
        return f;
    }
    // Opens the controller in the order it needs: arguments first, then the awaited load. A null
    // `u` adds a new notice. Otherwise `u` must point into the form's `uyarilar`, and that vector
    // must not grow while the editor is in use, or the pointer dangles.
    static std::unique_ptr<UyariEditController> editor(std::shared_ptr<OptikFormEntity> f, OptikFormUyariEntity* u = nullptr)
    {
        auto c = std::make_unique<UyariEditController>();
        c->baslat(UyariEditControllerArgument{std::move(f), u});
        auto t = c->yuklendi();
        QCoro::waitFor(t);
        return c;
    }
    // Fills the four boxes as raw text in the order left, top, width, height; they end up in e, f,
    // g and h of the notice.
    static void kutular(UyariEditController& c, const QString& sol, const QString& ust, const QString& gen,
                        const QString& yuk)
    {
        c.solMetni.set(sol);
        c.ustMetni.set(ust);
        c.genislikMetni.set(gen);
        c.yukseklikMetni.set(yuk);
    }
    // The picker hands this path over.
    void secilecek(const QString& yol)
    {
        // The picker answers with an array of paths. The path is captured by value because the
        // handler runs later, when the controller asks. A new call replaces the earlier answer.
        kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [yol](const Json&) { return Json::array({yol.toStdString()}); });
    }
    QString dosyaYaz(const QString& ad, const QByteArray& bayt)
    {
        const QString yol = belgeler.filePath(ad);
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
        // The file is closed, and so flushed to disk, when `f` leaves the scope.
        return yol;
    }
    // Encodes in memory, so that a test holds the exact bytes it later expects back.
    static QByteArray png(const QImage& r)
    {
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        r.save(&tampon, "PNG");
        return b;
    }
    QTemporaryDir belgeler;
    std::shared_ptr<TestKanalTasiyici> kanal;
};

TEST_F(UyariEditTest, UnreadableAndNegativeBoxesTakeTheirDefaults)
{
    struct Durum {
        QString sol, ust, gen, yuk;
        int64_t e, f, g, h;
    };
    // Left and top fall back to 0, width to 8 and height to 2. For "-4", "-1", "-3", "-9" the
    // result is 0, 0, 8, 2, while the good values 3, 5, 12, 4 pass unchanged.
    const Durum durumlar[] = {
        {"", "", "x", "y", 0, 0, 8, 2},
        {"-4", "-1", "-3", "-9", 0, 0, 8, 2},
        {"3", "5", "12", "4", 3, 5, 12, 4},
    };
    for (const Durum& d : durumlar) {
        // A fresh controller and form for each case: added notices pile up in the controller, and
        // a form takes only one photo notice (kind 2).
        auto c = editor(form());
        c->onTurSecildi(2);
        kutular(*c, d.sol, d.ust, d.gen, d.yuk);
        c->onEkle();
        ASSERT_EQ(c->eklenenler.size(), 1u) << uyarilar().join('|').toStdString();
        const OptikFormUyariEntity& u = c->eklenenler[0];
        EXPECT_EQ(std::tuple(u.e, u.f, u.g, u.h), std::tuple(d.e, d.f, d.g, d.h)) << d.gen.toStdString();
        EXPECT_GT(u.a, 0);
    }
}

TEST_F(UyariEditTest, RulesOnSave)
{
    // No kind, an empty width.
    auto c = editor(form());
    c->onEkle();
    EXPECT_TRUE(c->eklenenler.empty());
    EXPECT_EQ(uyarilar().value(0), dil().gerekliAlanlariDoldurunuz());
    EXPECT_EQ(c->turHatasi(), dil().itemSecmediniz(dil().tur()));
    c->onTurSecildi(3);
    // An empty width is an error, unlike an unreadable one such as "x", which becomes 8. An empty
    // height raises no message.
    kutular(*c, "", "", "", "");
    EXPECT_EQ(c->genislikHatasi(), dil().bosBirakmayiniz());
    EXPECT_TRUE(c->yukseklikHatasi().isEmpty());
    c->onEkle();
    EXPECT_TRUE(c->eklenenler.empty());

    // A text notice needs its text; the other kinds drop theirs.
    auto m = editor(form());
    m->onTurSecildi(1);
    kutular(*m, "", "", "8", "2");
    EXPECT_EQ(m->aciklamaHatasi(), dil().bosBirakmayiniz());
    m->aciklamaMetni.set(QStringLiteral("Kurşun kalem kullanınız"));
    // The text is entered while the kind is still 1 and the kind is changed afterwards, so the
    // save itself has to leave the old text out. Comparing with QString() accepts a null and an
    // empty string alike.
    for (int64_t tur : {2, 3}) {
        auto k = editor(form());
        k->onTurSecildi(1);
        k->aciklamaMetni.set(QStringLiteral("yazı"));
        k->onTurSecildi(tur);
        kutular(*k, "", "", "8", "2");
        k->onEkle();
        ASSERT_EQ(k->eklenenler.size(), 1u);
        EXPECT_EQ(k->eklenenler[0].d, QString()) << tur;
    }
    m->onEkle();
    ASSERT_EQ(m->eklenenler.size(), 1u);
    EXPECT_EQ(m->eklenenler[0].d, QStringLiteral("Kurşun kalem kullanınız"));
}

TEST_F(UyariEditTest, OnePhotoNoticeAForm)
{
    auto f = form();
    OptikFormUyariEntity foto;
    foto.a = 5;
    foto.k = 2;
    foto.g = 4;
    foto.h = 5;
    f->uyarilar.push_back(foto);
    // A new photo notice is refused because the form already holds one of kind 2; size and
    // position play no part in it.
    auto ikinci = editor(f);
    ikinci->onTurSecildi(2);
    kutular(*ikinci, "", "", "4", "5");
    ikinci->onEkle();
    EXPECT_TRUE(ikinci->eklenenler.empty());
    EXPECT_EQ(uyarilar().value(0), dil().itemZatenMevcut(dil().fotograf()));

    // The photo being edited does not count as a duplicate of itself, so its width can change from
    // 4 to 6. The result is a pointer to the form's own notice, which the update has written in
    // place.
    auto ayni = editor(f, &f->uyarilar[0]);
    EXPECT_EQ(ayni->baslik(), dil().fotograf());
    ayni->genislikMetni.set(QStringLiteral("6"));
    ayni->onGuncelle();
    EXPECT_EQ(std::any_cast<OptikFormUyariEntity*>(ayni->sonuc()), &f->uyarilar[0]);
    EXPECT_EQ(f->uyarilar[0].g, 6);
}

TEST_F(UyariEditTest, TitlesAndResultsByMode)
{
    auto f = form();
    OptikFormUyariEntity yazi;
    yazi.a = 9;
    yazi.k = 1;
    yazi.d = QStringLiteral("Açıklama");
    yazi.g = 8;
    yazi.h = 2;
    f->uyarilar.push_back(yazi);
    // Keeps the text of the first notice but has kind 3. Its title must still be the general one,
    // so the title follows the kind and not the text.
    OptikFormUyariEntity resim = yazi;
    resim.a = 10;
    resim.k = 3;
    f->uyarilar.push_back(resim);
    EXPECT_EQ(editor(f)->baslik(), UyariEditController::yeniBaslik());
    EXPECT_EQ(editor(f, &f->uyarilar[0])->baslik(), dil().aciklama());
    EXPECT_EQ(editor(f, &f->uyarilar[1])->baslik(), UyariEditController::yeniBaslik());

    // Closing without an update gives an empty result and leaves the form alone: the editor works
    // on its own texts. A new editor closed with nothing added gives an empty vector instead, so
    // callers must cast by mode.
    auto kapat = editor(f, &f->uyarilar[0]);
    EXPECT_EQ(kapat->aciklamaMetni(), QStringLiteral("Açıklama"));
    kapat->aciklamaMetni.set(QStringLiteral("başka"));
    EXPECT_FALSE(kapat->sonuc().has_value());
    EXPECT_EQ(f->uyarilar[0].d, QStringLiteral("Açıklama"));
    EXPECT_TRUE(std::any_cast<std::vector<OptikFormUyariEntity>>(editor(f)->sonuc()).empty());

    auto kirp = editor(f, &f->uyarilar[1]);
    kirp->onResimKirp();
    EXPECT_EQ(uyarilar().value(0), dil().buIslemiMobildeYapabilirsiniz());
}

TEST_F(UyariEditTest, APickedPictureIsStoredAsItIsAndShownAgain)
{
    QImage r(40, 20, QImage::Format_RGB32);
    r.fill(Qt::darkGreen);
    const QByteArray bayt = png(r);
    auto f = form();
    auto c = editor(f);
    c->onTurSecildi(3);
    // The id is needed before a picture is picked, because the stored file is named after it.
    ASSERT_GT(c->uyari.a, 0);
    secilecek(dosyaYaz(QStringLiteral("logo.png"), bayt));
    auto t = c->onResimSec();
    QCoro::waitFor(t);
    EXPECT_FALSE(c->isBusy());
    EXPECT_TRUE(uyarilar().isEmpty()) << uyarilar().join('|').toStdString();
    // Whole byte arrays are compared, which proves that the picture is neither scaled nor encoded
    // again.
    EXPECT_EQ(c->resim(), std::optional<QByteArray>(bayt));
    const auto kayitli = ResimOlusturucu::getOptikFormUyariEntityImage(c->uyari);
    ASSERT_TRUE(kayitli.has_value());
    EXPECT_EQ(*kayitli, bayt);
    // The file name is built from the id with a fixed ending; the bytes inside stay those of the
    // picked PNG.
    EXPECT_TRUE(QFile::exists(belgeler.filePath(QStringLiteral("form_uyari_resim/%1.jpg").arg(c->uyari.a))));
    // Read before the picker is called again, since it takes the last message sent through the
    // channel.
    const Json arg = kanal->mesajlar().back().argumanlar;
    EXPECT_EQ(arg["uzantilar"].size(), 9u);

    // Cancelled: nothing changes.
    kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [](const Json&) { return Json::array(); });
    auto iptal = c->onResimSec();
    QCoro::waitFor(iptal);
    EXPECT_EQ(c->resim(), std::optional<QByteArray>(bayt));

    // Reopening shows the stored picture.
    kutular(*c, "1", "1", "6", "");
    c->onEkle();
    ASSERT_EQ(c->eklenenler.size(), 1u);
    f->uyarilar.push_back(c->eklenenler[0]);
    // A second controller has nothing in memory and finds the picture only through the notice's
    // id.
    auto tekrar = editor(f, &f->uyarilar[0]);
    EXPECT_EQ(tekrar->resim(), std::optional<QByteArray>(bayt));
}

TEST_F(UyariEditTest, WhatIsNoPictureIsRefusedAndTheFileStays)
{
    QImage r(10, 10, QImage::Format_RGB32);
    r.fill(Qt::red);
    const QByteArray ilk = png(r);
    // 7000 × 6000 is over forty million pixels; one bit a pixel keeps the file small.
    QImage dev(7000, 6000, QImage::Format_Mono);
    dev.fill(0);
    const QString buyukDosya = belgeler.filePath(QStringLiteral("buyuk.png"));
    ASSERT_TRUE(dev.save(buyukDosya, "PNG"));
    // The file begins with a readable PNG and goes on with 21 x 1024 x 1024 = 22,020,096 zero
    // bytes, so it is the size in bytes that has to turn it down.
    const QString cokBayt = dosyaYaz(QStringLiteral("agir.png"), ilk + QByteArray(21 * 1024 * 1024, '\0'));
    // Has the ending of a picture but holds plain text, so the content must decide.
    const QString metin = dosyaYaz(QStringLiteral("not.png"), QByteArray("sadece yazı, resim değil"));

    auto c = editor(form());
    c->onTurSecildi(3);
    // Stored under the same id that the refused files would use, so an overwrite would show.
    ASSERT_TRUE(ResimOlusturucu::setOptikFormUyariEntityImage(c->uyari, ilk));
    for (const QString& yol : {metin, buyukDosya, cokBayt}) {
        // Cleared each time, so that the comparison below also proves that exactly one warning
        // came.
        ekran->bildirimler.clear();
        secilecek(yol);
        auto t = c->onResimSec();
        QCoro::waitFor(t);
        EXPECT_EQ(uyarilar(), QStringList{dil().islemGerceklestirilemedi()}) << yol.toStdString();
        EXPECT_EQ(ResimOlusturucu::getOptikFormUyariEntityImage(c->uyari), std::optional<QByteArray>(ilk));
        // Still empty, as the controller was loaded before the first picture was stored and a
        // refused one is not taken over.
        EXPECT_FALSE(c->resim().has_value());
        EXPECT_FALSE(c->isBusy());
    }
    EXPECT_TRUE(UyariEditController::resimHatasi(ilk).isEmpty());
}

}
