/*
 * Checks the colours the form painter puts on a photo and on a drawn form by probing single pixels
 * at computed positions. The first fixture builds a small form, a paper and key groups in memory,
 * paints onto a white image and compares rings, key dots, tints and typed characters with the
 * expected colours. Key groups reach the painter through a callback that reads the fixture's
 * members, so a test can replace them and paint again. The last fixture goes through the paper
 * service and a loaded exam, and there counts coloured pixels instead of computing bubble
 * positions.
 */
#include "kagit_kaydet_ortami.h"

#include "morvena/view/kagit/kagit_form_boyama_servis.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/kutu_turleri/sayisal_kutu.h"

#include "destek/test_ayar_ortami.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cmath>
#include <map>

namespace {

constexpr int64_t boyamaCevapDers = 11;
constexpr int64_t boyamaSayisalDers = 12;

// A small A5 course form: six questions ABCD side by side, two numeric boxes of two digits over
// "0123", and a booklet field AB.
OptikFormEntity boyamaFormu()
{
    OptikFormEntity f;
    f.a = 77;
    f.c = QStringLiteral("A5");
    f.d = 3;
    f.e = 1;
    f.f = 2;
    OptikFormAlanEntity c;
    c.m = 5;
    c.d = boyamaCevapDers;
    c.e = 1;
    c.f = 6;
    c.h = QStringLiteral("ABCD");
    c.n = 1;
    c.o = 1;
    c.p = 1;
    c.r = 2;
    c.k = QStringLiteral("Cevap");
    // Starting from a copy keeps the fields not set below, such as m, e, n, p and r, equal to the
    // answer field's, so a change to c above also reaches the numeric field.
    OptikFormAlanEntity s = c;
    s.d = boyamaSayisalDers;
    s.f = 2;
    s.h = QStringLiteral("0123");
    s.o = 8;
    s.s = 1;
    s.t = 2;
    OptikFormAlanEntity k;
    k.m = 4;
    k.e = 1;
    k.f = 1;
    k.h = QStringLiteral("AB");
    k.o = 20;
    k.p = 1;
    k.r = 2;
    k.k = QStringLiteral("Kitapçık");
    f.alanlar = {c, s, k};
    return f;
}

// The key word is a bit mask in which option i sets bit i + 1, so A is 2 and B is 4; the tests
// also use 1 for correct for everyone and -1 for cancelled. A numeric key carries its text in
// metin. The id 100 + soru is not 0 for the questions used here, which matters because SetUp gives
// id 0 to the key not entered.
std::shared_ptr<CevapAnahtariEntity> boyamaAnahtar(int64_t soru, int64_t kelime, std::optional<QString> metin = {})
{
    auto a = std::make_shared<CevapAnahtariEntity>();
    a->a = 100 + soru;
    a->f = soru;
    a->h = kelime;
    a->k = 1;
    a->n = std::move(metin);
    return a;
}

// One key object serves as the group's only member and as its primary key; the question number is
// read from it, so it must not be null.
CevapAnahtariKume boyamaKume(std::shared_ptr<CevapAnahtariEntity> a)
{
    CevapAnahtariKume k;
    k.soruNo = a->f;
    k.anahtarlar = {a};
    k.birincilAnahtar = a;
    return k;
}

// Compares channel by channel, limits included and alpha ignored: with the default 40, a channel
// of 215 still passes for 255 and 214 does not.
bool boyamaYakin(QRgb p, QRgb beklenen, int tol = 40)
{
    return std::abs(qRed(p) - qRed(beklenen)) <= tol && std::abs(qGreen(p) - qGreen(beklenen)) <= tol &&
           std::abs(qBlue(p) - qBlue(beklenen)) <= tol;
}

// Floors to the pixel that contains the point, so 50.9 reads pixel 50. Callers must keep the point
// inside the image, as nothing here checks the bounds.
QRgb boyamaPiksel(const QImage& r, QPointF m) { return r.pixel(int(std::floor(m.x())), int(std::floor(m.y()))); }

// A colour on the circle of radius L around the point, on its right side.
bool boyamaHalkaVar(const QImage& r, QPointF m, double L, QRgb renk)
{
    // With L at 8 this samples offsets 6.5 to 9.5 in half-pixel steps, and one hit is enough, so a
    // ring that is slightly shifted or has soft edges is still found.
    for (double dx = L - 1.5; dx <= L + 1.5; dx += 0.5)
        if (boyamaYakin(boyamaPiksel(r, m + QPointF(dx, 0)), renk, 60))
            return true;
    return false;
}

int boyamaRenkSayisi(const QImage& r, QRgb renk)
{
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (boyamaYakin(r.pixel(x, y), renk, 50))
                ++n;
    return n;
}

// Grey, white or black: no paint of its own.
bool boyamaRenksiz(QRgb p) { return std::abs(qRed(p) - qGreen(p)) < 30 && std::abs(qGreen(p) - qBlue(p)) < 30; }

constexpr QRgb boyamaBeyaz = 0xFFFFFFFF;
constexpr QRgb boyamaSiyah = 0xFF000000;

}  // namespace

