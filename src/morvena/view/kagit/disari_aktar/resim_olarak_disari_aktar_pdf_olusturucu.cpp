/*
 * Lays out the PDF of sheet pictures, one page per paper. The constructor hands the font and the
 * page options to the base class and keeps the papers, and icerik turns them into blocks in the
 * order given. Each page starts with the caption from getBaslik, and the picture follows when
 * there is one. Pictures are expected to be readable already, since nothing here checks them.
 */
#include "morvena/view/kagit/disari_aktar/resim_olarak_disari_aktar_pdf_olusturucu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "morvena/core/dil.h"
#include "morvena/core/tema_sabitleri.h"
#include "morvena/view/kagit/disari_aktar/disari_aktar_controller.h"

namespace {
// Built in a function because the options are needed in the initialiser list, before the
// constructor body runs.
PdfOlusturucuSecenekler rodSecenekler(const QString& sinavAdi)
{
    PdfOlusturucuSecenekler s;
    s.headerSol = sinavAdi;
    return s;
}
}

ResimOlarakDisariAktarPdfOlusturucu::ResimOlarakDisariAktarPdfOlusturucu(std::optional<QByteArray> fontData,
                                                                         std::vector<KagitDisariAktarData> sayfalarGelen,
                                                                         int basamak, const QString& sinavAdi)
    : PdfOlusturucuBase(0, 0, std::move(fontData), true, 1, TemaSabitleri::acikTema(), rodSecenekler(sinavAdi)),
      dilGenel(DilGenel::inst()), dil(Dil::inst()), sayfalar(std::move(sayfalarGelen)), basamakAded(basamak)
{
}

QString ResimOlarakDisariAktarPdfOlusturucu::getBaslik(const KagitEntity& k) const
{
    const QString bosluk(4, QLatin1Char(' '));
    const QString iki = QStringLiteral(":");
    double net = 0;
    double puan = 0;
    // Sums are rounded once, at the end. Three nets of 3.33 at one decimal give 9.99 and so
    // "10.0", where rounding each first would give 9.9.
    for (const SonucEntity& s : k.sonuclar) {
        net += s.l;
        puan += s.m;
    }
    // Each group ends with four spaces, which keep it apart from its neighbour whichever way the
    // groups run.
    const std::vector<QString> gruplar = {
        ListeExtension::toDizDil(std::vector<QString>{k.e.value_or(QString()), k.f, k.d, bosluk}),
        ListeExtension::toDizDil(std::vector<QString>{dil.dogru(), iki, QString::number(k.getToplamDogru()), bosluk}),
        ListeExtension::toDizDil(std::vector<QString>{dil.yanlis(), iki, QString::number(k.getToplamYanlis()), bosluk}),
        ListeExtension::toDizDil(std::vector<QString>{dil.bos(), iki, QString::number(k.getToplamBos()), bosluk}),
        ListeExtension::toDizDil(std::vector<QString>{dilGenel.net(), iki,
                                                      DisariAktarController::sayiYaz(MatematikHelper::yuvarla(net, basamakAded)), bosluk}),
        ListeExtension::toDizDil(std::vector<QString>{dilGenel.puan(), iki,
                                                      DisariAktarController::sayiYaz(MatematikHelper::yuvarla(puan, basamakAded)), bosluk}),
    };
    return ListeExtension::toDizDil(gruplar);
}

QList<PdfBlok> ResimOlarakDisariAktarPdfOlusturucu::icerik()
{
    QList<PdfBlok> bloklar;
    PdfYaziStili stil;
    stil.boyut = buyukBoyut();
    stil.renk = yaziRengi;
    // 60 percent of an A4 sheet of 21 x 29.7 cm, so the box has A4 proportions.
    const QSizeF kutu(12.6 * kCm, 17.82 * kCm);
    for (size_t i = 0; i < sayfalar.size(); ++i) {
        const KagitDisariAktarData& s = sayfalar[i];
        QList<PdfBlok> sayfa = {PdfBlok::metin(getBaslik(s.kagit), stil, Qt::AlignHCenter)};
        if (s.resim) {
            sayfa << PdfBlok::bosluk(8);
            sayfa << PdfBlok::resim(*s.resim, kutu, false, Qt::AlignHCenter);
        }
        bloklar << PdfBlok::kutu(sayfa, PdfBosluk{8, 8, 8, 8});
        // Breaks go between papers only: three papers get two breaks, and no blank page follows
        // the last.
        if (i + 1 < sayfalar.size())
            bloklar << PdfBlok::sayfaSonu();
    }
    return bloklar;
}
