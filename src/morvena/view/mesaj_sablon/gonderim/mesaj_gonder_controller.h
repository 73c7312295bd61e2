#pragma once

#include "arayuz/core/ad_deger.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_data.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonder_controller_argument.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_ayar.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_entity.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_entity.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KagitServis;

// One exam's result messages, one row per paper, each sent to the mother, the father or the
// student by an SMS or WhatsApp link; every link that opened is logged in table `p`.
class MesajGonderController : public ListeControllerBase<MesajData> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("MesajGonderEkran");

    // The pickers the load step asks; tests put their own in place.
    struct Baglantilar {
        std::function<QCoro::Task<std::shared_ptr<SinavEntity>>()> sinavSec;
        std::function<QCoro::Task<std::shared_ptr<MesajSablonEntity>>()> sablonSec;
    };
    static Baglantilar& baglantilar();

    MesajGonderController();
    ~MesajGonderController() override;

    Gozlenebilir<bool> mesajlariGoster{true};
    Gozlenebilir<QString> baslik{QString()};
    mesaj_sablon::Ayar ayar;
    // Bumped whenever the settings change, so that the view redraws.
    Gozlenebilir<int> ayarNesli{0};
    std::shared_ptr<MesajSablonEntity> sablon;
    // The class options and the chosen class; a change bumps ayarNesli.
    std::vector<AdDeger> sinifSecenekleri;
    AdDeger seciliSinif;
    QStringList siralamaTurleri;
    std::vector<SmsGonderimEntity> gonderimler;
    std::shared_ptr<KagitServis> kagitServis;
    std::vector<sinav::ogrenci_sonuclari::SinifData> siniflar;
    bool degisti = false;
    // The view's scroll position, read before a link opens and restored when the application is
    // active again.
    std::function<double()> kaydirmaKaynagi;
    double kaydirmaKonumu = 0.0;

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> verileriGetir();
    QCoro::Task<void> listele();
    void sirala(std::vector<std::shared_ptr<KagitEntity>>& kagitlar) const;
    std::shared_ptr<OgrenciEntity> getOgrenci(const QString& numara) const;
    QCoro::Task<void> onSinifDegisti(AdDeger sinif);
    QCoro::Task<bool> whatsappGondermeEkrani(Oge satir, std::optional<QString> telefon);
    QCoro::Task<bool> smsGondermeEkrani(Oge satir, std::optional<QString> telefon);
    // Stores one sent record; true when it was stored.
    QCoro::Task<bool> _gonderimEkle(Oge satir, std::optional<QString> telefon, int64_t kanal);
    QCoro::Task<void> gonderildiBilgisi(std::vector<SmsGonderimEntity> liste);
    QCoro::Task<void> itemDialog(Oge satir);
    void kopyala(const Oge& satir) const;
    QCoro::Task<void> paylas(Oge satir) const;
    QCoro::Task<void> ayarDialog();
    void mesajlariGosterDegistir() { mesajlariGoster.set(!mesajlariGoster()); }

    // The settings sheet's changes: each writes its setting, then lists again.
    QCoro::Task<void> onGruplandirmaDegisti(int deger);
    QCoro::Task<void> onSiralamaTuruDegisti(QString deger);
    QCoro::Task<void> onSiralamaMantigiDegisti(int deger);
    QCoro::Task<void> onSinavGrubuDegisti(bool deger);

    // The exam's name, with the row count unless setting 1 hides it.
    QString ekranBasligi() const;
    // The row's title: the message, or the paper's name while messages are hidden.
    QString satirBasligi(const MesajData& satir) const;
    static AdDeger sinifSecIlk();

protected:
    void onClose() override;

private:
    QCoro::Task<bool> _gonder(Oge satir, std::optional<QString> telefon, int64_t kanal);
    // Closes this screen when it is the top one.
    void ekraniKapat();
    void ayarYenile();

    std::shared_ptr<SinavEntity> _sinav;
};
