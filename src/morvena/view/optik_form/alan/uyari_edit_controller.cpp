/*
 * Edits a working copy of one notice and hands the result to the caller when the screen closes.
 * yuklendi fills the copy and the text observables from the argument; the screen then writes typed
 * texts to the observables, not to the copy. Saving validates, moves the texts into the copy, and
 * either overwrites the source notice or puts a copy in eklenenler. girdileriSakla records the
 * inputs that count as unchanged, so it has to run after each load and before closing on a save.
 */
#include "morvena/view/optik_form/alan/uyari_edit_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/alan/optik_edit_helper.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

#include <exception>

UyariEditController::UyariEditController() { baslik.set(yeniBaslik()); }

QString UyariEditController::yeniBaslik()
{
    return StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().yeniItem(Dil::inst().bilgilendirmeAlani()));
}

QStringList UyariEditController::resimUzantilari()
{
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("bmp"),
            QStringLiteral("webp"), QStringLiteral("gif"), QStringLiteral("tif"), QStringLiteral("tiff"),
            QStringLiteral("apng")};
}

void UyariEditController::onReady()
{
    // A QCoro task starts at once and yuklendi awaits nothing, so it has finished when onReady
    // returns.
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> UyariEditController::yuklendi()
{
    const auto* arg = argumentAs<UyariEditControllerArgument>();
    // Without this first record _saklananlar would be an empty list, and a screen opened with no
    // argument would count as changed.
    girdileriSakla();
    if (!arg)
        co_return;
    form = arg->form;
    if (!arg->uyari) {
        uyari = OptikFormUyariEntity{};
        try {
            uyari.a = UniqIdHelper::getUniqueInt();
        } catch (const UniqIdHatasi& e) {
            // Without an id a picture would be stored under id 0 and orphaned: nothing to edit.
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("UyariEditController->yuklendi"));
            // isGuncelleme is still false here, so the caller receives the empty eklenenler list.
            ekrandanCik();
            co_return;
        }
        bildir();
        girdileriSakla();
        co_return;
    }
    // A plain pointer to a notice inside the form's list: it must stay valid until the editor
    // closes, and the same address later tells this notice from the others.
    kaynak = arg->uyari;
    isGuncelleme.set(true);
    uyari.setKopya(*kaynak);
    aciklamaMetni.set(uyari.d);
    solMetni.set(QString::number(uyari.e));
    ustMetni.set(QString::number(uyari.f));
    genislikMetni.set(QString::number(uyari.g));
    yukseklikMetni.set(QString::number(uyari.h));
    // Recorded only after the loaded texts are set; any earlier, an untouched notice would count
    // as changed.
    girdileriSakla();
    bildir();
    const DilGenel& g = DilGenel::inst();
    baslik.set(yeniBaslik());
    if (uyari.k == 1) {
        baslik.set(g.aciklama());
    } else if (uyari.k == 2) {
        baslik.set(g.fotograf());
    } else if (uyari.k == 3) {
        isBusy.set(true);
        std::optional<QByteArray> bayt;
        try {
            // A failed read is only logged: bayt stays empty and the editor opens without a
            // picture.
            bayt = ResimOlusturucu::getOptikFormUyariEntityImage(uyari);
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("UyariEditController->yuklendi"));
        }
        resim.set(bayt);
        isBusy.set(false);
    }
}

void UyariEditController::onTurSecildi(int64_t tur)
{
    // The typed texts stay when the kind changes, so switching away and back loses nothing before
    // a save.
    uyari.k = tur;
    bildir();
}

QString UyariEditController::resimHatasi(const QByteArray& bayt)
{
    if (bayt.isEmpty())
        return QStringLiteral("empty file");
    if (bayt.size() > resimEnFazlaBayt)
        return QStringLiteral("file larger than 20 MB");
    QBuffer tampon;
    tampon.setData(bayt);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    if (!okuyucu.canRead())
        return QStringLiteral("not an image");
    // The size is checked before decoding, so a huge picture is refused without being unpacked:
    // 8000 x 6000 is 48,000,000 pixels, over the limit. The product is taken in 64 bits because it
    // can overflow an int.
    const QSize boy = okuyucu.size();
    if (boy.isValid() && qint64(boy.width()) * qint64(boy.height()) > resimEnFazlaPiksel)
        return QStringLiteral("image larger than 40 million pixels");
    const QImage img = okuyucu.read();
    if (img.isNull())
        return okuyucu.errorString();
    // Catches formats whose size the reader could not tell before decoding.
    if (qint64(img.width()) * qint64(img.height()) > resimEnFazlaPiksel)
        return QStringLiteral("image larger than 40 million pixels");
    return {};
}