// The painter on a white base of the A5 fixture, probed at the bubbles' centres. Answers: 1 A (key
// A), 2 A and C (key B), 3 C (cancelled), 4 D (correct for everyone), 5 B (key not entered), 6 A
// (no key group); numeric 1 "12" (key 12), 2 "30" (key 21); booklet B.
class KagitFormBoyamaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = KagitFormBoyamaServis::_getKoordinatForm(boyamaFormu());
        ASSERT_TRUE(form);
        ASSERT_EQ(form->alanlar.size(), 3u);
        // This local hides the fixture's scale c until SetUp ends.
        SonucEntity c;
        c.e = boyamaCevapDers;
        // The arguments are a zero-based index, the question number and the marked option indexes,
        // so {0, 2} is A and C. The numeric answers below pass nullopt and a text instead.
        c.yanitlar = {YanitData(0, 1, std::vector<int64_t>{0}), YanitData(1, 2, std::vector<int64_t>{0, 2}),
                      YanitData(2, 3, std::vector<int64_t>{2}), YanitData(3, 4, std::vector<int64_t>{3}),
                      YanitData(4, 5, std::vector<int64_t>{1}), YanitData(5, 6, std::vector<int64_t>{0})};
        SonucEntity s;
        s.e = boyamaSayisalDers;
        s.yanitlar = {YanitData(0, 1, std::nullopt, QStringLiteral("12")),
                      YanitData(1, 2, std::nullopt, QStringLiteral("30"))};
        kagit.g = 1;
        kagit.sonuclar = {c, s};
        // Question 5 has a group whose key has id 0 and word 0, while question 6 gets no group, so
        // the painter meets both ways of lacking a key: the first is expected to give a ring in
        // anahtarsizRenk, the second none.
        auto bos = boyamaAnahtar(5, 0);
        bos->a = 0;
        cevapKumeleri = {boyamaKume(boyamaAnahtar(1, 2)), boyamaKume(boyamaAnahtar(2, 4)),
                         boyamaKume(boyamaAnahtar(3, -1)), boyamaKume(boyamaAnahtar(4, 1)), boyamaKume(bos)};
        sayisalKumeler = {boyamaKume(boyamaAnahtar(1, 0, QStringLiteral("12"))),
                          boyamaKume(boyamaAnahtar(2, 0, QStringLiteral("21")))};
    }

    KagitFormBoyamaServis::AnahtarKaynagi kaynak()
    {
        // The members are read when the painter calls, so groups replaced by a test take effect at
        // the next painting. A course id other than the two gets an empty list.
        return [this](int64_t ders, int64_t kitapcik) {
            istenenKitapcik = kitapcik;
            CevapAnahtariKumeListe l;
            if (ders == boyamaCevapDers)
                l.liste = cevapKumeleri;
            if (ders == boyamaSayisalDers)
                l.liste = sayisalKumeler;
            return l;
        };
    }
    double kayma(bool foto) const { return foto ? KagitFormBoyamaServis::getFotografKaymasi(*form) : 0.0; }
    QImage boya(bool foto, bool noktalar = true)
    {
        const double b = kayma(foto);
        // A photo base lacks the shift on both sides, hence 2 * b. The shift is in cells, so it is
        // taken off before the scale is applied.
        QImage taban(int(std::lround((form->form.w - 2 * b) * c)), int(std::lround((form->form.h - 2 * b) * c)),
                     QImage::Format_RGB32);
        taban.fill(Qt::white);
        KagitFormBoyamaServis::Secenek s;
        s.isFotograf = foto;
        s.isAnahtarNoktalari = noktalar;
        return KagitFormBoyamaServis::boya(taban, *form, kagit, s, kaynak());
    }
    // The centre of an answer bubble, from the side-by-side rule: a number column, then the options.
    QPointF cevapMerkezi(bool foto, int soru, int secenek) const
    {
        const KoordinatAlan& a = form->alanlar[0];
        const double b = kayma(foto);
        const double x0 = (a.ana.x - b + form->isaretleme.x) * c;
        const double y0 = (a.ana.y - b + form->isaretleme.y + 1) * c;
        // Question 2, option B (index 1) gives x0 + 2 * 20 + 10 = x0 + 50 and y0 + 20 + 10 = y0 +
        // 30.
        return {x0 + (1 + secenek) * c + c / 2, y0 + (soru - 1) * c + c / 2};
    }
    // Takes x and y in cells from the corner of the field's marking area and returns pixels.
    // Unlike cevapMerkezi it adds no number column, no extra row and no half cell.
    QPointF alanNoktasi(bool foto, size_t alan, double x, double y) const
    {
        const KoordinatAlan& a = form->alanlar[alan];
        const double b = kayma(foto);
        return {(a.ana.x - b + form->isaretleme.x + x) * c, (a.ana.y - b + form->isaretleme.y + y) * c};
    }

    TestAyarOrtami ayarlar;
    // Pixels per cell; it has to equal the painter's scale for paper type 3, which boyamaFormu
    // sets and the scale test expects to be 20. It must stay declared before L, because members
    // are initialised in declaration order and L reads it.
    const double c = 20;
    const double L = 0.4 * c;
    std::unique_ptr<KoordinatForm> form;
    KagitEntity kagit;
    std::vector<CevapAnahtariKume> cevapKumeleri;
    std::vector<CevapAnahtariKume> sayisalKumeler;
    // Starts at a value the paper does not use, so a key source that was not called fails the
    // booklet check.
    int64_t istenenKitapcik = -9;
};

