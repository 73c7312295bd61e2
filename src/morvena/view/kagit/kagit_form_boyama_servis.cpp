/*
 * Produces the picture of a read paper with its answers marked and judged by colour, on a drawn
 * form or on the photo of the sheet. getImage is the entry: it chooses the base image, gets the
 * coordinate form, completes the paper's answer lists through yanitliKopya and passes all of it
 * with a key lookup to boya. boya paints in layout units scaled to the image's width, and pngYap
 * encodes the result. A drawn form that can't be made gives no image, whereas a photo that can't
 * be matched to a form is mostly returned as it was read.
 */
#include "morvena/view/kagit/kagit_form_boyama_servis.h"

#include "arayuz/io/helper/resim_helper.h"

#include "arayuz/io/helper/log_helper.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/kutu_turleri/sayisal_kutu.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace {

// fromRgba keeps the alpha held in the number; building a QColor directly from a QRgb would drop
// it.
QColor kfbRenk(QRgb r) { return QColor::fromRgba(r); }

// The alpha in r is replaced, so one colour constant serves for both rings and box tints.
QColor kfbArkaPlan(QRgb r)
{
    QColor c = QColor::fromRgba(r);
    c.setAlpha(KagitFormBoyamaServis::arkaPlanAlfa);
    return c;
}

// The ring colour of a marked answer against its question's key group.
QRgb kfbHalkaRengi(const CevapAnahtariKume& kume, const YanitData& yanit, bool isSayisal)
{
    // This test comes first because birincilAnahtar is read only once a key is known to be
    // entered.
    if (!kume.isAnahtarGirilmis())
        return KagitFormBoyamaServis::anahtarsizRenk;
    const int64_t kelime = kume.birincilAnahtar->h;
    if (kelime == -1)
        return KagitFormBoyamaServis::iptalRenk;
    if (kelime == 1)
        return KagitFormBoyamaServis::dogruRenk;
    // Only an ordinary key gets here, and the whole answer is compared with all entries of the
    // group, so the result is one verdict per answer and not one per bubble.
    return CevapAnahtariEntity::degerlendir(&yanit, kume.girdiler(), isSayisal).isDogru
               ? KagitFormBoyamaServis::dogruRenk
               : KagitFormBoyamaServis::yanlisRenk;
}

// The tint of a numeric box; none without a key group, or without an answer to judge.
std::optional<QRgb> kfbKutuRengi(const CevapAnahtariKume* kume, const YanitData* yanit, bool isDolu)
{
    // No group means no tint at all, while a group without an entered key still gets
    // anahtarsizRenk.
    if (!kume)
        return std::nullopt;
    if (!kume->isAnahtarGirilmis())
        return KagitFormBoyamaServis::anahtarsizRenk;
    const int64_t kelime = kume->birincilAnahtar->h;
    if (kelime == -1)
        return KagitFormBoyamaServis::iptalRenk;
    if (kelime == 1)
        return KagitFormBoyamaServis::dogruRenk;
    // Placed after the -1 and 1 cases so that those colour even an empty box. With an ordinary key
    // an empty box stays untinted instead of being shown as wrong.
    if (!isDolu || !yanit)
        return std::nullopt;
    return kfbHalkaRengi(*kume, *yanit, true);
}

class KfbFirca {
public:
    KfbFirca(QPainter& p, double c) : p(p), L(0.4 * c), nokta(0.41 * 0.4 * c), kalem(0.13 * c) {}

    void doldur(QPointF m, QRgb r, double yaricap)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(kfbRenk(r));
        p.drawEllipse(m, yaricap, yaricap);
    }
    void isaret(QPointF m) { doldur(m, KagitFormBoyamaServis::isaretRenk, L); }
    void anahtarNoktasi(QPointF m, QRgb r) { doldur(m, r, nokta); }
    // The interior stays unfilled so that a mark painted earlier, or the pencil mark on a photo,
    // shows through.
    void halka(QPointF m, QRgb r)
    {
        QPen pen(kfbRenk(r));
        pen.setWidthF(kalem);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(m, L, L);
    }

    QPainter& p;
    const double L;
    const double nokta;
    const double kalem;
};

}  // namespace

