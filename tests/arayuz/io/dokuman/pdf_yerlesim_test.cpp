/*
 * Lays out small documents with the PDF builders and checks the drawing commands of the resulting
 * pages, mostly without writing a PDF. Data goes in either as a DokumanData for PdfGenelOlusturucu
 * or as ready blocks for a small test builder; getDokuman() turns it into pages, each a list of
 * commands with a box, a kind and a style. The helpers make tables whose cell texts tell their row
 * and column, so a test can find a cell by its text and compare its box. Boxes are in points, with
 * y growing downwards.
 */
#include "arayuz/io/dokuman/pdf/pdf_genel_olusturucu.h"
#include "morvena/core/tema_sabitleri.h"

#include <QBuffer>
#include <QImage>
#include <QMultiMap>

#include <gtest/gtest.h>

namespace {
// Hands the layout whatever blocks a test has put in `bloklar`, which must be filled before
// getDokuman(). With it a test can try single blocks without a whole report around them.
class DenemeOlusturucu : public PdfOlusturucuBase {
public:
    using PdfOlusturucuBase::PdfOlusturucuBase;
    QList<PdfBlok> bloklar;
    QList<PdfBlok> icerik() override { return bloklar; }
};

// `satir` counts the header row too: 3 rows give S0, S1... and then the body rows r1 and r2. No
// two cells share a text, so a cell can be looked up by it.
TabloData yerlesimTablo(QString baslik, int sutun, int satir)
{
    TabloData t;
    t.basliklar = {{"ders", baslik}};
    for (int r = 0; r < satir; ++r) {
        QStringList s;
        for (int c = 0; c < sutun; ++c)
            s << (r == 0 ? QStringLiteral("S%1").arg(c) : QStringLiteral("r%1c%2").arg(r).arg(c));
        t.satirlar.append(s);
    }
    t.hizalamalar = QList<HizalamaType>(sutun, HizalamaType::orta);
    return t;
}

// Margin kind 1 is the default, and the tests that compute with 56.69 points at the page's edge
// rely on it. Font size kind 0 gives the sizes 12 and 10.
DokumanData yerlesimKayit(QList<TabloData> tablolar, bool rtl = false, int fontSizeType = 0, int marginType = 1)
{
    DokumanData d("Sayfa", fontSizeType, 0, std::nullopt, rtl, marginType, TemaSabitleri::koyuTema(),
                  {tablolar, QString("Sınav"), QString("Rapor")});
    return d;
}

// Copies the text commands in the order they stand on the page, so the result may outlive the
// page.
QList<PdfKomut> yazilar(const PdfSayfa& s)
{
    QList<PdfKomut> k;
    for (const auto& x : s.komutlar)
        if (x.tur == PdfKomut::Tur::yazi)
            k.append(x);
    return k;
}

// Finds the first command with exactly this text, or gives null. Text broken over lines stands in
// several commands and is not found whole. The pointer leads into the page's own list and holds
// only as long as that page.
const PdfKomut* bul(const PdfSayfa& s, const QString& yazi)
{
    for (const auto& x : s.komutlar)
        if (x.tur == PdfKomut::Tur::yazi && x.yazi == yazi)
            return &x;
    return nullptr;
}

// A plain red picture in real PNG bytes; the tests look only at its proportions, never at its
// content.
QByteArray png(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}
}

TEST(PdfOlusturucu, SayfaFormatiKenarTurune)
{
    struct Durum { int tur; double kenar; };
    // An unknown kind, here 5, gets the margin of kind 1. That margin is 20 mm: 20 / 25.4 * 72 =
    // 56.69 points. The paper is A4 whatever the kind.
    const Durum durumlar[] = {{0, 36.0}, {1, 56.69291338582677}, {2, 75.40157480314961}, {5, 56.69291338582677}};
    for (const auto& d : durumlar) {
        const auto f = PdfOlusturucuBase::getPdfPageFormat(d.tur);
        EXPECT_NEAR(f.kenar, d.kenar, 1e-9) << d.tur;
        EXPECT_NEAR(f.genislik, 595.275590551181, 1e-9);
        EXPECT_NEAR(f.yukseklik, 841.8897637795275, 1e-9);
    }
    DenemeOlusturucu o(0, 0, std::nullopt, false, 0, TemaSabitleri::koyuTema(), {std::nullopt, std::nullopt, false, QString("Sayfa")});
    o.bloklar = {PdfBlok::metin("ilk")};
    const auto d = o.getDokuman();
    ASSERT_EQ(d.sayfalar.size(), 1);
    // Without header texts the header takes no space.
    EXPECT_NEAR(bul(d.sayfalar[0], "ilk")->kutu.top(), 36.0, 1e-6);
    EXPECT_NEAR(bul(d.sayfalar[0], "ilk")->kutu.left(), 36.0, 1e-6);
}

