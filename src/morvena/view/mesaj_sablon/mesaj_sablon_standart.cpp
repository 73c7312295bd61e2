/*
 * Composes the built-in result messages from translated labels and placeholders and installs them.
 * The public builders choose flags for _detayliSablon or use _basitSablon, then _sistem stamps the
 * id and creation type. Placeholders are written in the same form that OzelAlanSablon later looks
 * for, so both sides must take their labels from OzelAlan. standartOlustur adds the missing
 * templates one after another.
 */
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "morvena/core/dil.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_metinleri.h"
#include "morvena/view/mesaj_sablon/ozel_alan.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

namespace {

// Gives the placeholder as it stands in a template: a label "Exam Date" becomes #Exam_Date.
QString mesajSablonP(OzelAlanType t) { return OzelAlan::getEtiket(OzelAlan::etiket(t)); }

// The other-language sentence: the results of the student are below, in sentence case.
QString mesajSablonCumle() { return Dil::inst().ogrenciSonuclariAsagidadir(mesajSablonP(OzelAlanType::adSoyad)); }

// Ends with the exam name and no space, so the text that follows has to begin with one.
QString mesajSablonTurkceGiris()
{
    namespace m = mesaj_sablon::metin;
    return m::sayinVelimizOgrenciniz + mesajSablonP(OzelAlanType::adSoyad) + m::virgul +
           mesajSablonP(OzelAlanType::sinavTarihi) + m::tarihindeYapilan + mesajSablonP(OzelAlanType::sinavAdi);
}

}

MesajSablonStandart::Sablon MesajSablonStandart::_basitSablon()
{
    auto x = std::make_shared<MesajSablonEntity>();
    x->c = DilGenel::inst().basit();
    // Turkish uses fixed wording; other languages are put together from translated phrases.
    if (GenelAyar::inst().isTurkce()) {
        namespace m = mesaj_sablon::metin;
        x->d = mesajSablonTurkceGiris() + m::sinavindan + mesajSablonP(OzelAlanType::puan) + m::puanAlmistir;
    } else {
        x->d = Dil::inst().sayinVelimiz() + QStringLiteral(" ") + mesajSablonCumle() + QStringLiteral(" ") +
               QStringLiteral(" \n") + DilGenel::inst().puan() + QStringLiteral(": ") + mesajSablonP(OzelAlanType::puan);
    }
    return x;
}

MesajSablonStandart::Sablon MesajSablonStandart::_detayliSablon(const QString& ad, bool isDersSonuclariDetayli,
                                                                bool isDersSonuclariOzet, bool isKazanimAnaliz)
{
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    auto x = std::make_shared<MesajSablonEntity>();
    x->c = ad;
    QString s;
    if (GenelAyar::inst().isTurkce())
        s = mesajSablonTurkceGiris() + mesaj_sablon::metin::sinavindaSonuclar;
    else
        s = d.sayinVelimiz() + QStringLiteral(" ") + mesajSablonCumle() + QStringLiteral(" ");
    // The ending starts with a space because templates are split at spaces alone. Without it
    // "#Net" and the next line's label would be one word, and the placeholder would stay plain
    // text.
    const auto satir = [&](const QString& etiket, OzelAlanType t, const char* son) {
        return etiket + QStringLiteral(": ") + mesajSablonP(t) + QString::fromLatin1(son);
    };
    // Without a course flag the message lists plain totals. With one, the course block comes first
    // and the totals below it get the word for total in front.
    if (!isDersSonuclariOzet && !isDersSonuclariDetayli) {
        s += QStringLiteral("\n");
        s += satir(d.dogru(), OzelAlanType::dogru, " \n");
        s += satir(d.yanlis(), OzelAlanType::yanlis, " \n");
        s += satir(d.bos(), OzelAlanType::bos, " \n");
        s += satir(g.net(), OzelAlanType::net, " \n");
        s += satir(g.puan(), OzelAlanType::puan, " \n\n");
    } else {
        // The summary wins if both flags are set.
        const bool ozet = isDersSonuclariOzet;
        s += QStringLiteral("\n\n");
        s += satir(ozet ? d.dersSonuclariOzet() : d.dersSonuclariDetayli(),
                   ozet ? OzelAlanType::dersNetleriOzet : OzelAlanType::dersNetleriDetayli, " \n\n");
        const QString toplam = g.toplam() + QStringLiteral(" ");
        s += satir(toplam + d.dogru(), OzelAlanType::dogru, " \n");
        s += satir(toplam + d.yanlis(), OzelAlanType::yanlis, " \n");
        s += satir(toplam + d.bos(), OzelAlanType::bos, " \n");
        s += satir(toplam + g.net(), OzelAlanType::net, " \n\n");
        s += satir(toplam + g.puan(), OzelAlanType::puan, " \n\n");
    }
    if (isKazanimAnaliz) {
        s += QStringLiteral("\n");
        s += satir(d.kazanimAnaliz(), OzelAlanType::kazanimAnaliz, " \n\n");
    }
    s += satir(g.siralama(), OzelAlanType::siralama, " \n");
    s += satir(g.itemSayisi(g.ogrenci()), OzelAlanType::sinavaKatilanOgrenciSayisi, " \n");
    x->d = s;
    return x;
}

// Changes the given object and returns it. The ids used here stay below 1000, where onSilToplu of
// the list controller deletes through the service.
MesajSablonStandart::Sablon MesajSablonStandart::_sistem(Sablon sablon, int64_t id)
{
    sablon->a = id;
    sablon->e = 1;
    return sablon;
}

MesajSablonStandart::Sablon MesajSablonStandart::basit() { return _sistem(_basitSablon(), 1); }

MesajSablonStandart::Sablon MesajSablonStandart::detayli()
{
    return _sistem(_detayliSablon(DilGenel::inst().detayli()), 2);
}

MesajSablonStandart::Sablon MesajSablonStandart::dersSonuclariOzet()
{
    return _sistem(_detayliSablon(Dil::inst().dersSonuclariOzet(), false, true), 3);
}

MesajSablonStandart::Sablon MesajSablonStandart::dersSonuclariDetayli()
{
    return _sistem(_detayliSablon(Dil::inst().dersSonuclariDetayli(), true), 4);
}

MesajSablonStandart::Sablon MesajSablonStandart::dersKazanimAnaliz()
{
    const Dil& d = Dil::inst();
    // Both course flags are false, so this is the plain totals layout with the analysis block
    // added.
    return _sistem(_detayliSablon(d.ders() + QStringLiteral(" ") + d.kazanimAnaliz(), false, false, true), 5);
}

StandartDataServis::Liste<MesajSablonEntity> MesajSablonStandart::liste()
{
    return {basit(), detayli(), dersSonuclariOzet(), dersSonuclariDetayli(), dersKazanimAnaliz()};
}

QCoro::Task<void> MesajSablonStandart::standartOlustur()
{
    // Each insert is awaited before the next starts, which keeps the id order; the change event
    // below is not waited for.
    for (const Sablon& s : liste()) {
        auto t = StandartDataServis::mesajSablonYoksaEkle(s);
        co_await t;
    }
    auto o = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(o);
}