KagitFormBoyamaServis::KagitFormBoyamaServis(const KagitServis& kagitServis) : _kagitServis(kagitServis) {}

int KagitFormBoyamaServis::getKatsayi(int64_t kagitType) { return kagitType == 1 || kagitType == 2 ? 25 : 20; }

std::unique_ptr<KoordinatForm> KagitFormBoyamaServis::_getKoordinatForm(const OptikFormEntity& form)
{
    return KoordinatForm::getInstance(form, getKatsayi(form.d));
}

// The distance from the form's edge to the middle of the symbol inside its frame. boya takes a
// photo to begin this far in on each side, while a drawn form includes the full margin.
double KagitFormBoyamaServis::getFotografKaymasi(const KoordinatForm& form)
{
    const FormSabitleri& s = form.sabitler;
    return s.bosluk + s.disDikDortgenKalinlik + s.sembolBosluk + s.sembolGenislik / 2.0;
}

// An image that is null, can't be encoded or yields no bytes becomes nullopt, so callers never
// receive an empty array.
std::optional<QByteArray> KagitFormBoyamaServis::pngYap(const QImage& resim)
{
    if (resim.isNull())
        return std::nullopt;
    QByteArray bayt;
    QBuffer tampon(&bayt);
    if (!tampon.open(QIODevice::WriteOnly) || !resim.save(&tampon, "PNG") || bayt.isEmpty())
        return std::nullopt;
    return bayt;
}

// Draws the form in two passes: first blank, then with the paper's owner and booklet filled in on
// top of it. Both passes deliver encoded bytes that are decoded again here, and a failure of
// either step ends in nullopt.
std::optional<QImage> KagitFormBoyamaServis::getFormTabani(KoordinatForm& form, const KagitEntity& kagit,
                                                           bool isYuksekPerformans)
{
    const std::optional<QByteArray> bos =
        ResimOlusturucu::formImageTekil(form, 2.0, false, QColor::fromRgba(ResimOlusturucu::siyah), false,
                                        isYuksekPerformans);
    if (!bos)
        return std::nullopt;
    const QImage bosResim = QImage::fromData(*bos);
    if (bosResim.isNull())
        return std::nullopt;
    // A temporary student carries just what the paper knows. A paper without a number is passed on
    // with 0.
    OgrenciEntity ogrenci;
    ogrenci.d = kagit.d;
    ogrenci.e = kagit.getNumara().value_or(0);
    ogrenci.f = kagit.e;
    const std::optional<QByteArray> dolu =
        ResimOlusturucu::formImageOgrenci(form, bosResim, ogrenci, isYuksekPerformans, int(kagit.g), true);
    if (!dolu)
        return std::nullopt;
    QImage taban = QImage::fromData(*dolu);
    if (taban.isNull())
        return std::nullopt;
    return taban;
}

