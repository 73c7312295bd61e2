/*
 * Turns a form record into a complete layout in grid cells and checks the placed fields.
 * getInstance stores the inputs and runs _setForm, whose steps depend on their order: the size set
 * comes first, then the frames, and the marks and info header are placed from those frames. Fields
 * and notices are added last, each holding a pointer back to the layout. The overlap and fit
 * checks then work on the finished `alanlar` and `isaretleme` and report the first problem they
 * find as an error notice.
 */
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"

#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

QString hataMetni(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// The field is taken by value because the coroutine still needs it after being suspended. An
// unknown field kind gives no name.
QCoro::Task<std::optional<QString>> alanAdi(int64_t sinavType, OptikFormAlanEntity alan)
{
    const Dil& dil = Dil::inst();
    const DilGenel& genel = DilGenel::inst();
    switch (alan.m) {
    case FormSabitleri::alanAdSoyad: co_return dil.itemAlani(genel.adSoyad());
    case FormSabitleri::alanNumara: co_return dil.itemAlani(genel.ogrenciNumara());
    case FormSabitleri::alanSinif: co_return dil.itemAlani(dil.sinif());
    case FormSabitleri::alanKitapcik: co_return dil.itemAlani(dil.kitapcik());
    case FormSabitleri::alanCevap:
        break;
    default: co_return std::nullopt;
    }
    if (sinavType != 2)
        co_return dil.itemAlani(dil.cevaplar());
    // A trial-exam answer field goes by its course; a course that cannot be read names nothing.
    std::shared_ptr<DersEntity> ders;
    // A failed lookup is only logged. `ders` then stays null and the result is empty, so the
    // caller can still show its own message.
    try {
        auto t = StandartDataServis::getDersFromUid(alan.d);
        ders = co_await t;
    } catch (const std::exception& e) {
        ServisBildirim::log(hataMetni(e), QStringLiteral("KoordinatForm->getAlanAdi"));
    }
    if (!ders)
        co_return std::nullopt;
    co_return ders->c;
}

}

// The object is created on the heap before any field is laid out, because fields and notices store
// its address. The margin type must be set before _setForm, which uses it for the frames. The
// record is copied, so the caller's form is not needed afterwards.
std::unique_ptr<KoordinatForm> KoordinatForm::getInstance(const OptikFormEntity* optikForm, int katsayi, int marginType)
{
    auto k = std::make_unique<KoordinatForm>();
    k->katsayi = katsayi;
    k->marginType = marginType;
    try {
        k->optikFormEntity = optikForm ? *optikForm : OptikFormEntity{};
        k->_setForm();
    } catch (const std::exception& e) {
        ServisBildirim::hata(hataMetni(e));
    }
    return k;
}

void KoordinatForm::_setForm()
{
    // Every later measure is read from this set, so it has to be chosen before the frames are
    // computed.
    sabitler = FormSabitleri::getSurum(FormSabitleri::isBuyukSurum(optikFormEntity.d));
    _setCerceveler();
    _setSemboller();
    _setBilgiEtiket();
    _setBilgiCizgiler();
    _setAlanlar();
    _setUyarilar();
}

void KoordinatForm::_setCerceveler()
{
    const FormSabitleri& s = sabitler;
    const double A = double(FormSabitleri::getIsaretlemeAlaniGenislik(optikFormEntity.d, optikFormEntity.e));
    const double B = double(FormSabitleri::getIsaretlemeAlaniYukseklik(optikFormEntity.d, optikFormEntity.e));
    // The margin grows by one step per margin type: with a step of 0.5, type 0 gives 0.5 and type
    // 1 gives 1.0.
    const double M = s.bosluk * (1 + marginType);
    const double K = s.disDikDortgenKalinlik;
    const double S = s.sembolGenislik;
    const double P = s.sembolBosluk;
    // Distance from the frame's inner edge to the content: mark gap, mark and one more step, 0.3 +
    // 0.75 + 0.5 = 1.55 with the default sizes.
    const double Q = P + S + s.bosluk;
    const double bilgiH = s.bilgiEtiketYukseklik + s.bilgiKutuYukseklik;
    const double E = bilgiH + s.bosluk;
    const double Z = 2 * (M + K + Q);

    // Z is what both sides add around the marking area, E the header with the gap below it. With
    // the default sizes and margin type 0, Z = 2 × (0.5 + 0.2 + 1.55) = 4.5 and E = 2, so the
    // sheet is A + 4.5 by B + 6.5.
    form = Dortgen(0, 0, Z + A, Z + E + B);
    dis = Dortgen(M, M, form.w - 2 * M, form.h - 2 * M);
    ic = Dortgen(M + K, M + K, dis.w - 2 * K, form.h - 2 * M - 2 * K);
    // Centre of the top-left mark. The width A + S + 2 × bosluk is the distance to the centre of
    // the top-right mark, so a change to how _setSemboller places the corner marks must be
    // repeated here.
    const double c = M + K + P + S / 2;
    sembolCerceve = Dortgen(c, c, A + S + 2 * s.bosluk, B + E + S + 2 * s.bosluk);
    bilgi = Dortgen(M + K + Q, M + K + Q, A, bilgiH);
    // Same left edge and width as the header, one step below it; with the default sizes it starts
    // at (2.25, 4.25).
    isaretleme = Dortgen(M + K + Q, bilgi.y + bilgiH + s.bosluk, A, B);
}

