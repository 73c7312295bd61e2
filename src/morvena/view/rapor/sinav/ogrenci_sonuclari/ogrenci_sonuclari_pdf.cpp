/*
 * Turns the grouped student results into printable PDF blocks, one card per student in the order
 * of the groups. The constructor keeps the display switches and drops an unreadable paper image.
 * icerikParcalari then fixes one spacing for the whole document, has _kart build a card at a time
 * and hands it to a callback; icerik is the same run collected into one list. Inside a card, a
 * score header and a course table come first, then the chart, answer grid and outcome lists as
 * their switches allow. The static helpers decide layout from plain numbers, while the private
 * ones only produce blocks and depend on the font family that icerikParcalari stores before the
 * first card.
 */
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_pdf.h"

#include "arayuz/core/yon_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/pdf/pdf_font.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_tablo.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace sinav::ogrenci_sonuclari {

OgrenciSonuclariPdf::OgrenciSonuclariPdf(int harfSayisi, DokumanTema tema, int dokumanYonType,
                                         std::optional<QByteArray> fontData, int fontSizeType, QString headerSag,
                                         QString headerSol, bool isCevaplarGoster, bool isGrafikGoster,
                                         bool isKazanimAnalizGoster, bool isKazanimGoster, int marginType, int ondalik,
                                         const OptikFormEntity& optikForm, const std::vector<SinifData>& siniflar,
                                         std::optional<QByteArray> optikFormResmi)
    : PdfOlusturucuBase(fontSizeType, dokumanYonType, std::move(fontData), false, marginType, tema,
                        Secenekler{headerSol, headerSag, std::nullopt, std::nullopt}),
      _harf(harfSayisi), _cevaplar(isCevaplarGoster), _grafikVar(isGrafikGoster),
      _kazanimAnaliz(isKazanimAnalizGoster), _kazanim(isKazanimGoster), _ondalik(ondalik), _form(optikForm),
      _siniflar(siniflar), _resim(std::move(optikFormResmi))
{
    // A paper image that cannot be read leaves the cards without their image page, not without a file.
    if (_resim) {
        // The reader works on the stored bytes themselves, and asking for the size checks that an
        // image header can be read without decoding the whole picture.
        QBuffer b(&*_resim);
        b.open(QIODevice::ReadOnly);
        QImageReader okuyucu(&b);
        if (!okuyucu.canRead() || !okuyucu.size().isValid())
            _resim.reset();
    }
}

// Returns the gap between sections first and the chart height second. The first student of the
// first group decides for the whole document, so all cards share one spacing: five tests give 40
// and 160, six give 20 and 120. An empty first group falls back to the roomy pair unless tur is 3.
std::pair<double, double> OgrenciSonuclariPdf::aralikVeGrafik(const std::vector<SinifData>& siniflar, int64_t tur)
{
    const bool sik = tur == 3 || (!siniflar.empty() && !siniflar.front().ogrenciler.empty() &&
                                  siniflar.front().ogrenciler.front().testler.size() > 5);
    return sik ? std::pair{20.0, 120.0} : std::pair{40.0, 160.0};
}

// Picks the column grid of the answer section. Only the form value 2 together with exam value 1 or
// 2 gets a special grid; any other pair, exam value 0 included, lands on the six-column one. The
// paired rows of testSatirlari rely on that, as they need six columns.
OgrenciSonuclariPdf::CevapDuzen OgrenciSonuclariPdf::cevapDuzen(int64_t sinavTuru, int64_t formTuru)
{
    if (formTuru == 2 && sinavTuru == 1)
        return CevapDuzen::yirmi;
    if (formTuru == 2 && sinavTuru == 2)
        return CevapDuzen::kirkDort;
    return CevapDuzen::kirkAlti;
}