TEST(PdfOlusturucu, UstBilgiYonuneGore)
{
    struct Durum { bool rtl; std::optional<QString> sol, sag; QString solda, sagda; };
    // The first two texts are given as left and right, and right to left swaps them: A, given as
    // left, then stands on the right. A missing text leaves its side empty and does not move the
    // other.
    const Durum durumlar[] = {
        {false, QString("A"), QString("B"), "A", "B"},
        {true, QString("A"), QString("B"), "B", "A"},
        {false, std::nullopt, QString("B"), "", "B"},
    };
    for (const auto& d : durumlar) {
        DenemeOlusturucu o(0, 0, std::nullopt, false, 1, TemaSabitleri::koyuTema(), {d.sol, d.sag, d.rtl, "Sayfa"});
        const auto dok = o.getDokuman();
        const auto k = yazilar(dok.sayfalar[0]);
        QString solda, sagda;
        // No blocks are set, so the texts found here are the header's; the alignment flag tells
        // which side each one stands on.
        for (const auto& x : k) {
            EXPECT_EQ(x.stil.renk, 0xFF303D5Cu);
            EXPECT_EQ(x.stil.boyut, 12);
            (x.hiza & Qt::AlignRight ? sagda : solda) = x.yazi;
        }
        EXPECT_EQ(solda, d.solda);
        EXPECT_EQ(sagda, d.sagda);
    }
}

TEST(PdfOlusturucu, YaziBoyutuVeHucreBosluguTurune)
{
    struct Durum { int tur; double buyuk, kucuk, yatay, dikey; };
    // The larger size goes to the title and the header row, the smaller to the body and the
    // footer's date; then come the cell padding sideways and up and down. An unknown kind, here 7,
    // has a set of its own: 12 for both sizes, padding 3 and 4.
    const Durum durumlar[] = {{0, 12, 10, 3, 3}, {1, 10, 8, 3, 2}, {2, 14, 12, 4, 4}, {3, 8, 7, 2, 1}, {4, 16, 14, 5, 5}, {7, 12, 12, 3, 4}};
    for (const auto& d : durumlar) {
        PdfGenelOlusturucu o(yerlesimKayit({yerlesimTablo("Mat", 2, 3)}, false, d.tur));
        // A fixed date gives the footer a text that can be looked up.
        o.footerTarih = "1.2.2025";
        const auto dok = o.getDokuman();
        const auto& s = dok.sayfalar[0];
        EXPECT_EQ(bul(s, "S0")->stil.boyut, d.buyuk) << d.tur;
        EXPECT_TRUE(bul(s, "S0")->stil.kalin);
        EXPECT_EQ(bul(s, "r1c0")->stil.boyut, d.kucuk) << d.tur;
        EXPECT_EQ(bul(s, "Mat")->stil.boyut, d.buyuk);
        EXPECT_EQ(bul(s, "1.2.2025")->stil.boyut, d.kucuk);
        const auto b = o.hucreBosluk();
        EXPECT_EQ(b.sol, d.yatay);
        EXPECT_EQ(b.ust, d.dikey);
    }
}

TEST(PdfOlusturucu, HerTabloYeniSayfadaBaslar)
{
    // A single table must not leave an empty page before it, and two must part even though both
    // would fit on one page.
    PdfGenelOlusturucu tek(yerlesimKayit({yerlesimTablo("Bir", 2, 3)}));
    EXPECT_EQ(tek.getDokuman().sayfalar.size(), 1);
    PdfGenelOlusturucu iki(yerlesimKayit({yerlesimTablo("Bir", 2, 3), yerlesimTablo("Iki", 2, 3)}));
    const auto d = iki.getDokuman();
    ASSERT_EQ(d.sayfalar.size(), 2);
    EXPECT_TRUE(bul(d.sayfalar[1], "Iki"));
    EXPECT_FALSE(bul(d.sayfalar[0], "Iki"));
}