void KoordinatForm::_setSemboller()
{
    const double S = sabitler.sembolGenislik;
    const double P = sabitler.sembolBosluk;
    const double sol = ic.x + P;
    const double sag = ic.x + ic.w - P - S;
    const double ust = ic.y + P;
    const double alt = ic.y + ic.h - P - S;
    sembolS1 = Dortgen(sol, ust, S, S);
    sembolS2 = Dortgen(sag, ust, S, S);
    sembolS3 = Dortgen(sag, alt, S, S);
    sembolS4 = Dortgen(sol, alt, S, S);
    // Two thirds along the long edges, measured from the sheet's origin.
    const bool dikey = FormSabitleri::isDikeyForm(optikFormEntity.e);
    // With the default sizes and A = 20, a landscape form has ic.w = 23.1 and R = (23.1 - 0.6) × 2
    // / 3 = 15. The pair sits off the middle of the long edges, so a sheet turned upside down
    // shows a different pattern of marks.
    const double R = ((dikey ? ic.h : ic.w) - 2 * P) * 2 / 3;
    if (dikey) {
        sembolO1 = Dortgen(sol, R, S, S);
        sembolO2 = Dortgen(sag, R, S, S);
    } else {
        sembolO1 = Dortgen(R, ust, S, S);
        sembolO2 = Dortgen(R, alt, S, S);
    }
}

QString KoordinatForm::bilgiEtiketMetni()
{
    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    QStringList parcalar{genel.adSoyad(), genel.ogrenciNumara(), dil.sinif(), genel.itemAd(dil.sinav())};
    // The parts are reversed before joining, so their order changes but the text of each part does
    // not.
    if (GenelAyar::inst().isRtl())
        std::reverse(parcalar.begin(), parcalar.end());
    return parcalar.join(QStringLiteral(" / ")).toUpper();
}

void KoordinatForm::_setBilgiEtiket()
{
    // Placed from (0, 0) because it is relative to `bilgi`; only the width is taken from there.
    bilgiEtiket = Dortgen(0, 0, bilgi.w, sabitler.bilgiEtiketYukseklik, bilgiEtiketMetni());
}

void KoordinatForm::_setBilgiCizgiler()
{
    // The label strip stays open at the top and sides; the writing box is closed.
    const double W = bilgi.w;
    const double e = sabitler.bilgiEtiketYukseklik;
    const double t = e + sabitler.bilgiKutuYukseklik;
    // Left side, right side, top and bottom of the writing box. With the default sizes it runs
    // from y = 0.5 to 1.5.
    bilgiCizgiler = {Cizgi::getCizgi(0, 0, e, t), Cizgi::getCizgi(W, W, e, t), Cizgi::getCizgi(0, W, e, e),
                     Cizgi::getCizgi(0, W, t, t)};
}

void KoordinatForm::_setAlanlar()
{
    alanlar.clear();
    for (const auto& alan : optikFormEntity.alanlar) {
        // Caught per field, so one failure does not stop the rest. A skipped field makes the
        // indices of `alanlar` differ from those of the record's list; the checks below therefore
        // return indices into `alanlar`.
        try {
            alanlar.push_back(FormSabitleri::getKoordinatAlan(this, alan));
        } catch (const std::exception& e) {
            ServisBildirim::hata(hataMetni(e));
        }
    }
}