// Decides which tests share a row, returning indexes into the given counts. Only exam value 0
// pairs tests, and only those of at most 15 questions that are not the last. Counts of 10, 20, 12
// and 8 give test 1 alone, then 0 with 2, then 3 alone, so rows can leave the original order.
std::vector<OgrenciSonuclariPdf::TestSatiri> OgrenciSonuclariPdf::testSatirlari(
    const std::vector<size_t>& anahtarSayilari, int64_t sinavTuru)
{
    std::vector<TestSatiri> l;
    // Index of a short test still waiting for a partner; it outlives long tests in between, which
    // are written out at once.
    std::optional<size_t> bekleyen;
    for (size_t i = 0; i < anahtarSayilari.size(); ++i) {
        const bool son = i + 1 == anahtarSayilari.size();
        // The last test is kept out of pairing even when short, so the loop's final round reaches
        // the code below, where a waiting test is released.
        if (sinavTuru == 0 && anahtarSayilari[i] <= 15 && !son) {
            if (!bekleyen) {
                bekleyen = i;
            } else {
                l.push_back({*bekleyen, i});
                bekleyen.reset();
            }
            continue;
        }
        l.push_back({i, std::nullopt});
        // A short test that found no partner gets its own row after the last test: counts of 10
        // and 20 give test 1, then test 0. Without this it would vanish from the card.
        if (son && bekleyen)
            l.push_back({*bekleyen, std::nullopt});
    }
    return l;
}

QString OgrenciSonuclariPdf::_sayi(double v) const { return SayiExtension::toStringDilFix(v, _ondalik); }

QString OgrenciSonuclariPdf::_sira(const QString& sira) { return StringExtension::toStringDil(std::optional<QString>(sira)); }

// A letter count of -1 means the text is printed in full.
QString OgrenciSonuclariPdf::_kisalt(const QString& s) const
{
    return _harf == -1 ? s : StringExtension::kisalt(s, _harf);
}

// Page breaks travel inside the parts, so joining them in order gives the complete document.
QList<PdfBlok> OgrenciSonuclariPdf::icerik()
{
    QList<PdfBlok> l;
    icerikParcalari([&l](const QList<PdfBlok>& kart) { l << kart; });
    return l;
}

// Calls ver once per student, in group order, with a self-contained list of blocks; with no
// students it is not called at all. A caller can therefore process cards one by one instead of
// holding the whole document.
void OgrenciSonuclariPdf::icerikParcalari(const std::function<void(const QList<PdfBlok>&)>& ver)
{
    // Must be set before the first _kart call, because _grafik draws its text with this family
    // itself instead of going through text blocks.
    _aile = fontAilesi();
    const auto [aralik, grafik] = aralikVeGrafik(_siniflar, _form.g);
    bool ilk = true;
    for (const SinifData& s : _siniflar)
        for (const OgrenciData& o : s.ogrenciler) {
            QList<PdfBlok> l;
            // The break leads a card rather than ending it, so the document neither starts nor
            // finishes with an empty page.
            if (!ilk)
                l << PdfBlok::sayfaSonu();
            ilk = false;
            // The card's blocks one by one, so that a long card flows on to the next page.
            l << _kart(o, aralik, grafik);
            // The same image page follows each student's card; the optional is empty when no image
            // was given or the constructor could not read it.
            if (_resim) {
                l << PdfBlok::sayfaSonu();
                l << getResim(*_resim);
            }
            ver(l);
        }
}

// Sets each caption above its value in one column. The captions fix the number of columns: a
// missing value prints as blank, and surplus values are ignored.
PdfBlok OgrenciSonuclariPdf::_bilgiSatiri(const QStringList& basliklar, const QStringList& degerler,
                                          QList<double> oranlar) const
{
    QList<QList<PdfBlok>> sutunlar;
    for (int i = 0; i < basliklar.size(); ++i)
        sutunlar << QList<PdfBlok>{PdfBlok::metin(basliklar[i], PdfYaziStili{11, false, false, kBaslikRenk}),
                                   PdfBlok::metin(i < degerler.size() ? degerler[i] : QString(), PdfYaziStili{14})};
    return PdfBlok::satir(sutunlar, std::move(oranlar));
}