QCoro::Task<void> UyariEditController::onResimSec()
{
    // The controller may be destroyed while the file dialog is open, so after the co_await no
    // member may be touched before bu is checked.
    QPointer<UyariEditController> bu(this);
    isBusy.set(true);
    try {
        auto sec = FileHelper::dosyaSecDialog(DosyaType::custom, false, resimUzantilari());
        const QStringList yollar = co_await sec;
        if (!bu)
            co_return;
        if (!yollar.isEmpty()) {
            const QString yol = yollar.first();
            QString hata;
            QByteArray bayt;
            if (QFileInfo(yol).size() > resimEnFazlaBayt) {
                hata = QStringLiteral("file larger than 20 MB");
            } else {
                QFile dosya(yol);
                if (!dosya.open(QIODevice::ReadOnly))
                    throw std::runtime_error(dosya.errorString().toStdString());
                // Asks for one byte over the limit, so a file that grew after the size check is
                // still refused by resimHatasi instead of being cut off at the limit.
                bayt = dosya.read(resimEnFazlaBayt + 1);
                hata = resimHatasi(bayt);
            }
            bool yazildi = false;
            if (hata.isEmpty()) {
                yazildi = ResimOlusturucu::setOptikFormUyariEntityImage(uyari, bayt);
            } else {
                LogHelper::ekleStatik(hata + QStringLiteral(": ") + yol,
                                      QStringLiteral("UyariEditController->onResimSec"));
            }
            // A refused picture and a failed write end alike: the user gets a general notice, the
            // detail of a refusal goes to the log, and the picture shown before stays.
            if (!yazildi) {
                ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
            } else {
                // girdiler holds no picture, so this flag is what makes a new one count as a
                // change.
                _resimSecildi = true;
                resim.set(bayt);
            }
        }
    } catch (const std::exception& e) {
        if (bu) {
            ServisBildirim::hata(QString::fromUtf8(e.what()));
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("UyariEditController->onResimSec"));
        }
    }
    if (bu)
        isBusy.set(false);
}

void UyariEditController::onResimKirp()
{
    // The desktop has no cropper.
    ServisBildirim::uyari(DilGenel::inst().buIslemiMobildeYapabilirsiniz());
}

QString UyariEditController::turHatasi() const
{
    return uyari.k == 0 ? DilGenel::inst().itemSecmediniz(DilGenel::inst().tur()) : QString();
}

QString UyariEditController::aciklamaHatasi() const
{
    return isAciklamaSatiri() && aciklamaMetni().trimmed().isEmpty() ? DilGenel::inst().bosBirakmayiniz() : QString();
}

QString UyariEditController::genislikHatasi() const
{
    // Required for every kind, unlike the text and the height, which are checked only while their
    // rows apply.
    return genislikMetni().trimmed().isEmpty() ? DilGenel::inst().bosBirakmayiniz() : QString();
}

QString UyariEditController::yukseklikHatasi() const
{
    return isYukseklikSatiri() && yukseklikMetni().trimmed().isEmpty() ? DilGenel::inst().bosBirakmayiniz()
                                                                       : QString();
}

bool UyariEditController::girdilerGecerli() const
{
    return turHatasi().isEmpty() && aciklamaHatasi().isEmpty() && genislikHatasi().isEmpty() &&
           yukseklikHatasi().isEmpty();
}

// Until this runs, the place and size in uyari are those from loading. Text typed before switching
// to another kind is dropped here.
void UyariEditController::_kayitOncesiKontroller()
{
    uyari.e = OptikEditHelper::sayi(solMetni(), 0);
    uyari.f = OptikEditHelper::sayi(ustMetni(), 0);
    uyari.g = OptikEditHelper::sayi(genislikMetni(), 8);
    uyari.h = OptikEditHelper::sayi(yukseklikMetni(), 2);
    uyari.d = uyari.k == 1 ? aciklamaMetni() : QString();
}

bool UyariEditController::_isGecerli()
{
    const DilGenel& g = DilGenel::inst();
    const bool sonuc = girdilerGecerli();
    if (!sonuc) {
        // The count going above zero makes the screen show the messages of all rows, touched or
        // not.
        dogrulama.set(dogrulama() + 1);
        ServisBildirim::uyari(g.gerekliAlanlariDoldurunuz());
    }
    if (uyari.k == 2 && form) {
        // A form takes one photo place. The edited notice is skipped by address so that it can be
        // saved again; for a new notice kaynak is null, so any photo place in the list refuses it.
        for (const auto& x : form->uyarilar)
            if (x.k == 2 && &x != kaynak) {
                ServisBildirim::uyari(g.itemZatenMevcut(g.fotograf()));
                return false;
            }
    }
    _kayitOncesiKontroller();
    // A negative place becomes 0, a negative size goes back to 8 wide or 2 high; 0 itself is kept.
    if (uyari.e < 0)
        uyari.e = 0;
    if (uyari.f < 0)
        uyari.f = 0;
    if (uyari.g < 0)
        uyari.g = 8;
    if (uyari.h < 0)
        uyari.h = 2;
    return sonuc;
}

void UyariEditController::onEkle()
{
    if (!_isGecerli())
        return;
    eklenenler.push_back(uyari.getKopya());
    girdileriSakla();
    ekrandanCik();
}

void UyariEditController::onGuncelle()
{
    if (!_isGecerli())
        return;
    if (kaynak)
        kaynak->setKopya(uyari);
    guncellendi = true;
    girdileriSakla();
    ekrandanCik();
}

void UyariEditController::kaydet()
{
    isGuncelleme() ? onGuncelle() : onEkle();
}

std::any UyariEditController::sonuc() const
{
    // The caller must cast to the right type: an update gives the kaynak pointer, or an empty any
    // if it was not saved, while adding gives the eklenenler vector, empty if nothing was added.
    if (isGuncelleme())
        return guncellendi ? std::any(kaynak) : std::any();
    return eklenenler;
}

QStringList UyariEditController::girdiler() const
{
    return {QString::number(uyari.k), aciklamaMetni(), solMetni(), ustMetni(), genislikMetni(), yukseklikMetni()};
}

void UyariEditController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void UyariEditController::ekrandanCik()
{
    OptikEditHelper::kapat(this, sonuc());
}