TEST(PdfOlusturucu, BasliksizTablodaBaslikSatiriYok)
{
    TabloData t = yerlesimTablo(QString(), 2, 2);
    // A null title and an absent one are both tried; neither may leave a text in the title's
    // colour.
    t.basliklar = {{"ders", QString()}, {"sinif", std::nullopt}};
    PdfGenelOlusturucu o(yerlesimKayit({t}));
    for (const auto& k : yazilar(o.getDokuman().sayfalar[0]))
        EXPECT_NE(k.stil.renk, PdfOlusturucuBase::kTabloBaslikRenk) << k.yazi.toStdString();
}

// A long table flows over pages with its header row repeated; the footer counts the pages.
TEST(PdfOlusturucu, UzunTabloBaslikTekrariVeAltBilgi)
{
    for (bool rtl : {false, true}) {
        PdfGenelOlusturucu o(yerlesimKayit({yerlesimTablo("Uzun", 3, 300)}, rtl));
        o.footerTarih = "5.3.2025";
        const auto d = o.getDokuman();
        const int adet = int(d.sayfalar.size());
        ASSERT_GT(adet, 3);
        for (int i = 0; i < adet; ++i) {
            const auto& s = d.sayfalar[i];
            EXPECT_TRUE(bul(s, "S1")) << "page " << i + 1;
            const QString no = QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(adet);
            const PdfKomut* k = bul(s, no);
            ASSERT_TRUE(k) << no.toStdString();
            const PdfKomut* tarih = bul(s, "5.3.2025");
            ASSERT_TRUE(tarih);
            // The page number stands at the end of the line and the date at its start, so both
            // change sides when the direction turns.
            EXPECT_EQ(bool(k->hiza & Qt::AlignRight), !rtl);
            EXPECT_EQ(bool(tarih->hiza & Qt::AlignRight), rtl);
            // Nothing runs below the footer.
            for (const auto& x : s.komutlar)
                EXPECT_LE(x.kutu.bottom(), 841.8897637795275 - 56.69 + 0.01);
        }
        // Every body row is written exactly once.
        int satir = 0;
        // Each body row has one text ending in c1, such as r7c1. The header's S1 does not match,
        // so 300 rows with the header make 299; a row lost or repeated at a page break would
        // change the sum.
        for (const auto& s : d.sayfalar)
            for (const auto& k : yazilar(s))
                satir += k.yazi.endsWith("c1") ? 1 : 0;
        EXPECT_EQ(satir, 299);
    }
}

TEST(PdfOlusturucu, SagdanSolaSutunlarAynalanir)
{
    // With the columns mirrored, the first one, S0, stands rightmost and the last one, S2,
    // leftmost.
    PdfGenelOlusturucu o(yerlesimKayit({yerlesimTablo("T", 3, 2)}, true));
    const auto& s = o.getDokuman().sayfalar[0];
    EXPECT_LT(bul(s, "S2")->kutu.left(), bul(s, "S0")->kutu.left());
    EXPECT_TRUE(bul(s, "S2")->rtl);
    // The title stands at the start of the line, which is the right.
    EXPECT_TRUE(bul(s, "T")->hiza & Qt::AlignRight);
}

TEST(PdfOlusturucu, VurguIkinciSutundanSayar)
{
    TabloData t = yerlesimTablo("T", 3, 3);
    // The key counts body rows from 0 and the indices count columns from the second one, so {1,
    // {0}} means the cell r2c1.
    t.vurguIndisleri = {{1, {0}}};
    PdfGenelOlusturucu o(yerlesimKayit({t}));
    const auto& s = o.getDokuman().sayfalar[0];
    QList<QRectF> vurgu;
    for (const auto& k : s.komutlar)
        if (k.tur == PdfKomut::Tur::dolgu && k.renk == PdfOlusturucuBase::kVurguRenk)
            vurgu.append(k.kutu);
    ASSERT_EQ(vurgu.size(), 1);
    // The text's centre is tested, not its box, because the fill covers the cell and the text
    // stands inside it.
    EXPECT_TRUE(vurgu[0].contains(bul(s, "r2c1")->kutu.center()));
}