TEST_F(KagitFormBoyamaTest, RingsAndKeyDotsOnBothBases)
{
    struct Halka {
        int soru, secenek;
        std::optional<QRgb> renk;  // none: no ring
    };
    // Rings follow the paper's marks, not the key: question 2 gets two wrong rings because A and C
    // are both marked against key B.
    const std::vector<Halka> halkalar = {
        {1, 0, KagitFormBoyamaServis::dogruRenk},     {2, 0, KagitFormBoyamaServis::yanlisRenk},
        {2, 2, KagitFormBoyamaServis::yanlisRenk},    {3, 2, KagitFormBoyamaServis::iptalRenk},
        {4, 3, KagitFormBoyamaServis::dogruRenk},     {5, 1, KagitFormBoyamaServis::anahtarsizRenk},
        {6, 0, std::nullopt},
    };
    struct Nokta {
        int soru, secenek;
        std::optional<QRgb> renk;
    };
    // No colour here only requires that the centre is not the correct colour; a plain black mark,
    // as on 5 B of the drawn form, also passes.
    std::vector<Nokta> noktalar = {{1, 0, KagitFormBoyamaServis::dogruRenk}, {1, 1, std::nullopt},
                                   {2, 1, KagitFormBoyamaServis::dogruRenk}, {5, 1, std::nullopt},
                                   {6, 1, std::nullopt}};
    // Every option of the cancelled and of the correct-for-everyone question.
    for (int s = 0; s < 4; ++s) {
        noktalar.push_back({3, s, KagitFormBoyamaServis::iptalRenk});
        noktalar.push_back({4, s, KagitFormBoyamaServis::dogruRenk});
    }
    for (bool foto : {false, true}) {
        SCOPED_TRACE(foto ? "photo" : "drawn form");
        const QImage r = boya(foto);
        EXPECT_EQ(istenenKitapcik, 1) << "keys of the paper's booklet";
        for (const Halka& h : halkalar) {
            SCOPED_TRACE(testing::Message() << "ring " << h.soru << "/" << h.secenek);
            const QPointF m = cevapMerkezi(foto, h.soru, h.secenek);
            if (h.renk)
                EXPECT_TRUE(boyamaHalkaVar(r, m, L, *h.renk));
            else
                EXPECT_TRUE(boyamaRenksiz(boyamaPiksel(r, m + QPointF(L, 0))));
            // The mark itself is filled on the drawn form only.
            EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, m + QPointF(0.7 * L, 0)), foto ? boyamaBeyaz : boyamaSiyah));
        }
        for (const Nokta& n : noktalar) {
            SCOPED_TRACE(testing::Message() << "dot " << n.soru << "/" << n.secenek);
            // On the drawn form the dot has to lie over the black mark, because the centre of 1 A
            // must show the key colour. The mark itself was probed at 0.7 * L = 5.6 pixels,
            // between dot and ring.
            const QRgb p = boyamaPiksel(r, cevapMerkezi(foto, n.soru, n.secenek));
            if (n.renk)
                EXPECT_TRUE(boyamaYakin(p, *n.renk));
            else
                EXPECT_FALSE(boyamaYakin(p, KagitFormBoyamaServis::dogruRenk)) << std::hex << p;
        }
    }
}

