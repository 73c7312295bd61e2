#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/sinav/online_sinav/online_sinav_controller_argument.h"
#include "morvena/view/sinav/online_sinav/sosyal_medya_paylasim.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/okul/okul_entity.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace online_sinav {

// One class of the exam's school: its tick, its name and its students (ticked by their own
// selection flags).
struct SinifData {
    bool secili = false;
    QString sinifAd;
    std::vector<std::shared_ptr<OgrenciEntity>> ogrenciler;
};
using SinifDataPtr = std::shared_ptr<SinifData>;

}

// The value of the answering-time dialog: an amount in a unit (2 minutes, 3 hours, 4 days).
struct SureData {
    int64_t miktar = 0;
    int birim = 2;
    int64_t getSaniye() const;
};

// The online settings of one exam: its state, time window, answering time, links, open-to-all
// flag and assigned students, on a working copy that only saving stores; it also shares the join
// link and sends notices.
class OnlineSinavController : public ControllerBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OnlineSinavEkran");
    static constexpr const char* argumanHatasi = "Online sınav için sınav seçmelisiniz";
    // The longest answering time: 30 days.
    static constexpr int64_t enUzunSureSaniye = 2592000;
    static constexpr int enUzunLink = 255;

    std::shared_ptr<SinavEntity> sinav;
    std::shared_ptr<SinavEntity> kopya = std::make_shared<SinavEntity>();
    // Raised whenever the working copy changes, so the form redraws.
    Gozlenebilir<int> kopyaDegisim{0};
    OkulEntity okul;
    std::vector<std::shared_ptr<OgrenciEntity>> ogrenciler;
    std::vector<SinavOgrenciEntity> sinavOgrencileri;
    std::vector<online_sinav::SinifDataPtr> siniflar;
    Gozlenebilir<bool> suresiz{false};
    Gozlenebilir<bool> mesgul{true};
    Gozlenebilir<QString> mesgulMesaji;
    Gozlenebilir<QString> baslangicMetni;
    Gozlenebilir<QString> bitisMetni;
    Gozlenebilir<QString> sureMetni;
    Gozlenebilir<QString> dosyaUrlMetni;
    Gozlenebilir<QString> cozumUrlMetni;
    // Set by a save in state 1: every shown field shows its message from then on.
    Gozlenebilir<bool> dogrulamaGoster{false};
    SosyalMedyaPaylasim paylasim;
    bool isPaylasimHazir = false;
    bool isSureUyarisiGosterildi = false;

    QCoro::Task<void> yuklendi();
    void _sinifDatalariniOlustur();
    QCoro::Task<void> baslangisTarihGuncelle();
    QCoro::Task<void> bitisTarihGuncelle();
    QCoro::Task<void> sinavSuresiGuncelle();
    // Whole minutes, or nothing when closed without a value.
    QCoro::Task<std::optional<int64_t>> getCevaplamaSuresiDialog(QString baslik);
    QCoro::Task<void> initSosyalMedaya();
    QCoro::Task<void> bildirimGonder();
    QCoro::Task<void> guncelle();
    bool _isGecerli();

    // Edits of the working copy.
    void durumSec(int64_t durum);
    void suresizDegistir(bool deger);
    void sureTemizle();
    void setDosyaUrl(const QString& metin);
    void setCozumUrl(const QString& metin);
    QCoro::Task<void> herkesKatilabilirDegistir(bool deger);
    void sinifSec(const online_sinav::SinifDataPtr& sinif, bool deger);
    void ogrenciSec(const std::shared_ptr<OgrenciEntity>& ogrenci, bool deger);
    QCoro::Task<void> linkPaylas(bool isCozum);
    QCoro::Task<bool> paylas();
    QCoro::Task<bool> qrPaylas();
    QCoro::Task<bool> kopyala();

    // Field messages; empty when fine.
    QString baslangicHatasi() const;
    QString bitisHatasi() const;
    static QString linkHatasi(const std::optional<QString>& link, const QString& etiket);
    // The amount field's message as typed.
    static QString sureMiktarHatasi(const QString& metin);
    // Minutes of an amount in a unit; nothing, with the warning in `uyari`, when refused.
    static std::optional<int64_t> sureDakika(const QString& miktar, int birim, QString* uyari);
    static QString sureYazisi(int64_t dakika);
    static QString tarihYazisi(int64_t zaman);

signals:
    void siniflarYenile(bool);

protected:
    void onReady() override;
    void onClose() override;

private:
    void _kopyaDegisti() { kopyaDegisim.set(kopyaDegisim() + 1); }
};
