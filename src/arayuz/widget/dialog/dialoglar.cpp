/*
 * Fills a DialogIstek for each kind of question, hands it to the active presenter and turns the
 * DialogCevap into a yes or no, a number or a name. goster is the base of the confirmations: the
 * discard question and the web link variant go through it, and it calls itself for extra steps.
 * The input dialogs use adedOku, adedHatasi and adHatasi both for the checks they give the
 * presenter and for reading its answer, so a rule changed there changes in both places.
 */
#include "arayuz/widget/dialog/dialoglar.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// The detail of an extra step: the caller's control above the count text.
DialogKontrol sayimliDetay(DialogKontrol detay, QString sayim)
{
    // The builder runs after this function has returned, so it owns its copies. It calls detay
    // without testing it, so the caller must pass a control that is set; a null widget from detay
    // is fine and leaves the count text alone in the box.
    return [detay = std::move(detay), sayim = std::move(sayim)](QWidget* ebeveyn) -> QWidget* {
        auto* kutu = new QWidget(ebeveyn);
        auto* duzen = new QVBoxLayout(kutu);
        duzen->setContentsMargins(0, 0, 0, 0);
        if (QWidget* ic = detay(kutu))
            duzen->addWidget(ic);
        auto* yazi = new QLabel(QStringLiteral("\n\n") + sayim, kutu);
        yazi->setWordWrap(true);
        duzen->addWidget(yazi);
        return kutu;
    };
}
}