TEST(PdfOlusturucu, OzetSagKenardaDurur)
{
    TabloData t = yerlesimTablo("T", 4, 2);
    // The summary is a little table with its own column count and alignments, independent of the
    // four columns above it.
    t.ozetSatirlar = {{"Ortalama", "12"}};
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag};
    for (bool rtl : {false, true}) {
        PdfGenelOlusturucu o(yerlesimKayit({t}, rtl));
        const auto& s = o.getDokuman().sayfalar[0];
        // The right edge of the printable area: 595.28 - 56.69 = 538.58.
        const double sag = 595.275590551181 - 56.69291338582677;
        // Mirroring puts the label outermost on the right; left to right it is the value.
        // Whichever it is, its box ends 10 points inside the edge, at 528.58.
        const PdfKomut* en = bul(s, rtl ? "Ortalama" : "12");
        ASSERT_TRUE(en);
        EXPECT_NEAR(en->kutu.right(), sag - 10, 0.01);
        EXPECT_TRUE(bul(s, "Ortalama")->stil.kalin);
    }
}

TEST(PdfOlusturucu, GrafikResimleriSayfaBasinaBirer)
{
    DokumanData d = yerlesimKayit({});
    // Without tables the pages come from the pictures alone, so two pictures must give exactly two
    // pages.
    d.tablolar.reset();
    d.grafikResimleri = QList<QByteArray>{png(400, 100), png(100, 400)};
    PdfGenelOlusturucu o(d);
    const auto dok = o.getDokuman();
    ASSERT_EQ(dok.sayfalar.size(), 2);
    // The 4:1 picture is bound by the width: 481.89 points wide, it is only about 120 high. The
    // 1:4 one is bound by the height, which is 10 points less than the content's.
    const double genislik = o.yazilabilirGenislik();
    const double yukseklik = o.icerikYukseklik() - 10;
    auto resim = [](const PdfSayfa& s) {
        for (const auto& k : s.komutlar)
            if (k.tur == PdfKomut::Tur::resim)
                return k.kutu;
        // An empty box for a page without a picture makes the size checks fail.
        return QRectF();
    };
    EXPECT_NEAR(resim(dok.sayfalar[0]).width(), genislik, 0.01);
    EXPECT_NEAR(resim(dok.sayfalar[1]).height(), yukseklik, 0.01);
}

// A layout that fails yields an invalid document, never an empty one.
TEST(PdfOlusturucu, BozukResimDokumaniGecersizKilar)
{
    // The table is sound on purpose: a good part beside the broken picture must not come through
    // as half a document.
    DokumanData d = yerlesimKayit({yerlesimTablo("T", 2, 2)});
    d.grafikResimleri = QList<QByteArray>{QByteArray("resim degil")};
    PdfGenelOlusturucu o(d);
    const auto dok = o.getDokuman();
    EXPECT_FALSE(dok.isGecerli());
    EXPECT_TRUE(dok.sayfalar.isEmpty());
    EXPECT_FALSE(dok.kaydet().has_value());
}

TEST(PdfOlusturucu, YatayResimCeyrekDonderilir)
{
    // The two builders differ only in their second argument, the page's direction: 0 is upright, 1
    // is sideways.
    DenemeOlusturucu dikey(0, 0, std::nullopt, false, 1, TemaSabitleri::koyuTema(), {std::nullopt, std::nullopt, false, QString("Sayfa")});
    DenemeOlusturucu yatay(0, 1, std::nullopt, false, 1, TemaSabitleri::koyuTema(), {std::nullopt, std::nullopt, false, QString("Sayfa")});
    for (auto* o : {&dikey, &yatay}) {
        // The picture's block is made by the builder that will lay it out, since whether it is
        // turned depends on that builder's page.
        o->bloklar = {o->getResim(png(300, 100))};
        const auto d = o->getDokuman();
        ASSERT_EQ(d.sayfalar.size(), 1);
        // There are no header texts and only one block, so the picture is the page's first
        // command.
        const auto& k = d.sayfalar[0].komutlar[0];
        EXPECT_EQ(k.dondur, o == &yatay);
        // Turned, the wide image stands taller than wide.
        EXPECT_EQ(k.kutu.height() > k.kutu.width(), o == &yatay);
    }
}