TEST_F(KagitFormBoyamaTest, KeyDotsOffLeaveRingsAlone)
{
    // The photo base gets no filled marks, so a bubble centre without its key dot has to stay
    // white.
    const QImage r = boya(true, false);
    EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, cevapMerkezi(true, 2, 1)), boyamaBeyaz)) << "key B of question 2";
    EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, cevapMerkezi(true, 3, 0)), boyamaBeyaz)) << "cancelled question";
    EXPECT_TRUE(boyamaHalkaVar(r, cevapMerkezi(true, 1, 0), L, KagitFormBoyamaServis::dogruRenk));
    EXPECT_TRUE(boyamaHalkaVar(r, cevapMerkezi(true, 3, 2), L, KagitFormBoyamaServis::iptalRenk));
}

TEST_F(KagitFormBoyamaTest, BookletRingOnThePhotoOnly)
{
    // The booklet field has no number column: bubble B sits one cell left of an answer's B.
    const KoordinatAlan& k = form->alanlar[2];
    ASSERT_EQ(k.isaretleme.size(), 1u);
    for (bool foto : {true, false}) {
        SCOPED_TRACE(foto);
        const QImage r = boya(foto);
        const Dortgen& bB = k.isaretleme[0][1];
        const QPointF mB = alanNoktasi(foto, 2, bB.getMerkez().x, bB.getMerkez().y);
        // B's centre is 2 + 0.5 - 1 = 1.5 cells, or 30 pixels, from the field's edge, where an
        // answer's B lies at 2.5 cells.
        EXPECT_NEAR(mB.x(), alanNoktasi(foto, 2, 1 + 1, 0).x() + c / 2 - c, 0.01);
        // Comparing with foto tests both directions: the ring must be there on the photo and
        // absent on the drawn form.
        EXPECT_EQ(boyamaHalkaVar(r, mB, L, KagitFormBoyamaServis::kitapcikRenk), foto);
        const Dortgen& bA = k.isaretleme[0][0];
        EXPECT_FALSE(boyamaHalkaVar(r, alanNoktasi(foto, 2, bA.getMerkez().x, bA.getMerkez().y), L,
                                    KagitFormBoyamaServis::kitapcikRenk));
    }
}