// Paints on a converted copy and returns it; taban itself is not changed. Numeric fields, bubble
// fields and the booklet field are each handled in their own branch, and other fields are skipped.
QImage KagitFormBoyamaServis::boya(const QImage& taban, const KoordinatForm& form, const KagitEntity& kagitGelen,
                                   const Secenek& secenek, const AnahtarKaynagi& anahtarlar)
{
    const bool foto = secenek.isFotograf;
    const double b = foto ? getFotografKaymasi(form) : 0.0;
    // The photo lacks b units on both sides. A form 40 wide with b = 2 leaves 36 units, so a photo
    // of 1800 pixels has c = 50. The check that follows also keeps the division from meeting zero.
    const double genislik = form.form.w - 2 * b;
    if (taban.isNull() || genislik <= 0)
        return taban;
    const double c = taban.width() / genislik;
    const double ck = std::ceil(c);
    KagitEntity kagit = kagitGelen;

    // A decoded image may have a palette format, on which QPainter can't draw; this one also suits
    // blending of colours with alpha.
    QImage resim = taban.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    KfbFirca f(p, c);

    for (const KoordinatAlan& ka : form.alanlar) {
        const OptikFormAlanEntity& alan = ka.optikFormAlanEntity;
        const bool cevap = alan.m == FormSabitleri::alanCevap;
        if (!cevap && alan.m != FormSabitleri::alanKitapcik)
            continue;
        // The field's top-left corner in pixels; the layout's bubbles are relative to it.
        const double x0 = (ka.ana.x - b + form.isaretleme.x) * c;
        const double y0 = (ka.ana.y - b + form.isaretleme.y) * c;
        auto merkez = [&](const Dortgen& d) { return QPointF(x0 + (d.x + d.w / 2) * c, y0 + (d.y + d.h / 2) * c); };

        if (!cevap) {
            // The booklet bubble the paper was read with, on the photo only.
            if (!foto || kagit.g < 0)
                continue;
            // kagit.g is used as a zero-based index and is not negative here, so 2 rings the third
            // bubble. Rows with fewer bubbles are passed over.
            for (const std::vector<Dortgen>& madde : ka.isaretleme)
                if (kagit.g < int64_t(madde.size()))
                    f.halka(merkez(madde[size_t(kagit.g)]), kitapcikRenk);
            continue;
        }

        // Without a result for this lesson yanitBul gives null for each question, and only what
        // follows from the key is painted.
        const SonucEntity* sonuc = kagit.getSonucFromDersId(alan.d);
        const CevapAnahtariKumeListe kumeListe = anahtarlar ? anahtarlar(alan.d, kagit.g) : CevapAnahtariKumeListe{};
        // The map holds pointers into kumeListe, which therefore has to live as long as the map.
        // If a question number occurs twice, emplace keeps the first group.
        std::map<int64_t, const CevapAnahtariKume*> kumeler;
        for (const CevapAnahtariKume& k : kumeListe.liste)
            kumeler.emplace(k.soruNo, &k);
        auto kumeBul = [&](int64_t q) -> const CevapAnahtariKume* {
            auto it = kumeler.find(q);
            return it == kumeler.end() ? nullptr : it->second;
        };
        auto yanitBul = [&](int64_t q) { return sonuc ? sonuc->getYanitFromSoruNo(int(q)) : nullptr; };

        if (FormSabitleri::isSayisalAlan(alan)) {
            const int ciz = int(ck);
            for (int64_t m = 0; m < alan.e; ++m) {
                for (int64_t M = 0; M < alan.f; ++M) {
                    const SayisalKutu kutu(alan, m, M, FormSabitleri::daireBosluk);
                    // Boxes are numbered along M first. With alan.n = 1 and alan.f = 5, the box at
                    // m = 2, M = 3 is question 1 + 3 + 10 = 14.
                    const int64_t q = alan.n + M + m * alan.f;
                    const YanitData* y = yanitBul(q);
                    const bool dolu = y && !y->isBosBirakildi();
                    const CevapAnahtariKume* kume = kumeBul(q);
                    const QString metin = dolu ? y->sayisalCevap : QString();
                    // The photo already shows what was written, so the characters are drawn only
                    // on the form.
                    if (!foto && dolu) {
                        const std::vector<Dortgen> hucreler = kutu.getTextKutucuklari();
                        // Stops at the shorter of the two, so a short answer leaves cells blank
                        // and surplus characters are not drawn.
                        for (size_t i = 0; i < hucreler.size() && i < size_t(metin.size()); ++i) {
                            Dortgen h = hucreler[i];
                            // x0 and y0 are in pixels while the cell is in layout units, hence the
                            // division by c.
                            h.x += x0 / c;
                            h.y += y0 / c;
                            h.yazi = metin.at(qsizetype(i));
                            ResimOlusturucu::drawString(p, h, kfbRenk(yaziRenk), secenek.isYuksekPerformans, ciz);
                        }
                    }
                    if (const std::optional<QRgb> r = kfbKutuRengi(kume, y, dolu)) {
                        // Inset by 0.09 units on each side, which takes 0.18 off width and height
                        // and keeps the tint off the box's border. At c = 50 that is 4.5 pixels a
                        // side.
                        const QRectF kutuAlan(x0 + (double(kutu.x()) + 0.09) * c, y0 + (double(kutu.y()) + 0.09) * c,
                                              (double(kutu.genislik()) - 0.18) * c,
                                              (double(kutu.yukseklik()) - 0.18) * c);
                        p.fillRect(kutuAlan, kfbArkaPlan(*r));
                    }
                    // The tint above applies to photos as well; marks and rings in numeric boxes
                    // belong to the drawn form only.
                    if (foto || !dolu)
                        continue;
                    for (const Dortgen& d : kutu.getIsaretlemeKutucuklari(metin)) {
                        const QPointF mk(x0 + (d.x + d.w / 2) * ck, y0 + (d.y + d.h / 2) * ck);
                        f.isaret(mk);
                        if (kume)
                            f.halka(mk, kfbHalkaRengi(*kume, *y, true));
                    }
                }
            }
            continue;
        }

        // Item j of the layout is question F + j, block after block.
        const int64_t ilk = alan.getIlkSoruNo();
        for (size_t j = 0; j < ka.isaretleme.size(); ++j) {
            const int64_t q = ilk + int64_t(j);
            const YanitData* y = yanitBul(q);
            const CevapAnahtariKume* kume = kumeBul(q);
            // True only with a group present, which is what allows kume to be used further down
            // without another check.
            const bool noktalar = secenek.isAnahtarNoktalari && kume;
            const int64_t kelime = kume ? kume->birincilAnahtar->h : 0;
            const std::vector<Dortgen>& madde = ka.isaretleme[j];
            for (size_t k = 0; k < madde.size(); ++k) {
                const QPointF mk = merkez(madde[k]);
                const auto secenekNo = int64_t(k);
                // An answer can hold several options. If 1 and 3 are marked, both bubbles are
                // ringed, in the same colour, since the answer is judged as a whole.
                if (y && std::find(y->yanitIndisleri.begin(), y->yanitIndisleri.end(), secenekNo) !=
                             y->yanitIndisleri.end()) {
                    if (!foto)
                        f.isaret(mk);
                    if (kume)
                        f.halka(mk, kfbHalkaRengi(*kume, *y, false));
                }
                if (!noktalar)
                    continue;
                // Key dots are painted last and are smaller than a mark, so both remain visible.
                // With -1 or 1 each option of the question gets a dot; otherwise only the options
                // that the key accepts by themselves do.
                if (kelime == -1)
                    f.anahtarNoktasi(mk, iptalRenk);
                else if (kelime == 1 || kume->birincilAnahtar->isDogruCoktanSecmeli({secenekNo}))
                    f.anahtarNoktasi(mk, dogruRenk);
            }
        }
    }
    // Ended by hand so that the painter is no longer active on resim when the image is handed
    // over; its destructor would run only after the return value is set up.
    p.end();
    return resim;
}