TEST(PdfOlusturucu, SatirKutuVeSarmaBloklari)
{
    DenemeOlusturucu o(0, 0, std::nullopt, false, 1, TemaSabitleri::koyuTema(), {std::nullopt, std::nullopt, false, QString("Sayfa")});
    QList<std::pair<QString, PdfYaziStili>> ogeler;
    for (int i = 0; i < 60; ++i)
        ogeler.append({QStringLiteral("kazanım %1").arg(i), {}});
    // Shares of 1 and 2 give the first column a third of the width, so "sag" starts 481.89 / 3 =
    // 160.63 points to the right of "sol".
    o.bloklar = {PdfBlok::satir({{PdfBlok::metin("sol")}, {PdfBlok::metin("sag")}}, {1, 2}),
                 PdfBlok::kutu({PdfBlok::metin("kutu")}, PdfBosluk::yatayDikey(4, 4), 0xFF30335C),
                 PdfBlok::cizgi(1, 0xFF607D8B), PdfBlok::sarma(ogeler, 8, 8)};
    const auto d = o.getDokuman();
    ASSERT_EQ(d.sayfalar.size(), 1);
    const auto& s = d.sayfalar[0];
    EXPECT_NEAR(bul(s, "sag")->kutu.left() - bul(s, "sol")->kutu.left(), o.yazilabilirGenislik() / 3, 0.01);
    // The 60 items cannot stand on one line; the last one lying lower than the first shows that
    // they wrapped.
    EXPECT_GT(bul(s, "kazanım 59")->kutu.top(), bul(s, "kazanım 0")->kutu.top());
}

// Cells of their own: the slot after the text holds the image or stays empty, the header row
// repeats on every page, rows stay whole, and right to left keeps the column order.
TEST(PdfOlusturucu, HucreTablosuResimYeriVeBaslikTekrari)
{
    // 8 pixels square, half the slot's 16, so the width check below also shows that a small
    // picture is enlarged to fill its slot.
    const QByteArray ok = png(8, 8);
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl);
        DenemeOlusturucu o(0, 0, std::nullopt, false, 1, TemaSabitleri::koyuTema(),
                           PdfOlusturucuSecenekler{std::nullopt, std::nullopt, rtl, QStringLiteral("Sayfa")});
        PdfBlok::HucreTablo t;
        PdfBlok::HucreTablo::Satir baslik;
        baslik.arkaPlan = 0xFF4E38B0;
        baslik.hucreler << PdfBlok::HucreTablo::Hucre{"Ad"} << PdfBlok::HucreTablo::Hucre{"Not"};
        // The first row serves as the header without being marked as one.
        t.satirlar << baslik;
        for (int r = 0; r < 80; ++r) {
            PdfBlok::HucreTablo::Satir s;
            PdfBlok::HucreTablo::Hucre ad{QStringLiteral("ad%1").arg(r)};
            PdfBlok::HucreTablo::Hucre deger{QStringLiteral("d%1").arg(r)};
            // Every value reserves the slot, but only even rows fill it: 40 pictures for 80 rows.
            deger.resimYeri = 16;
            deger.minYukseklik = 24;
            deger.hiza = Qt::AlignCenter;
            if (r % 2 == 0)
                deger.resim = ok;
            s.hucreler << ad << deger;
            t.satirlar << s;
        }
        o.bloklar = {PdfBlok::hucreTablo(t)};
        const auto d = o.getDokuman();
        ASSERT_TRUE(d.isGecerli());
        // 80 rows of at least 24 points need 1920, while the page has about 728 between its
        // margins.
        ASSERT_GE(d.sayfalar.size(), 2);
        int satir = 0, resim = 0;
        for (const auto& s : d.sayfalar) {
            const PdfKomut* ad = bul(s, "Ad");
            ASSERT_TRUE(ad) << "the header on every page";
            ASSERT_TRUE(bul(s, "Not"));
            EXPECT_LT(ad->kutu.left(), bul(s, "Not")->kutu.left()) << "columns keep their order";
            for (const auto& k : s.komutlar) {
                // Only the value cells begin with a small d; the names begin with "ad" and the
                // header texts with capitals. So each row counts once, and a row split or repeated
                // would show.
                satir += k.tur == PdfKomut::Tur::yazi && k.yazi.startsWith("d") ? 1 : 0;
                if (k.tur != PdfKomut::Tur::resim)
                    continue;
                ++resim;
                EXPECT_NEAR(k.kutu.width(), 16, 0.01) << "fitted into the slot";
            }
        }
        EXPECT_EQ(satir, 80);
        EXPECT_EQ(resim, 40) << "an empty slot draws nothing";
        // Each value stands right against its slot and the row is at least 24 points high.
        const PdfKomut* d0 = bul(d.sayfalar[0], "d0");
        const PdfKomut* d1 = bul(d.sayfalar[0], "d1");
        ASSERT_TRUE(d0 && d1);
        // The two cells are built alike, so the distance between their texts is the height of the
        // first row.
        EXPECT_GE(d1->kutu.top() - d0->kutu.top(), 24 - 0.01);
        EXPECT_EQ(d0->rtl, rtl);
        EXPECT_TRUE(d.kaydet());
    }
}