void KoordinatForm::_setUyarilar()
{
    uyarilar.clear();
    for (const auto& uyari : optikFormEntity.uyarilar) {
        try {
            KoordinatUyari k;
            k.koordinatForm = this;
            k.optikFormUyariEntity = uyari;
            // A notice of kind 2 shows the photo caption in place of its own text.
            k.ana = Dortgen(double(uyari.e), double(uyari.f), double(uyari.g), double(uyari.h),
                            uyari.k == 2 ? DilGenel::inst().fotograf() : uyari.d);
            uyarilar.push_back(std::move(k));
        } catch (const std::exception& e) {
            ServisBildirim::hata(hataMetni(e));
        }
    }
}

bool KoordinatForm::_isKesimVar(const Dortgen& a, const Dortgen& b)
{
    const Nokta ma = a.getMerkez();
    const Nokta mb = b.getMerkez();
    // Two rectangles overlap when their centres are closer than half the summed sizes on both
    // axes. Widths 4 and 2 starting at x = 0 and 4 have centres 2 and 5; the distance 3 is not
    // below 3, so they only touch.
    return std::abs(ma.x - mb.x) < (a.w + b.w) / 2 && std::abs(ma.y - mb.y) < (a.h + b.h) / 2;
}

std::optional<std::pair<size_t, size_t>> KoordinatForm::getUstUsteGelenAlanlar() const
{
    // Overlap is symmetric, so the pair found always has i < j: the reverse pair would have been
    // met earlier.
    for (size_t i = 0; i < alanlar.size(); ++i)
        for (size_t j = 0; j < alanlar.size(); ++j)
            if (i != j && _isKesimVar(alanlar[i].ana, alanlar[j].ana))
                return std::pair{i, j};
    return std::nullopt;
}

std::optional<size_t> KoordinatForm::getSigmayanAlan() const
{
    const double A = isaretleme.w;
    const double B = isaretleme.h;
    for (size_t i = 0; i < alanlar.size(); ++i) {
        const auto& a = alanlar[i];
        const double o = double(a.optikFormAlanEntity.o);
        const double p = double(a.optikFormAlanEntity.p);
        // Ending exactly on the edge still fits: with A = 26, a field at o = 20 may be 6 wide but
        // not 7.
        if (o < 0 || p < 0 || o + a.ana.w > A || p + a.ana.h > B)
            return i;
    }
    return std::nullopt;
}

QCoro::Task<bool> KoordinatForm::isAlanlarUstUsteGeldi() const
{
    const auto cift = getUstUsteGelenAlanlar();
    if (!cift)
        co_return false;
    // Copies: the layout need not outlive the course lookups.
    const int64_t sinavType = optikFormEntity.f;
    const OptikFormAlanEntity a1 = alanlar[cift->first].optikFormAlanEntity;
    const OptikFormAlanEntity a2 = alanlar[cift->second].optikFormAlanEntity;
    // A course's name stands as it was typed; the catalogue's field names follow the sentence.
    const auto ad = [sinavType](const OptikFormAlanEntity& a, const QString& metin) {
        return a.m == FormSabitleri::alanCevap && sinavType == 2 ? yazilanAd(metin) : metin;
    };
    auto t1 = alanAdi(sinavType, a1);
    // A missing name becomes an empty string, so the error is shown even when a course cannot be
    // read.
    const QString ad1 = ad(a1, (co_await t1).value_or(QString()));
    auto t2 = alanAdi(sinavType, a2);
    const QString ad2 = ad(a2, (co_await t2).value_or(QString()));
    ServisBildirim::hata(Dil::inst().alan1alan2UstUsteGeldi(ad1, ad2));
    co_return true;
}

bool KoordinatForm::isAlanlarFormaSigiyor() const
{
    const auto i = getSigmayanAlan();
    if (!i)
        return true;
    // Uses the field's label instead of its display name, which keeps this check free of a course
    // lookup and synchronous.
    ServisBildirim::hata(Dil::inst().itemAlanaSigmiyor(alanlar[*i].optikFormAlanEntity.k));
    return false;
}

QCoro::Task<std::optional<QString>> KoordinatForm::getAlanAdi(OptikFormAlanEntity alan) const
{
    // Passes the exam type by value, so the returned task does not refer back to this layout.
    return alanAdi(optikFormEntity.f, std::move(alan));
}
