/*
 * Builds the coach marks of the camera screen and decides when the spoken-feedback mark is due.
 * The screen and its message bar first store their widgets in the public pointers; the target
 * builders then read them at the time of the call. Two records steer the display: the base class's
 * record of the tour and a stored preference for the spoken-feedback mark.
 */
#include "morvena/view/kamera/ogretici_kamera.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "morvena/core/dil.h"

namespace {

const QColor ogreticiKameraSari(0xFFC107);
const QString ogreticiKameraEl = QStringLiteral("assets/_standart/svg/el_tiklama.svg");
// No help picture is shipped; the mark shows without one.
const QString ogreticiKameraYardim;

// Pairs a widget with a yellow bold title and a smaller white explanation set 10 below it.
OgreticiHedef ogreticiKameraHedef(const QString& kimlik, QWidget* kontrol, OgreticiHedef::Sekil sekil, bool altta,
                                  const QString& resim, const QString& baslik, const QString& aciklama)
{
    OgreticiHedef h;
    h.kimlik = kimlik;
    h.kontrol = kontrol;
    h.sekil = sekil;
    h.altta = altta;
    h.resimYolu = resim;
    h.satirlar = {{.metin = baslik, .renk = ogreticiKameraSari, .boy = 25, .kalin = true},
                  {.metin = aciklama, .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    return h;
}

}

// Steps run in list order: help, form name, settings, messages. A widget not yet registered, or
// already destroyed, goes in as null.
QCoro::Task<void> OgreticiKamera::initTargets()
{
    using S = OgreticiHedef::Sekil;
    const Dil& dil = Dil::inst();
    const DilGenel& genel = DilGenel::inst();
    hedefler = {
        ogreticiKameraHedef(QStringLiteral("keyYardim"), keyYardim, S::daire, true, ogreticiKameraYardim, genel.uyari(),
                            dil.kagitOkumaMakalesiAciklama()),
        ogreticiKameraHedef(QStringLiteral("optikForm"), optikForm, S::dikdortgen, true, ogreticiKameraEl, dil.optikForm(),
                            dil.dogruOptikFormSecOgretici()),
        ogreticiKameraHedef(QStringLiteral("ayarlar"), ayarlar, S::daire, true, QString(), genel.itemAyarlari(dil.tarama()),
                            dil.taramaAyarlariOgretici()),
        ogreticiKameraHedef(QStringLiteral("mesajlar"), mesajlar, S::dikdortgen, false, QString(), genel.mesaj(),
                            dil.taramaMesajlariOgretici()),
    };
    co_return;
}

// The argument is ignored and the record goes under ogreticiAd(). Writing the preference too keeps
// the separate mark from following a tour that has just been recorded.
QCoro::Task<void> OgreticiKamera::setGosterildi(QString)
{
    co_await OgreticiBase::setGosterildi(ogreticiAd());
    TercihDeposu::setString(seslendirTercihi, QStringLiteral("true"));
}

bool OgreticiKamera::isSeslendirmeIsaretiGosterildi()
{
    // A preference that was never written reads as an empty string, so the mark counts as not
    // shown.
    return TercihDeposu::getString(seslendirTercihi).value_or(QString()) == QStringLiteral("true");
}

QCoro::Task<void> OgreticiKamera::goster()
{
    OgreticiBase::goster();
    // The mark needs the tour to be recorded and its own preference to be unset. With the tour
    // recorded and no preference stored, the call goes on, writes "true" and shows the mark; the
    // next call stops here.
    if (!co_await isGosterilebilir() || !co_await isGosterildi() || isSeslendirmeIsaretiGosterildi())
        co_return;
    // Written before the mark is shown, so one that is interrupted does not come back.
    TercihDeposu::setString(seslendirTercihi, QStringLiteral("true"));
    co_await gosterOzel(getSesliGeribildirim());
}

// Points at the same button as the tour's first step and repeats its text, with the centring
// advice added after blank lines.
std::vector<OgreticiHedef> OgreticiKamera::getKamerayiDuzTutun() const
{
    const Dil& dil = Dil::inst();
    return {ogreticiKameraHedef(QStringLiteral("keyYardim"), keyYardim, OgreticiHedef::Sekil::daire, true,
                                ogreticiKameraYardim, DilGenel::inst().uyari(),
                                dil.kagitOkumaMakalesiAciklama() + QStringLiteral("\n\n\n\n")
                                    + dil.cihaziOptikFormaOrtalaOgretici())};
}

std::vector<OgreticiHedef> OgreticiKamera::getHataliOptik() const
{
    return {ogreticiKameraHedef(QStringLiteral("optikForm"), optikForm, OgreticiHedef::Sekil::dikdortgen, true,
                                ogreticiKameraEl, DilGenel::inst().uyari(), Dil::inst().hataliOptikFormOkutuluyorOgretici())};
}

std::vector<OgreticiHedef> OgreticiKamera::getSesliGeribildirim() const
{
    return {ogreticiKameraHedef(QStringLiteral("ayarlar"), ayarlar, OgreticiHedef::Sekil::daire, true, QString(),
                                DilGenel::inst().sesliBildirim(), Dil::inst().okumaSeslendirOgretici())};
}