namespace {
// A course-results-like table: the row number, a name of six words, then columns of counts.
TabloData yerlesimGenisTablo(int sayiSutunu, int satir)
{
    // Has no title, and `satir` counts the header row. The long name is the one text that can
    // wrap; the other columns hold single short words or numbers, which must stay whole.
    TabloData t;
    QStringList baslik{"No", "Ad"};
    for (int c = 0; c < sayiSutunu; ++c)
        baslik << QString(QChar(u'A' + c));
    t.satirlar.append(baslik);
    for (int r = 1; r < satir; ++r) {
        QStringList s{QString::number(r), QStringLiteral("Ali Veli Ayşe Fatma Deniz Ece%1").arg(r)};
        // With more than seven counts a number comes up again in the next row: 107 + 7 for r = 1
        // and 114 + 0 for r = 2 are both 114.
        for (int c = 0; c < sayiSutunu; ++c)
            s << QString::number(100 + 7 * r + c);
        t.satirlar.append(s);
    }
    t.hizalamalar = QList<HizalamaType>(sayiSutunu + 2, HizalamaType::orta);
    return t;
}

// Keeps every command of a text that occurs more than once; value() then gives the one inserted
// last.
QMultiMap<QString, PdfKomut> yerlesimYazilari(const PdfSayfa& s)
{
    QMultiMap<QString, PdfKomut> m;
    for (const auto& k : yazilar(s))
        m.insert(k.yazi, k);
    return m;
}
}

