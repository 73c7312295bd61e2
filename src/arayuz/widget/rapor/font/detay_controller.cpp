#include "arayuz/widget/rapor/font/detay_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/font/font_servis.h"

#include <QPainterPath>
#include <QPointer>
#include <QRawFont>

#include <exception>
#include <set>

namespace rapor_font {

namespace {
void hataGoster(const QString& metin, const QString& neden)
{
    Bildirim::hata(metin);
    LogHelper::ekleStatik(neden.isEmpty() ? metin : neden, QStringLiteral("DetayController->_fontIndir"));
}
}

void DetayController::yuklendi()
{
    const auto* a = argumentAs<DetayControllerArguments>();
    if (!a || !a->grup)
        return;
    fontGrup = a->grup;
    const Fontlar fontlar;
    liste.ata(fontlar.getListeFromSubset(fontGrup->subset));
}

QCoro::Task<void> DetayController::fontSec(Fontlar::Aile aile)
{
    // One download at a time: the overlay takes the taps, this the keys.
    if (isBusy() || !aile)
        co_return;
    QPointer<DetayController> ben(this);
    isBusy.set(true);
    auto indir = _fontIndir(aile);
    const bool tamam = co_await indir;
    if (!ben)
        co_return;
    isBusy.set(false);
    if (tamam)
        ekraniKapat(aile);
}

QCoro::Task<bool> DetayController::_fontIndir(Fontlar::Aile aile)
{
    const QString hataMetni = DilGenel::inst().islemGerceklestirilemedi();
    const QString adres = aile ? aile->url() : QString();
    if (adres.isEmpty()) {
        hataGoster(hataMetni, QStringLiteral("no download address for the family"));
        co_return false;
    }
    QPointer<DetayController> ben(this);
    // A font file is never larger than the check below takes: a longer answer stops at once.
    auto istek = HttpIstemci::inst().get(QUrl(adres), ServisAyar::dosyaZamanAsimiMs(), this, enBuyukDosya);
    const HttpYanit yanit = co_await istek;
    if (!ben)
        co_return false;
    if (!yanit.isBasarili()) {
        const QString neden =
            yanit.hata.isEmpty() ? QStringLiteral("HTTP %1 for %2").arg(yanit.durum).arg(adres) : yanit.hata;
        hataGoster(ServisHatasi::yanittan(yanit).metin(), neden);
        co_return false;
    }
    // Outside bytes: nothing is stored unless they are a font Qt can load.
    if (!isFontDosyasi(yanit.govde)) {
        hataGoster(hataMetni, QStringLiteral("not a font file (%1 bytes) from %2").arg(yanit.govde.size()).arg(adres));
        co_return false;
    }
    const QByteArray bayt(yanit.govde.constData(), yanit.govde.size());
    // A file that loads may still draw nothing (a glyph table past the end, empty, wild offsets), or
    // leave holes where the letters of names are: every report would print them blank.
    const QString ornek = fontGrup ? cizimOrnegi(*fontGrup) : QStringLiteral("0123456789");
    if (!isCiziyor(bayt, ornek)) {
        hataGoster(DilGenel::inst().itemFontDosyasiBozuk(aile->ad),
                   QStringLiteral("the font file of %1 from %2 draws no outlines").arg(aile->ad, adres));
        co_return false;
    }
    try {
        Kutu<RaporFont>& kutu = GenelHiveServis::_raporFont();
        // A refused write throws and leaves the box as it was, so the old font stays.
        if (std::shared_ptr<RaporFont> eski = FontServis::getFont())
            kutu.put(*eski->key(), RaporFont(aile->ad, bayt));
        else
            kutu.add(RaporFont(aile->ad, bayt));
    } catch (const std::exception& e) {
        hataGoster(QString::fromUtf8(e.what()), {});
        co_return false;
    }
    co_return true;
}

bool DetayController::isFontDosyasi(const QByteArray& bayt)
{
    if (bayt.size() < 12 || bayt.size() > enBuyukDosya)
        return false;
    const QByteArray imza = bayt.left(4);
    if (imza != QByteArray("\x00\x01\x00\x00", 4) && imza != "OTTO" && imza != "true" && imza != "ttcf")
        return false;
    const QRawFont font(bayt, 12);
    return font.isValid() && !font.familyName().isEmpty();
}

bool DetayController::isCiziyor(const QByteArray& bayt, const QString& ornek)
{
    const QRawFont font(bayt, 48);
    if (!font.isValid())
        return false;
    int cizilen = 0;
    for (const QChar harf : ornek) {
        if (!harf.isLetterOrNumber())
            continue;
        const QList<quint32> glifler = font.glyphIndexesForString(QString(harf));
        // A letter the family does not cover is no damage; one it maps must have an outline.
        if (glifler.size() != 1 || glifler.front() == 0)
            continue;
        if (font.pathForGlyph(glifler.front()).elementCount() == 0)
            return false;
        ++cizilen;
    }
    return cizilen > 0;
}

QString DetayController::cizimOrnegi(const FontGrupData& grup)
{
    std::set<QChar::Script> yazilar;
    for (const QChar harf : grup.ornek)
        if (harf.isLetter() && harf.script() != QChar::Script_Common && harf.script() != QChar::Script_Inherited)
            yazilar.insert(harf.script());
    QString ornek = grup.ornek + QStringLiteral("0123456789") + QString::fromUtf8("çğıİöşüÇĞIÖŞÜi");
    std::set<char16_t> eklenen;
    auto ekle = [&](QChar harf) {
        if (harf.isLetter() && eklenen.insert(harf.unicode()).second)
            ornek += harf;
    };
    for (const auto& dil : dilDataListe())
        for (const QChar harf : dil->ad)
            if (harf.isLetter() && yazilar.count(harf.script())) {
                ekle(harf);
                ekle(harf.toUpper());
                ekle(harf.toLower());
            }
    return ornek;
}

void DetayController::kapat()
{
    ekraniKapat({});
}

void DetayController::ekraniKapat(std::any sonuc)
{
    Navigasyon& nav = Navigasyon::instance();
    EkranBase* ust = nav.mevcut();
    if (!ust || ust->controller() != this)
        return;
    BildirimKuyrugu::inst().temizle();
    nav.pop(std::move(sonuc));
}

}