// Builds one student's card from top to bottom. The number of trial scores, together with tur,
// selects one of three header forms; the sections after it follow the switches and bring their own
// gaps.
QList<PdfBlok> OgrenciSonuclariPdf::_kart(const OgrenciData& o, double aralik, double grafik) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const int64_t tur = _form.g;
    QList<PdfBlok> l;
    // The card's 4-pt inner margin: a gap on top and each block inset at both sides.
    auto ekle = [&l](const PdfBlok& b) { l << PdfBlok::kutu({b}, PdfBosluk{4, 0, 4, 0}); };
    l << PdfBlok::bosluk(4);
    const QString ad = o.adSoyad.value_or(QString());
    const QString sinif = o.sinif.value_or(QString());
    const QString numara = o.numara.value_or(QString());
    const size_t puanSayisi = o.denemePuanlari.size();
    // With tur 1 this form is used however many scores there are, and only the first is shown.
    // With no scores the total stands in, and the checks on puanSayisi below keep index 0 from
    // being read on an empty list.
    if (puanSayisi == 0 || tur == 1) {
        ekle(_bilgiSatiri({g.adSoyad(), dil.sinif(), g.numara()}, {ad, sinif, numara}));
        l << PdfBlok::bosluk(6);
        ekle(_bilgiSatiri({g.net(), puanSayisi == 0 ? g.puan() : o.denemePuanlari[0].ad, g.siralama()},
                          {_sayi(o.toplamNet), _sayi(puanSayisi == 0 ? o.toplamPuan : o.denemePuanlari[0].puan),
                           _sira(o.siralama)}));
    } else if (puanSayisi == 1) {
        ekle(_bilgiSatiri({g.adSoyad(), dil.sinif(), g.numara(), g.siralama()}, {ad, sinif, numara, _sira(o.siralama)}));
        l << PdfBlok::bosluk(6);
        const bool diploma = tur == 2 || tur == 4;
        QStringList b{g.net(), o.denemePuanlari[0].ad}, d{_sayi(o.toplamNet), _sayi(o.denemePuanlari[0].puan)};
        // Only the first placement score fits this form; the form for several scores lists them
        // all.
        if (!o.yerlestirmePuanlari.empty()) {
            b << o.yerlestirmePuanlari[0].ad;
            d << _sayi(o.yerlestirmePuanlari[0].puan);
        }
        // The last column is added even when blank, so the row has four columns with a placement
        // score, like the row above, and three without, whatever tur is.
        b << (diploma ? QStringLiteral("Diploma Puanı") : QString());
        d << (diploma ? _sayi(o.diplomaPuani) : QString());
        ekle(_bilgiSatiri(b, d));
    } else {
        // The name column twice as wide as each other one.
        ekle(_bilgiSatiri({g.adSoyad(), dil.sinif(), g.numara(), g.net(), g.siralama()},
                          {ad, sinif, numara, _sayi(o.toplamNet), _sira(o.siralama)}, {2, 1, 1, 1, 1}));
        l << PdfBlok::bosluk(6);
        QStringList b, d;
        // The comma joins both appends into one loop body, which keeps captions and values in
        // step.
        for (const DenemePuanData& p : o.denemePuanlari)
            b << p.ad, d << _sayi(p.puan);
        for (const DenemePuanData& p : o.yerlestirmePuanlari)
            b << p.ad, d << _sayi(p.puan);
        ekle(_bilgiSatiri(b, d));
    }
    l << PdfBlok::bosluk(6);
    if (tur == 3) {
        ekle(PdfBlok::cizgi(1, kBaslikRenk));
        const PdfYaziStili stil{11, false, false, kBaslikRenk};
        const QStringList b{"TYT", "Türkçe", "Sosyal", "Matematik ", "Fen", "Diploma Puanı"};
        // The empty first value sits under the TYT caption, which only labels the line; both lists
        // must keep the same length, as the loop reads them by one index.
        const QStringList d{QString(), _sayi(o.tytTurkceNet), _sayi(o.tytSosyalNet), _sayi(o.tytMatematikNet),
                            _sayi(o.tytFenNet), _sayi(o.diplomaPuani)};
        QList<QList<PdfBlok>> sutunlar;
        for (int i = 0; i < b.size(); ++i)
            sutunlar << QList<PdfBlok>{PdfBlok::metin(b[i], stil), PdfBlok::metin(d[i], stil)};
        ekle(PdfBlok::satir(sutunlar));
        l << PdfBlok::bosluk(15);
    }
    QList<QStringList> tablo = dersTablosu(o);
    // The table is plain text cells in reading order, so right to left each row is reversed to
    // bring the label column to the right edge.
    if (isRtl)
        for (QStringList& s : tablo)
            std::reverse(s.begin(), s.end());
    QMap<int, Qt::Alignment> hiza;
    // Reading the first row is fine even without courses, since dersTablosu always returns six
    // rows that start with a label. All columns align alike, so the reversal above needs no
    // matching change here.
    for (int i = 0; i < tablo.front().size(); ++i)
        hiza[i] = Qt::AlignLeft | Qt::AlignBottom;
    ekle(getTablo(tablo, hiza));
    l << PdfBlok::bosluk(aralik);
    if (_grafikVar) {
        ekle(_grafik(o, grafik));
        l << PdfBlok::bosluk(aralik);
    }
    if (_cevaplar)
        for (const PdfBlok& b : _cevaplarBolumu(o))
            ekle(b);
    // Appended without ekle: the heading carries its own side inset, and the lines must remain
    // free to break across pages.
    if (_kazanim)
        l << _kazanimBlogu(o.kazanimlar, dil.kazanimlar(), aralik);
    if (_kazanimAnaliz)
        l << _kazanimBlogu(o.kazanimAnalizleri, dil.kazanimAnaliz(), aralik);
    return l;
}