std::optional<QByteArray> KagitFormBoyamaServis::getFormResmi(KoordinatForm& form, const KagitEntity& kagit,
                                                              const Secenek& secenek, const AnahtarKaynagi& anahtarlar)
{
    const std::optional<QImage> taban = getFormTabani(form, kagit, secenek.isYuksekPerformans);
    if (!taban)
        return std::nullopt;
    // The base here is always a drawn form. With the photo flag left on, boya would subtract the
    // photo offset and leave out the marks.
    Secenek s = secenek;
    s.isFotograf = false;
    return pngYap(boya(*taban, form, kagit, s, anahtarlar));
}

KagitFormBoyamaServis::AnahtarKaynagi KagitFormBoyamaServis::anahtarKaynagi() const
{
    // The lambda captures the shared pointer by value, so it keeps the answer service alive and
    // doesn't depend on this object.
    std::shared_ptr<CevapServis> cs = _kagitServis.cevapServis;
    return [cs](int64_t ders, int64_t kitapcik) {
        if (!cs)
            return CevapAnahtariKumeListe{};
        return CevapServis::getAnahtarKumeListe(cs->getCevapAnahtari(ders, kitapcik));
    };
}

// Returns a copy whose answer lists are completed where needed; the caller's paper stays as it is.
// Without an answer service the copy is returned unfilled.
KagitEntity KagitFormBoyamaServis::yanitliKopya(const KagitEntity& kagit) const
{
    KagitEntity k = kagit;
    // Results that carry only their stored text get their answer lists; edited lists stay.
    const bool eksik = std::any_of(k.sonuclar.begin(), k.sonuclar.end(),
                                   [](const SonucEntity& s) { return s.yanitlar.empty() && !s.f.isEmpty(); });
    if (!eksik || !_kagitServis.cevapServis)
        return k;
    // The conversion works on a second copy, so whatever it does to lists that were already
    // present can't reach k. Results are then matched by position, and only the empty lists are
    // taken over.
    KagitEntity dolu = kagit;
    _kagitServis.sonucCevaplariListeyeDonustur(dolu);
    for (size_t i = 0; i < k.sonuclar.size() && i < dolu.sonuclar.size(); ++i)
        if (k.sonuclar[i].yanitlar.empty())
            k.sonuclar[i].yanitlar = dolu.sonuclar[i].yanitlar;
    return k;
}