TEST_F(KagitFormBoyamaTest, NumericBoxes)
{
    const OptikFormAlanEntity& alan = form->alanlar[1].optikFormAlanEntity;
    const QRgb yesilZemin = qRgb(189, 255, 189);
    const QRgb kirmiziZemin = qRgb(255, 189, 189);
    for (bool foto : {false, true}) {
        SCOPED_TRACE(foto ? "photo" : "drawn form");
        const QImage r = boya(foto);
        struct Kutu {
            int64_t sutun;
            QRgb zemin;
            QRgb halka;
            QString metin;
        };
        for (const Kutu& k : {Kutu{0, yesilZemin, KagitFormBoyamaServis::dogruRenk, QStringLiteral("12")},
                              Kutu{1, kirmiziZemin, KagitFormBoyamaServis::yanlisRenk, QStringLiteral("30")}}) {
            SCOPED_TRACE(k.sutun);
            const SayisalKutu kutu(alan, 0, k.sutun);
            // The question-number cell of the box is tinted on both bases.
            EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, alanNoktasi(foto, 1, double(kutu.x()) + 0.3, double(kutu.y()) + 0.3)),
                                    k.zemin, 12));
            // Outside the box: untouched.
            EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, alanNoktasi(foto, 1, double(kutu.x()) + 0.03, double(kutu.y()) + 0.3)),
                                    boyamaBeyaz, 12));
            for (const Dortgen& d : kutu.getIsaretlemeKutucuklari(k.metin)) {
                const QPointF m = alanNoktasi(foto, 1, d.getMerkez().x, d.getMerkez().y);
                if (foto) {
                    EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, m), k.zemin, 12)) << "no marks on the photo";
                } else {
                    EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, m), boyamaSiyah));
                    EXPECT_TRUE(boyamaHalkaVar(r, m, L, k.halka));
                }
            }
            // The typed characters darken their writing cells on the drawn form only.
            const std::vector<Dortgen> hucreler = kutu.getTextKutucuklari();
            ASSERT_EQ(hucreler.size(), 2u);
            for (const Dortgen& h : hucreler) {
                int koyu = 0;
                // Steps of 0.05 cell are one pixel at scale 20, and the margin of 0.1 keeps the
                // cell's border out of the count.
                for (double y = h.y + 0.1; y < h.y + 0.9; y += 0.05)
                    for (double x = h.x + 0.1; x < h.x + 0.9; x += 0.05) {
                        const QRgb p = boyamaPiksel(r, alanNoktasi(foto, 1, x, y));
                        // Both tints sum to 633 (189 + 255 + 189), well above 400, so the tinted
                        // background does not count as writing.
                        if (qRed(p) + qGreen(p) + qBlue(p) < 400)
                            ++koyu;
                    }
                if (foto)
                    EXPECT_EQ(koyu, 0);
                else
                    EXPECT_GT(koyu, 0);
            }
        }
    }
}

TEST_F(KagitFormBoyamaTest, FieldWithoutResultKeepsItsKeyPaints)
{
    // The key groups stay in place, so whatever paint is left on the fields comes from the keys.
    kagit.sonuclar.clear();
    const QImage r = boya(false);
    const QPointF m = cevapMerkezi(false, 1, 0);
    EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, m), KagitFormBoyamaServis::dogruRenk)) << "the key dot";
    EXPECT_FALSE(boyamaHalkaVar(r, m, L, KagitFormBoyamaServis::dogruRenk)) << "no mark, no ring";
    const SayisalKutu kutu(form->alanlar[1].optikFormAlanEntity, 0, 0);
    EXPECT_TRUE(boyamaYakin(boyamaPiksel(r, alanNoktasi(false, 1, double(kutu.x()) + 0.3, double(kutu.y()) + 0.3)),
                            boyamaBeyaz, 12))
        << "a judged tint needs an answer";
    // Box 1 is now cancelled and needs no answer for its tint; box 2 becomes correct for everyone
    // but is not probed.
    sayisalKumeler = {boyamaKume(boyamaAnahtar(1, -1)), boyamaKume(boyamaAnahtar(2, 1))};
    const QImage r2 = boya(false);
    EXPECT_TRUE(boyamaYakin(boyamaPiksel(r2, alanNoktasi(false, 1, double(kutu.x()) + 0.3, double(kutu.y()) + 0.3)),
                            qRgb(229, 199, 235), 14))
        << "cancelled: purple tint";
}

TEST(KagitFormBoyamaOlcekTest, ScaleByPaperSize)
{
    TestAyarOrtami ayarlar;
    const std::map<int64_t, int> olcekler = {{1, 25}, {2, 25}, {3, 20}, {4, 20}, {6, 20}, {0, 20}, {5, 20}};
    for (const auto& [tur, olcek] : olcekler) {
        SCOPED_TRACE(tur);
        OptikFormEntity f = boyamaFormu();
        f.d = tur;
        EXPECT_EQ(KagitFormBoyamaServis::getKatsayi(tur), olcek);
        EXPECT_EQ(KagitFormBoyamaServis::_getKoordinatForm(f)->katsayi, olcek);
    }
}