// Lays the courses out sideways: a row per measure, a column per course. Two courses give six rows
// of three cells, the first being the label. Each course must add a cell to all six rows, or the
// columns shift.
QList<QStringList> OgrenciSonuclariPdf::dersTablosu(const OgrenciData& o) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    QList<QStringList> t{{dil.dersler()}, {dil.dogru()}, {dil.yanlis()}, {dil.bos()}, {g.net()}, {g.siralama()}};
    for (const DersData& d : o.dersler) {
        t[0] << SinavRaporTablo::dersAdi(d.ad.value_or(QString()), _harf);
        t[1] << QString::number(d.dogru);
        t[2] << QString::number(d.yanlis);
        t[3] << QString::number(d.bos);
        t[4] << _sayi(d.net);
        t[5] << _sira(d.siralama.value_or(QString()));
    }
    return t;
}

// Supplies two series of percentages that run parallel to the categories. Several courses give one
// category each, holding both bars.
OgrenciSonuclariPdf::GrafikVeri OgrenciSonuclariPdf::grafikVeri(const OgrenciData& o) const
{
    const Dil& dil = Dil::inst();
    GrafikVeri v;
    // A single course is spread over two categories instead, one per result. With 75 percent right
    // and 20 wrong the series are 75, 0 and 0, 20, and _grafik draws nothing for the zeros.
    if (o.dersler.size() == 1) {
        const DersData& d = o.dersler.front();
        v.kategoriler = {dil.dogru(), dil.yanlis()};
        v.dogru = {d.dogruYuzde(), 0};
        v.yanlis = {0, d.yanlisYuzde()};
        return v;
    }
    for (const DersData& d : o.dersler) {
        v.kategoriler << SinavRaporTablo::dersAdi(d.ad.value_or(dil.ders()), _harf);
        v.dogru << d.dogruYuzde();
        v.yanlis << d.yanlisYuzde();
    }
    return v;
}