// A coroutine that may suspend while it fetches a form. The paper is taken by value so that it
// survives the suspension, and this object must stay alive until the task ends because it is used
// afterwards.
QCoro::Task<std::optional<QByteArray>> KagitFormBoyamaServis::getImage(bool isFotograf, KagitEntity kagitGelen,
                                                                       bool isAnahtariGoster, QSize kutu)
{
    const std::shared_ptr<CevapServis> cs = _kagitServis.cevapServis;
    Secenek secenek;
    secenek.isFotograf = isFotograf;
    secenek.isAnahtarNoktalari = isAnahtariGoster || _kagitServis.ayar.isCevapAnahtariniIsaretle();
    secenek.isYuksekPerformans = optik_form::Ayar().isOkumaPerformansiYuksek();
    std::shared_ptr<OptikFormEntity> formPtr;
    // When the paper was read with the exam's own form, the photo path uses this copy and needs no
    // lookup.
    if (cs && cs->optikForm.a == kagitGelen.k)
        formPtr = std::make_shared<OptikFormEntity>(cs->optikForm);
    try {
        if (!isFotograf) {
            if (!cs)
                co_return std::nullopt;
            // The exam's own form; a paper read with another form is drawn on it too.
            const std::unique_ptr<KoordinatForm> kf = _getKoordinatForm(cs->optikForm);
            if (!kf)
                co_return std::nullopt;
            co_return getFormResmi(*kf, yanitliKopya(kagitGelen), secenek, anahtarKaynagi());
        }
        const std::optional<QString> yol = KagitServis::getKagitResimYol(kagitGelen);
        if (!yol)
            co_return std::nullopt;
        QFile dosya(*yol);
        if (!dosya.exists())
            co_return std::nullopt;
        if (!dosya.open(QIODevice::ReadOnly)) {
            LogHelper::inst().ekle(dosya.errorString(), QStringLiteral("KagitFormBoyamaServis->getImage"));
            co_return std::nullopt;
        }
        QByteArray bayt = dosya.readAll();
        if (bayt.isEmpty())
            co_return std::nullopt;
        // From here on the photo has been read, so a missing form or an undecodable image returns
        // the plain bytes instead of nothing.
        if (kagitGelen.k == 0)
            co_return bayt;
        if (!formPtr) {
            auto t = StandartDataServis::getFormFromUid(kagitGelen.k);
            formPtr = co_await t;
        }
        if (!formPtr)
            co_return bayt;
        // One unusable side replaces both: 800 x 0 becomes the square of the largest allowed edge.
        if (kutu.width() <= 0 || kutu.height() <= 0)
            kutu = QSize(enBuyukFotografKenari, enBuyukFotografKenari);
        const QImage foto = ResimHelper::getUiImageFromUint8List(bayt, kutu);
        if (foto.isNull())
            co_return bayt;
        const std::unique_ptr<KoordinatForm> kf = _getKoordinatForm(*formPtr);
        if (!kf)
            co_return bayt;
        // boya takes its scale from the width of the decoded image, so the marks fit whatever size
        // the decoding gave.
        co_return pngYap(boya(foto, *kf, yanitliKopya(kagitGelen), secenek, anahtarKaynagi()));
    } catch (const std::exception& e) {
        // An exception is logged and ends in nullopt, even if the photo's bytes had already been
        // read.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitFormBoyamaServis->getImage"));
    }
    co_return std::nullopt;
}