// A table wider than its page never breaks a number or a short word: it turns the page where
// the builder allows, else its text shrinks down to the least size, and only then the words of
// its text columns move onto further lines.
TEST(PdfOlusturucu, GenisTabloSayiyiBolmez)
{
    struct Durum {
        const char* ad;
        int sayiSutunu;
        bool yatayOlabilir;
        bool yatay;
        // Body sizes allowed: the normal 10, smaller, or the least 6.
        double enFazla, enAz;
        bool adSarar;
    };
    // The cases follow the order in which the layout gives way: nothing, a turned page, smaller
    // text, and at size 6 wrapped names. 16 counts appear twice, to show that only the builder's
    // freedom to turn the page makes the difference.
    const Durum durumlar[] = {
        {"narrow stays as it is", 6, true, false, 10, 10, false},
        {"the framework's PDF turns", 16, true, true, 10, 10, false},
        {"a fixed page shrinks the text", 16, false, false, 9.5, 6, false},
        {"at the least size the name wraps", 24, false, false, 6, 6, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TabloData tablo = yerlesimGenisTablo(d.sayiSutunu, 12);
        PdfDokuman dok;
        double genislik = 0;
        // PdfGenelOlusturucu may turn the page by itself. The test builder, given the same table
        // as blocks, keeps its page upright.
        if (d.yatayOlabilir) {
            PdfGenelOlusturucu o(yerlesimKayit({tablo}));
            dok = o.getDokuman();
            // Asked for after getDokuman(), because the layout may have turned the page and the
            // width has to be that of the page as laid out.
            genislik = o.yazilabilirGenislik();
        } else {
            DenemeOlusturucu o(0, 0, std::nullopt, false, 1, TemaSabitleri::koyuTema(),
                               {std::nullopt, std::nullopt, false, QString("Sayfa")});
            o.bloklar = o.getTabloFromTabloData(tablo);
            dok = o.getDokuman();
            genislik = o.yazilabilirGenislik();
        }
        ASSERT_TRUE(dok.isGecerli());
        EXPECT_EQ(dok.isYatay, d.yatay);
        const QList<PdfKomut> komutlar = yazilar(dok.sayfalar[0]);
        const QMultiMap<QString, PdfKomut> m = yerlesimYazilari(dok.sayfalar[0]);
        // Starts after the header row; the 11 body rows are all looked for on the first page.
        for (int r = 1; r < tablo.satirlar.size(); ++r)
            for (int c = 0; c < tablo.satirlar[r].size(); ++c) {
                const QString& hucre = tablo.satirlar[r][c];
                if (c == 1) {
                    if (!d.adSarar) {
                        EXPECT_TRUE(m.contains(hucre)) << hucre.toStdString();
                        continue;
                    }
                    // Its words on further lines of the same cell, none of them broken.
                    EXPECT_FALSE(m.contains(hucre));
                    const QString son = QStringLiteral("Ece%1").arg(r);
                    const PdfKomut* alt = nullptr;
                    // Looks for the cell's last line: it ends with the row's own last word, is a
                    // tail of the cell's text, and starts at a word. In "Deniz Ece3" the character
                    // before "Ece3", at 10 - 4 - 1 = 5, is the space.
                    for (const PdfKomut& k : komutlar)
                        if (k.yazi.endsWith(son) && hucre.endsWith(k.yazi) && (k.yazi.size() == son.size() || k.yazi[k.yazi.size() - son.size() - 1] == ' '))
                            alt = &k;
                    ASSERT_TRUE(alt) << hucre.toStdString();
                    bool ustte = false;
                    // A line beginning with "Ali" must stand higher in the same column; up to 30
                    // points sideways still counts as the same column.
                    for (const PdfKomut& k : komutlar)
                        ustte = ustte || (k.yazi.startsWith("Ali") && k.kutu.top() < alt->kutu.top() &&
                                          std::abs(k.kutu.left() - alt->kutu.left()) < 30);
                    EXPECT_TRUE(ustte) << "the name's first line above its last";
                    continue;
                }
                ASSERT_TRUE(m.contains(hucre)) << "a number on one line: " << hucre.toStdString();
                const PdfKomut k = m.value(hucre);
                EXPECT_GE(k.stil.boyut, d.enAz);
                EXPECT_LE(k.stil.boyut, d.enFazla);
                // 56.7 is the left margin, rounded up; the printable width added to it gives the
                // right edge.
                EXPECT_LE(k.kutu.right(), 56.7 + genislik + 0.01) << "within the page";
            }
        // Header and body shrink alike.
        const PdfKomut no = m.value("No"), bir = m.value("1");
        // Normal sizes are 12 and 10, and shrinking must keep that ratio: with the body at 6 the
        // header stands at 7.2.
        EXPECT_NEAR(no.stil.boyut / bir.stil.boyut, 12.0 / 10.0, 1e-9);
        EXPECT_TRUE(no.stil.kalin);
    }
}

// Columns with fixed shares take them, whatever their content.
TEST(PdfOlusturucu, SutunOranlari)
{
    DenemeOlusturucu o(0, 0, std::nullopt, false, 1, TemaSabitleri::koyuTema(),
                       {std::nullopt, std::nullopt, false, QString("Sayfa")});
    PdfBlok::Tablo t;
    t.satirlar = {{"Soru", "Kazanım"}, {"1", "Sözcükte anlam"}};
    // Shares of 1 and 8 split the 481.89 points into 53.54 and 428.35, although "Soru" and
    // "Kazanım" are not nearly that far apart in length.
    t.sutunOranlari = {1, 8};
    o.bloklar = {PdfBlok::tablo(t)};
    const auto d = o.getDokuman();
    QList<double> genislikler;
    for (const auto& k : d.sayfalar[0].komutlar)
        if (k.tur == PdfKomut::Tur::cerceve)
            genislikler << k.kutu.width();
    // One frame for each cell, row by row: 2 * satir is a row's first column and 2 * satir + 1 its
    // second. In each row the two must also fill the whole printable width.
    ASSERT_EQ(genislikler.size(), 4);
    for (int satir = 0; satir < 2; ++satir) {
        EXPECT_NEAR(genislikler[2 * satir + 1] / genislikler[2 * satir], 8.0, 1e-6);
        EXPECT_NEAR(genislikler[2 * satir] + genislikler[2 * satir + 1], o.yazilabilirGenislik(), 1e-6);
    }
}