// Joins the lines of all courses into one flowing text, with a bold course name before its lines.
// An empty list still prints the heading.
QList<PdfBlok> OgrenciSonuclariPdf::_kazanimBlogu(const std::vector<std::pair<QString, QStringList>>& m,
                                                 const QString& baslik, double aralik) const
{
    QList<std::pair<QString, PdfYaziStili>> ogeler;
    bool ilk = true;
    for (const auto& [ders, satirlar] : m) {
        // Blank text sets a course apart from the one before it in the flow; the first gets none.
        if (!ilk)
            ogeler << std::pair{QStringLiteral("    "), PdfYaziStili{10}};
        ilk = false;
        if (!ders.isEmpty())
            ogeler << std::pair{ders, PdfYaziStili{10, true, false, kKazanimDersRenk}};
        for (const QString& s : satirlar)
            ogeler << std::pair{s, PdfYaziStili{10}};
    }
    // The flowing lines stay outside a box: a long block goes on over the page.
    return {PdfBlok::bosluk(aralik),
            PdfBlok::kutu({PdfBlok::metin(baslik, PdfYaziStili{12, true, false, kKazanimBaslikRenk})},
                          PdfBosluk{4, 0, 4, 0}),
            PdfBlok::bosluk(4), PdfBlok::sarma(ogeler, 8, 8)};
}

// Makes one grid column of up to ten narrow cells, starting at index bas. Fifteen cells read from
// 10 give five cells and a filler, and read from 20 give an empty list, which the caller places as
// a blank column.
QList<PdfBlok> OgrenciSonuclariPdf::_onlukSutun(const QList<std::pair<QString, PdfYaziStili>>& hucreler,
                                               qsizetype bas, double genislik) const
{
    if (bas >= hucreler.size())
        return {};
    const qsizetype adet = std::min<qsizetype>(10, hucreler.size() - bas);
    QList<QList<PdfBlok>> sutunlar;
    QList<double> oranlar;
    for (qsizetype i = bas; i < bas + adet; ++i) {
        sutunlar << QList<PdfBlok>{PdfBlok::metin(hucreler[i].first, hucreler[i].second, Qt::AlignHCenter)};
        oranlar << kHucreGenislik;
    }
    // Cell widths are passed as proportions, so a short block needs a filler for the unused width;
    // without it five cells would stretch to fill the column and no longer stand under their
    // question numbers.
    const double kalan = genislik - kHucreGenislik * double(adet);
    if (kalan > 0) {
        sutunlar << QList<PdfBlok>{};
        oranlar << kalan;
    }
    return {PdfBlok::satir(sutunlar, oranlar)};
}

