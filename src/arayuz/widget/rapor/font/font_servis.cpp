/*
 * Supplies the font bytes for reports and reminds the user when no font is chosen. Both coroutines
 * start from the same box lookup: a record found there supplies the bytes and silences the
 * reminder, while an empty box leads to the built-in font or to the question. Failures while
 * getting bytes end in one shared reporting path, so the awaiting caller sees an empty optional
 * instead of a standard exception.
 */
#include "arayuz/widget/rapor/font/font_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/pdf/pdf_font.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QDebug>

#include <exception>

std::shared_ptr<RaporFont> FontServis::getFont()
{
    Kutu<RaporFont>& kutu = GenelHiveServis::_raporFont();
    // The first record counts as the chosen font, and index 0 is read only once the box is known
    // to hold something.
    if (kutu.isEmpty())
        return nullptr;
    return kutu.getAt(0);
}

QCoro::Task<std::optional<QByteArray>> FontServis::getByteData()
{
    // Declared outside the try so that an unreadable built-in font and a caught exception both
    // reach the notification and log below.
    QString hata;
    try {
        if (std::shared_ptr<RaporFont> font = getFont()) {
            std::optional<QByteArray> bytes = font->dosya;
            co_return bytes;
        }
        std::optional<QByteArray> bytes = standartFontOkuyucu
                                              ? standartFontOkuyucu()
                                              : PdfFont::yerlesikFont(QString::fromLatin1(standartFontAdi));
        // An empty array counts as unreadable here, just like a missing one.
        if (bytes && !bytes->isEmpty())
            co_return bytes;
        hata = QStringLiteral("Font okunamadı: ") + QString::fromLatin1(standartFontAdi);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    Bildirim::hata(hata);
    LogHelper::ekleStatik(hata, QStringLiteral("FontServis"));
    co_return std::nullopt;
}

QCoro::Task<void> FontServis::isFontSecilmediyseUyar()
{
    if (getFont())
        co_return;
    const DilGenel& dil = DilGenel::inst();
    DialogSecenek secenek;
    secenek.baslik = dil.uyari();
    secenek.mesaj = dil.raporFontSecUyari();
    secenek.olumsuzYazi = dil.iptal();
    secenek.olumluYazi = dil.evet();
    auto soru = Dialoglar::goster(std::move(secenek));
    const bool evet = co_await soru;
    if (!evet)
        co_return;
    Navigasyon& nav = Navigasyon::instance();
    if (!nav.kayitli(grupEkranRota)) {
        // The font screens are not part of this build: the built-in font serves every report.
        qInfo().noquote() << "FontServis->isFontSecilmediyseUyar: no font screen";
        co_return;
    }
    auto ekran = nav.pushBekle(grupEkranRota);
    co_await ekran;
}