// The pictures through the exam's working set: the save tests' exam, keyed A everywhere.
class KagitResimBoyamaTest : public KagitKaydetOrtami {
protected:
    KagitEntity fotografli(int64_t formId, const QByteArray& bayt)
    {
        KagitEntity k = *sayfa(QStringLiteral("12"), QStringLiteral("Mehmet"));
        k.a = 4321;
        k.c = sinav->a;
        k.k = formId;
        // The path is derived from k, so it is asked for after the ids are set. The destructor of
        // f closes the file on return, which puts the bytes on disk before a test reads them.
        QFile f(*KagitServis::getKagitKaliciOrijinalResimYol(k));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
        return k;
    }
    QImage resim(bool foto, const KagitEntity& k, bool isAnahtariGoster = false)
    {
        KagitFormBoyamaServis s(*ks);
        // Blocks until the coroutine is done; an empty result becomes a null image, so callers
        // check isNull first.
        const std::optional<QByteArray> b = QCoro::waitFor(s.getImage(foto, k, isAnahtariGoster));
        if (!b)
            return {};
        EXPECT_TRUE(b->startsWith("\x89PNG"));
        return QImage::fromData(*b);
    }
};

TEST_F(KagitResimBoyamaTest, PhotoWithoutFormComesBackUnchanged)
{
    // These bytes are no valid picture, so decoding and encoding them again could not give the
    // same result.
    const QByteArray foto = QByteArrayLiteral("jpeg bytes as read");
    for (int64_t formId : {int64_t(0), int64_t(987654)}) {
        SCOPED_TRACE(formId);
        const KagitEntity k = fotografli(formId, foto);
        EXPECT_EQ(QCoro::waitFor(ks->getKagitResim(true, k)), std::optional<QByteArray>(foto));
    }
    // No photo is written for this id, so the service has to return an empty optional.
    KagitEntity yok = *sayfa(QStringLiteral("12"));
    yok.a = 999;
    yok.c = sinav->a;
    EXPECT_FALSE(QCoro::waitFor(ks->getKagitResim(true, yok))) << "no photo";
}

TEST_F(KagitResimBoyamaTest, PhotoOfTheExamsFormIsPainted)
{
    const std::unique_ptr<KoordinatForm> kf = KagitFormBoyamaServis::_getKoordinatForm(ks->cevapServis->optikForm);
    const double b = KagitFormBoyamaServis::getFotografKaymasi(*kf);
    QImage beyaz(int((kf->form.w - 2 * b) * 20), int((kf->form.h - 2 * b) * 20), QImage::Format_RGB32);
    beyaz.fill(Qt::white);
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    ASSERT_TRUE(beyaz.save(&tampon, "PNG"));
    const KagitEntity k = fotografli(ks->cevapServis->optikForm.a, bayt);
    const QImage r = resim(true, k);
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(r.size(), beyaz.size());
    // The default page marks A five times for Türkçe and B twice for Matematik, in questions 2 and
    // 4, against keys that are all A, so both colours must occur.
    EXPECT_GT(boyamaRenkSayisi(r, KagitFormBoyamaServis::dogruRenk), 0) << "Türkçe all A, keyed A";
    EXPECT_GT(boyamaRenkSayisi(r, KagitFormBoyamaServis::yanlisRenk), 0) << "Matematik's B marks";
}

TEST_F(KagitResimBoyamaTest, DrawnFormAndTheKeySetting)
{
    // With no option marked there can be no correct ring, so the green counted below can only come
    // from key dots.
    const QString bos = QStringLiteral("-1,-1,-1,-1,-1");
    const KagitEntity k = *sayfa(QStringLiteral("12"), QStringLiteral("Mehmet"), bos, bos);
    struct Durum {
        bool ayar;
        bool goster;
        bool yesil;
    };
    // The setting and the call's flag are alternatives: either one alone brings the key colour,
    // and with both off it must be absent.
    for (const Durum& d : {Durum{true, false, true}, Durum{false, false, false}, Durum{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << d.ayar << d.goster);
        ks->ayar.isCevapAnahtariniIsaretle(d.ayar);
        const QImage r = resim(false, k, d.goster);
        ASSERT_FALSE(r.isNull());
        EXPECT_EQ(r.width(), int(KagitFormBoyamaServis::_getKoordinatForm(ks->cevapServis->optikForm)->form.w * 20));
        EXPECT_EQ(boyamaRenkSayisi(r, KagitFormBoyamaServis::dogruRenk) > 0, d.yesil);
    }
}