// Writes a heading row, then a key row and an answer row for each entry of testSatirlari. All rows
// must have the same number of columns as the heading, label column included, or the letters drift
// from their numbers.
QList<PdfBlok> OgrenciSonuclariPdf::_cevaplarBolumu(const OgrenciData& o) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const CevapDuzen duzen = cevapDuzen(_form.g, _form.f);
    const int sutunSayisi = duzen == CevapDuzen::yirmi ? 3 : duzen == CevapDuzen::kirkDort ? 5 : 6;
    // The 8 points are the two 4-point side insets that _kart puts around these blocks.
    const double genislik = (yazilabilirGenislik() - 8) / sutunSayisi;
    const PdfYaziStili aralikStil{9, true, false, kBaslikRenk};
    const PdfYaziStili etiketStil{9, true};
    QList<PdfBlok> l;

    // Starts with a blank cell above the label column.
    QList<QList<PdfBlok>> aralik{QList<PdfBlok>{}};
    // Numbers the cells by last digit, so 10 prints as 0. The same digits serve questions 21 to 40
    // of a long test and 1 to 20 of a second test in the row; the blank fourth column is where
    // that second test's label goes.
    if (duzen == CevapDuzen::kirkAlti) {
        QList<std::pair<QString, PdfYaziStili>> rakamlar;
        for (int i = 1; i <= 10; ++i)
            rakamlar << std::pair{QString::number(i % 10), aralikStil};
        const QList<PdfBlok> blok = _onlukSutun(rakamlar, 0, genislik);
        aralik << blok << blok << QList<PdfBlok>{} << blok << blok;
    } else {
        // The narrower grids carry ranges instead, such as 1-10 and 11-20 for three columns.
        for (int i = 0; i < sutunSayisi - 1; ++i)
            aralik << QList<PdfBlok>{
                PdfBlok::metin(QStringLiteral("%1-%2").arg(i * 10 + 1).arg(i * 10 + 10), aralikStil)};
    }
    l << PdfBlok::satir(aralik) << PdfBlok::bosluk(5);

    struct Hucreler {
        QString anahtarEtiket, yanitEtiket;
        QList<std::pair<QString, PdfYaziStili>> anahtar, yanit;
    };
    // Prepares both rows of one test with equal cell counts, so a position in one is the same
    // question in the other.
    auto hucreler = [&](const TestData& t) {
        Hucreler h;
        const QString ad = SinavRaporTablo::dersAdi(t.ad, _harf);
        h.anahtarEtiket = ad + " " + _kisalt(dil.cevaplar());
        h.yanitEtiket = ad + " " + _kisalt(g.ogrenci());
        // One cell per question: each answer under its own question's key; a question without a
        // key, or an answer not evaluated, shows the letters without a key colour.
        for (size_t i = 0; i < t.soruSayisi(); ++i) {
            const YanitData* a = t.anahtar(i);
            h.anahtar << std::pair{a ? a->metin : QString(), PdfYaziStili{9}};
            // An answer list that ends early reads as blank for the remaining questions, which
            // keeps the cell count whole.
            const QString m = i < t.yanitlar.size() ? t.yanitlar[i].metin : QString();
            if (m.trimmed().isEmpty())
                h.yanit << std::pair{QString(), PdfYaziStili{9}};
            else if (!a || !a->isDogru)
                h.yanit << std::pair{m, PdfYaziStili{9}};
            else if (*a->isDogru)
                h.yanit << std::pair{m, PdfYaziStili{9, false, false, kDogruRenk}};
            else
                h.yanit << std::pair{m.toLower(), PdfYaziStili{9, false, false, kYanlisRenk}};
        }
        return h;
    };
    // At the start edge of its cell in the document's direction, as table cells are: right to left
    // a label placed at the left would touch the answers beside it.
    auto etiket = [&](const QString& s) { return QList<PdfBlok>{PdfBlok::metin(s, etiketStil, basHiza())}; };

    // Counts are gathered in the order of o.testler, so the indexes that come back address that
    // list directly.
    std::vector<size_t> sayilar;
    for (const TestData& t : o.testler)
        sayilar.push_back(t.soruSayisi());
    for (const TestSatiri& ts : testSatirlari(sayilar, _form.g)) {
        const Hucreler a = hucreler(o.testler[ts.sol]);
        QList<QList<PdfBlok>> anahtar{etiket(a.anahtarEtiket)}, yanit{etiket(a.yanitEtiket)};
        // Pairs arise only for exam value 0, where the grid has six columns: label, two tens,
        // label, two tens. With at most 15 questions a test, two tens hold them all.
        if (ts.sag) {
            const Hucreler b = hucreler(o.testler[*ts.sag]);
            anahtar << _onlukSutun(a.anahtar, 0, genislik) << _onlukSutun(a.anahtar, 10, genislik)
                    << etiket(b.anahtarEtiket) << _onlukSutun(b.anahtar, 0, genislik)
                    << _onlukSutun(b.anahtar, 10, genislik);
            yanit << _onlukSutun(a.yanit, 0, genislik) << _onlukSutun(a.yanit, 10, genislik)
                  << etiket(b.yanitEtiket) << _onlukSutun(b.yanit, 0, genislik)
                  << _onlukSutun(b.yanit, 10, genislik);
        } else {
            // Starting positions of the question columns; -1 is the empty column.
            const QList<int> bolumler = duzen == CevapDuzen::yirmi      ? QList<int>{0, 10}
                                        : duzen == CevapDuzen::kirkDort ? QList<int>{0, 10, 20, 30}
                                                                        : QList<int>{0, 10, -1, 20, 30};
            // Key and answers walk the same starts, so both rows get the same columns; a start
            // past the end of the test yields a blank one.
            for (int bas : bolumler) {
                anahtar << (bas < 0 ? QList<PdfBlok>{} : _onlukSutun(a.anahtar, bas, genislik));
                yanit << (bas < 0 ? QList<PdfBlok>{} : _onlukSutun(a.yanit, bas, genislik));
            }
        }
        l << PdfBlok::satir(anahtar) << PdfBlok::satir(yanit) << PdfBlok::bosluk(8);
    }
    return l;
}