QCoro::Task<bool> Dialoglar::goster(Secenek secenek)
{
    Navigasyon::instance().baglam();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::onay;
    istek.baslik = secenek.baslik;
    istek.mesaj = secenek.mesaj;
    istek.detay = secenek.mesajDetay;
    istek.onayMetni = secenek.olumluYazi;
    istek.iptalMetni = secenek.olumsuzYazi;
    istek.olumsuzEylem = secenek.olumsuzEylem;
    istek.sadeceVerilenDugmeler = true;
    istek.iptalEdilebilir = secenek.barrierDismissible;
    // A count of extra steps makes the question destructive by itself, even with yikici left
    // false.
    const bool yikici = secenek.yikici || secenek.ekOnaySayisi > 0;
    istek.guvenliVarsayilan = yikici;
    auto gorev = DialogSunucu::aktif().goster(std::move(istek));
    const DialogCevap cevap = co_await gorev;
    if (!cevap.kabul)
        co_return false;

    // The count shown goes down to 1: with ekOnaySayisi 2 the user sees the first question, then a
    // step saying 2, then one saying 1. A no at any step ends the whole question with false.
    for (int kalan = secenek.ekOnaySayisi; kalan >= 1; --kalan) {
        const QString sayim = DilGenel::inst().adetKezDahaOnaylamalisiniz(kalan);
        // ekOnaySayisi stays 0 in the step, which ends the recursion after one level. That is also
        // why yikici must be passed on below: a step has no count of its own to imply it.
        Secenek adim;
        adim.baslik = secenek.baslik;
        if (secenek.mesajDetay) {
            adim.mesaj = secenek.mesaj;
            adim.mesajDetay = sayimliDetay(secenek.mesajDetay, sayim);
        } else {
            adim.mesaj = secenek.mesaj + QStringLiteral("\n\n") + sayim;
        }
        adim.olumluYazi = secenek.olumluYazi;
        adim.olumsuzYazi = DilGenel::inst().iptal();
        adim.barrierDismissible = secenek.barrierDismissible;
        adim.yikici = yikici;
        auto adimGorevi = goster(std::move(adim));
        const bool evet = co_await adimGorevi;
        if (!evet)
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> Dialoglar::degisikliklerAtilsinMi()
{
    const DilGenel& g = DilGenel::inst();
    Secenek s;
    s.baslik = g.uyari();
    s.mesaj = g.yazdiginizDegisikliklerKaybolacak();
    s.olumluYazi = g.degisiklikleriAt();
    s.olumsuzYazi = g.duzenlemeyeDevamEt();
    s.yikici = true;
    auto soru = goster(std::move(s));
    co_return co_await soru;
}

void Dialoglar::degisiklikVarsaSorKapat(QObject* sahip, bool degisiklikVar, std::function<void()> kapat)
{
    if (!degisiklikVar) {
        kapat();
        return;
    }
    // One question at a time: a second close while it is open is dropped.
    if (sahip->property("atilsinMiSoruluyor").toBool())
        return;
    // The flag lives on the owner as a dynamic property, so separate calls for the same object see
    // it and it goes away with the object.
    sahip->setProperty("atilsinMiSoruluyor", true);
    // The coroutine takes its data as parameters, not captures. Parameters are kept in the
    // coroutine frame, while captures would live in this local lambda, which is gone once the
    // function returns with the question still open.
    auto sor = [](QPointer<QObject> s, std::function<void()> k) -> QCoro::Task<void> {
        bool at = false;
        try {
            auto soru = degisikliklerAtilsinMi();
            at = co_await soru;
        } catch (const std::exception& e) {
            // After a failure `at` is still false, so the changes are kept, and the flag below is
            // cleared so that a later close can ask again.
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("Dialoglar->degisiklikVarsaSorKapat"));
        }
        // The owner may have been deleted while the question was open; then neither it nor the
        // close action is touched.
        if (!s)
            co_return;
        // Cleared before the close action, which may destroy the owner.
        s->setProperty("atilsinMiSoruluyor", false);
        if (at)
            k();
    };
    // A QCoro task starts at once and runs on when its Task object is dropped, so nobody has to
    // wait for it.
    auto t = sor(QPointer<QObject>(sahip), std::move(kapat));
    Q_UNUSED(t);
}

std::optional<qint64> Dialoglar::adedOku(const QString& metin)
{
    static const QRegularExpression tamSayi(QStringLiteral("^[+-]?[0-9]+$"));
    QString t = metin;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Blanks around the number are allowed: " 42 " reads as 42 and "+7" as 7. "1,5" becomes "1.5"
    // and fails the pattern, as does empty text.
    t = t.trimmed();
    if (!tamSayi.match(t).hasMatch())
        return std::nullopt;
    bool tamam = false;
    const qint64 sayi = t.toLongLong(&tamam);
    // The pattern sets no limit on length, so a number beyond the qint64 range, such as
    // 9223372036854775808, is turned away here.
    if (!tamam)
        return std::nullopt;
    return sayi;
}

QString Dialoglar::adedHatasi(const QString& metin)
{
    if (adedOku(metin))
        return {};
    // The search starts at index 1, so "1,5" gets the message about the comma while ",5" gets the
    // general one.
    if (metin.indexOf(QLatin1Char(','), 1) > 0)
        return DilGenel::inst().itemKullanmayin(QStringLiteral(","));
    return DilGenel::inst().sayisalDegerGiriniz();
}

QString Dialoglar::adHatasi(const QString& metin)
{
    if (metin.isEmpty())
        return DilGenel::inst().bosBirakmayiniz();
    if (metin.contains(QLatin1Char('\\')))
        return DilGenel::inst().itemKullanmayin(QStringLiteral("\\"));
    if (metin.contains(QLatin1Char('/')))
        return DilGenel::inst().itemKullanmayin(QStringLiteral("/"));
    return {};
}

QCoro::Task<std::optional<qint64>> Dialoglar::adedDialog(QString etiket, QString baslik, bool barrierDismissible,
                                                         std::optional<qint64> seciliDeger)
{
    Navigasyon::instance().baglam();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::sayiGiris;
    istek.baslik = baslik;
    istek.ipucu = etiket;
    istek.metin = seciliDeger ? QString::number(*seciliDeger) : QString();
    istek.sadeceRakam = true;
    istek.dogrula = &Dialoglar::adedHatasi;
    istek.onayla = [](const QString& t) { return adedOku(t).has_value(); };
    istek.onayMetni = DilGenel::inst().tamam();
    istek.iptalMetni = DilGenel::inst().iptal();
    istek.sadeceVerilenDugmeler = true;
    istek.iptalEdilebilir = barrierDismissible;
    auto gorev = DialogSunucu::aktif().goster(std::move(istek));
    const DialogCevap cevap = co_await gorev;
    if (!cevap.kabul)
        co_return std::nullopt;
    // The text is read by the same function that onayla used, so a confirmed text that is no whole
    // number still gives nothing.
    co_return adedOku(cevap.metin);
}

QCoro::Task<std::optional<QString>> Dialoglar::adDialog(QString etiket, QString baslik, std::optional<QString> seciliDeger)
{
    Navigasyon::instance().baglam();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::metinGiris;
    istek.baslik = baslik;
    istek.ipucu = etiket;
    istek.metin = seciliDeger.value_or(QString());
    istek.cokSatirli = true;
    istek.dogrula = &Dialoglar::adHatasi;
    istek.onayla = [](const QString& t) {
        const QString hata = adHatasi(t);
        if (hata.isEmpty())
            return true;
        Bildirim::uyari(hata);
        return false;
    };
    istek.onayMetni = DilGenel::inst().tamam();
    istek.iptalMetni = DilGenel::inst().atla();
    istek.sadeceVerilenDugmeler = true;
    auto gorev = DialogSunucu::aktif().goster(std::move(istek));
    const DialogCevap cevap = co_await gorev;
    // The rule is applied again to the returned text, so a name with a slash cannot get out
    // whatever the presenter accepted. Such a name and a skip look the same to the caller.
    if (!cevap.kabul || !adHatasi(cevap.metin).isEmpty())
        co_return std::nullopt;
    co_return cevap.metin.trimmed();
}

QCoro::Task<bool> Dialoglar::gosterWebYonlendirme(QString baslik, QString mesaj, QString olumluYazi, QString webAdresi,
                                                  QString linkYazi, QString olumsuzYazi, int ekOnaySayisi)
{
    Secenek secenek;
    secenek.baslik = baslik;
    secenek.mesaj = mesaj + QStringLiteral("\n\n");
    // goster runs this builder again for each extra step, so the link appears there too and the
    // captured strings must stay usable after the first call.
    secenek.mesajDetay = [webAdresi, linkYazi](QWidget* ebeveyn) -> QWidget* {
        auto* link = new QLabel(ebeveyn);
        link->setObjectName(QStringLiteral("webLink"));
        // A page the deployment does not give is named, greyed, with why it does not open.
        if (!InternetHelper::isKurulumdaVar(webAdresi)) {
            link->setText(linkYazi + QStringLiteral(" (") + DilGenel::inst().buKurulumdaKullanilamiyor() + u')');
            link->setEnabled(false);
            link->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
            return link;
        }
        // The link text is escaped because the label reads it as HTML. The href is a mere
        // placeholder that makes the label emit linkActivated; the address itself comes from the
        // capture below.
        link->setText(QStringLiteral("<a href=\"#\" style=\"color:#2196F3\">%1</a>").arg(linkYazi.toHtmlEscaped()));
        link->setTextFormat(Qt::RichText);
        link->setCursor(Qt::PointingHandCursor);
        // AlignLeading follows the text direction: right under a right-to-left interface.
        link->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        QObject::connect(link, &QLabel::linkActivated, link, [webAdresi] {
            InternetHelper::webSayfasiniAc(webAdresi);
        });
        return link;
    };
    secenek.olumluYazi = olumluYazi;
    secenek.olumsuzYazi = olumsuzYazi;
    secenek.barrierDismissible = true;
    secenek.ekOnaySayisi = ekOnaySayisi;
    auto gorev = goster(std::move(secenek));
    co_return co_await gorev;
}
