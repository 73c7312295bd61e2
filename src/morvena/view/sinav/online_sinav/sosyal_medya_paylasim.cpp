/*
 * Turns one exam into material for inviting students: a join link with an enciphered payload, a
 * text and subject around it, and a QR picture written to a temporary file. isInit has to finish
 * with true before the copy and share methods are of use, because it fills the fields they read.
 * Link, text and subject are built in that order, since the text contains the link and the subject
 * later names the picture file. The share methods return false as long as no picture path is set.
 */
#include "morvena/view/sinav/online_sinav/sosyal_medya_paylasim.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/uzak_host_ayar.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/view/kullanici/kullanici_giris_controller.h"
#include "arayuz/view/kullanici/qr_kod_widget.h"
#include "morvena/core/dil.h"
#include "morvena/view/sinav/online_sinav/quilora_sinav_data.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QUrl>

#include <exception>

QString SosyalMedyaPaylasim::getSifreliMetin(const QuiloraSinavData& data)
{
    const QString sifreli = Sifreleme::sifreleAES(QString::fromStdString(data.toJson().dump()));
    // encodeURIComponent: letters, digits and - _ . ! ~ * ' ( ) stay.
    const QByteArray kodlu = QUrl::toPercentEncoding(sifreli, QByteArrayLiteral("!*'()"));
    // Percent-encoded text is pure ASCII, so reading it as Latin-1 loses nothing. The encoding
    // matters because a bare + or & in the cipher text would change the query value.
    return UzakHostAyar::httpsAdres(UzakHostAyar::quiloraKatilim(), QStringLiteral("/quilora?s=")) +
           QString::fromLatin1(kodlu);
}

QString SosyalMedyaPaylasim::getPaylasimMetni(const KullaniciData& k, const SinavEntity& s, const QString& link)
{
    // Empty strings in the list become blank lines when the lines are joined, which separates the
    // blocks.
    const DilGenel& dil = DilGenel::inst();
    QStringList satirlar{dil.ogretmen(), k.e.toUpper(), QString(),
                         StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemAd(Dil::inst().sinav())), s.c.toUpper(),
                         QString()};
    // A start or end time of 0 or less counts as not set, and its whole block is left out, blank
    // line included.
    if (s.n > 0)
        satirlar << dil.baslangic() << ZamanHelper::getTarihUzunFromTimeSpan(s.n) << QString();
    if (s.o > 0)
        satirlar << dil.bitis() << ZamanHelper::getTarihUzunFromTimeSpan(s.o) << QString();
    satirlar << Dil::inst().sinavaKatil() << link;
    return satirlar.join(QLatin1Char('\n'));
}

QString SosyalMedyaPaylasim::getPaylasimKonusu(const SinavEntity& s)
{
    return Dil::inst().onlineSinav() + QStringLiteral(" : ") + s.c.toUpper();
}

QImage SosyalMedyaPaylasim::qrResmi(const QString& link, qreal oran)
{
    constexpr int kenar = 400;
    constexpr int bosluk = 2;
    if (oran <= 0)
        oran = 1;
    // At a ratio of 2 the image holds 800 × 800 pixels, while the painter below still works in 400
    // × 400 units.
    QImage resim(QSize(kenar, kenar) * oran, QImage::Format_RGB32);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::white);
    const QImage moduller = QrKodWidget::modulResmi(link);
    if (moduller.isNull())
        return resim;
    QPainter p(&resim);
    // Smoothing would blur the edges of the modules when the small picture is scaled up to 396 ×
    // 396 units.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRectF(bosluk, bosluk, kenar - 2 * bosluk, kenar - 2 * bosluk), moduller);
    return resim;
}

QCoro::Task<bool> SosyalMedyaPaylasim::isInit(SinavEntity s)
{
    sinav = std::move(s);
    auto k = KullaniciServis::inst().getKullaniciData();
    kullanici = co_await k;
    auto g = KullaniciServis::inst().isGirisYapilmis();
    const bool girisli = co_await g;
    // Both tests are needed: the link carries the user id, so a signed-in state without a positive
    // id cannot produce one.
    if (girisli && kullanici.a > 0) {
        QuiloraSinavData data;
        data.a = kullanici.a;
        data.b = sinav.a;
        try {
            katilimLinki = getSifreliMetin(data);
            paylasimMetni = getPaylasimMetni(kullanici, sinav, katilimLinki);
            paylasimKonusu = getPaylasimKonusu(sinav);
            // A false here leaves the try block normally and ends at the same warning as an
            // exception.
            if (_setQrKodUrl())
                co_return true;
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("SosyalMedyaPaylasim->isInit"));
        }
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return false;
    }
    auto soru = KullaniciGirisController::oturumAcmakIstermisiniz();
    co_await soru;
    co_return false;
}

bool SosyalMedyaPaylasim::_setQrKodUrl()
{
    // The pixel ratio exists only on a QGuiApplication; under a plain core application the picture
    // is made at ratio 1.
    const qreal oran = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                           ? qGuiApp->devicePixelRatio()
                           : 1.0;
    const QImage resim = qrResmi(katilimLinki, oran);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    if (!resim.save(&tampon, "PNG"))
        return false;
    // The subject names the file; its slashes are dropped by the safe name.
    qrResimYolu = FileHelper::dosyaYazGecici(png, paylasimKonusu + QStringLiteral(".png"));
    return true;
}

QCoro::Task<bool> SosyalMedyaPaylasim::mesajHafizayaKopyala()
{
    if (auto* pano = QGuiApplication::clipboard())
        pano->setText(paylasimMetni);
    ServisBildirim::bilgi(DilGenel::inst().itemHafizayaKopyalandi(DilGenel::inst().mesaj()));
    co_return true;
}

QCoro::Task<bool> SosyalMedyaPaylasim::qrPaylas()
{
    if (!qrResimYolu)
        co_return false;
    auto t = FileHelper::paylas({*qrResimYolu});
    co_return co_await t;
}

QCoro::Task<bool> SosyalMedyaPaylasim::qrVeMesajPaylas()
{
    if (!qrResimYolu)
        co_return false;
    auto t = FileHelper::paylasDosya(*qrResimYolu, paylasimKonusu, paylasimMetni);
    co_return co_await t;
}