// Records the bar chart as a QPicture in its own coordinates and returns it as a block of the same
// size. Positions are worked out left to right, and mx and kutu alone handle mirroring, so new
// drawing must pass through them.
PdfBlok OgrenciSonuclariPdf::_grafik(const OgrenciData& o, double yukseklik) const
{
    const Dil& dil = Dil::inst();
    const GrafikVeri v = grafikVeri(o);
    // Whole points: the drawing is mapped onto its box without stretching.
    const double genislik = std::floor(yazilabilirGenislik() - 8);
    const double etiket = 34;   // the value labels
    const double ust = 22;      // the legend above the plot
    const double alt = 16;      // the category captions
    const double kenar = 30;    // either end of the horizontal axis
    // The vertical axis grows downwards: 0 percent lies at plotAlt and 100 at plotUst. A height of
    // 160 gives a plot from 22 to 144, so 122 high, with the 40 percent line at 95.2.
    const double plotUst = ust, plotAlt = yukseklik - alt;
    const double plotH = plotAlt - plotUst;
    const double x0 = etiket + kenar, x1 = genislik - kenar;
    // Right to left the whole chart is mirrored.
    auto mx = [&](double x) { return isRtl ? genislik - x : x; };
    // A mirrored box also subtracts its own width, because QRectF wants the left edge: in a width
    // of 500, a box 20 wide at 10 moves to 470.
    auto kutu = [&](double x, double y, double w, double h) { return QRectF(isRtl ? genislik - x - w : x, y, w, h); };
    QPicture resim;
    {
        // The painter lives in this inner block so that recording ends before the picture's bounds
        // are set and the picture is used.
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f;
        f.setFamilies(PdfFont::aileler(_aile));
        // A pixel size ties the letters to the drawing's own units, the same ones the boxes are
        // measured in, and not to a device resolution.
        f.setPixelSize(8);
        p.setFont(f);
        const QPen izgara(QColor(0xFFBDBDBD), 0.5);
        for (int deger = 0; deger <= 100; deger += 20) {
            const double y = plotUst + plotH * (1.0 - deger / 100.0);
            p.setPen(izgara);
            p.drawLine(QPointF(mx(etiket), y), QPointF(mx(genislik), y));
            p.setPen(Qt::black);
            p.drawText(kutu(0, y - 6, etiket - 3, 12), (isRtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                       YonHelper::ressamaGore(p, QStringLiteral("% ") + QString::number(deger)));
        }
        p.setPen(QPen(Qt::black, 0.8));
        p.drawLine(QPointF(mx(etiket), plotAlt), QPointF(mx(genislik), plotAlt));
        p.drawLine(QPointF(mx(etiket), plotUst), QPointF(mx(etiket), plotAlt));
        const qsizetype n = v.kategoriler.size();
        // Distance between category centres, with the first and last on x0 and x1. At width 500
        // those are 64 and 470, so three courses stand at 64, 267 and 470. The check avoids
        // dividing by zero for a single category.
        const double adim = n > 1 ? (x1 - x0) / double(n - 1) : x1 - x0;
        auto cubuk = [&](double merkez, double deger, uint32_t dolgu, uint32_t kenarRenk) {
            // Clamping keeps a bar within the plot; 50 percent of a 122-point plot is 61 high.
            // Zero returns early, as the pen would otherwise leave a line on the axis.
            const double h = plotH * std::clamp(deger, 0.0, 100.0) / 100.0;
            if (h <= 0)
                return;
            p.setPen(QPen(QColor::fromRgba(kenarRenk), 1.5));
            // fromRgba keeps the alpha part of the colour, which the QColor constructor taking a
            // plain number ignores.
            p.setBrush(QColor::fromRgba(dolgu));
            p.drawRect(kutu(merkez - 7.5, plotAlt - h, 15, h));
        };
        for (qsizetype i = 0; i < n; ++i) {
            const double x = n > 1 ? x0 + adim * double(i) : (x0 + x1) / 2;
            // Centres 10 points to either side and bars 15 wide leave 5 points between the pair.
            cubuk(x - 10, v.dogru.value(i), kDogruDolgu, kDogruRenk);
            cubuk(x + 10, v.yanlis.value(i), kYanlisDolgu, kYanlisRenk);
            p.setPen(QPen(Qt::black, 0.8));
            p.drawLine(QPointF(mx(x), plotAlt), QPointF(mx(x), plotAlt + 3));
            // Captions get the full distance between categories, but at least 40 points when many
            // courses crowd the axis.
            const double w = std::max(adim, 40.0);
            p.drawText(kutu(x - w / 2, plotAlt + 3, w, alt - 3), Qt::AlignHCenter | Qt::AlignTop,
                       YonHelper::ressamaGore(p, v.kategoriler[i]));
        }
        // The legend in one line on a white box, towards the start of the top edge.
        const QFontMetricsF fm(f);
        const QString dogruYazi = dil.dogru(), yanlisYazi = dil.yanlis();
        const double ornek = 12, ara = 4, bosluk = 10, ic = 5;
        // The sum must match the steps of x in the loop below: padding, sample, gap, text, then
        // the space before the second entry. A change to one needs the other, or the text leaves
        // the frame.
        const double lw = ic + ornek + ara + fm.horizontalAdvance(dogruYazi) + bosluk + ornek + ara +
                          fm.horizontalAdvance(yanlisYazi) + ic;
        const double lh = ust - 6;
        // Puts 15 percent of the free width before the legend: a 120-point legend in a width of
        // 500 starts at 57.
        const double lx = (genislik - lw) * 0.15;
        p.setPen(QPen(Qt::black, 0.5));
        p.setBrush(Qt::white);
        p.drawRect(kutu(lx, 2, lw, lh));
        double x = lx + ic;
        for (const auto& [yazi, dolgu, kenarRenk] :
             {std::tuple{dogruYazi, kDogruDolgu, kDogruRenk}, std::tuple{yanlisYazi, kYanlisDolgu, kYanlisRenk}}) {
            p.setPen(QPen(QColor::fromRgba(kenarRenk), 1.5));
            p.setBrush(QColor::fromRgba(dolgu));
            p.drawRect(kutu(x, 2 + (lh - 8) / 2, ornek, 8));
            x += ornek + ara;
            const double tw = fm.horizontalAdvance(yazi);
            p.setPen(Qt::black);
            // The extra point leaves room for rounding in the measured text width.
            p.drawText(kutu(x, 2, tw + 1, lh), Qt::AlignLeft | Qt::AlignVCenter, YonHelper::ressamaGore(p, yazi));
            x += tw + bosluk;
        }
    }
    // The whole box, not the extent of the ink, is what the page maps into place.
    resim.setBoundingRect(QRect(0, 0, int(genislik), int(yukseklik)));
    // The width was rounded down and aralikVeGrafik gives whole heights, so the integer bounds
    // above equal this size exactly and the picture keeps its proportions.
    return PdfBlok::cizim(resim, QSizeF(genislik, yukseklik));
}

}
