#pragma once

#include "arayuz/io/kutu/depolama_nedeni.h"
#include "morvena/eklenti/optikokuyucu/optik_okuma_sonuc.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/kagit/tarama/tarama_ayari_degisim.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CevapServis;
class IsolateOkuyucu;

using OgrenciPtr = std::shared_ptr<OgrenciEntity>;

// How a paper is being saved: the first two are readings, the last two the editor's.
enum class KagitIslemType { kameradan, resimlerden, eklemeEkrani, guncellemeEkrani };

// The field a student search looks in.
enum class OgrenciAramaType { numara, sinif, adSoyad };

// The working set of one exam's papers: the exam, its answer-key cache, its papers, the students
// they can belong to and the paper settings. Screens and reports hold it by shared_ptr; the papers
// and students in it are the objects they show and edit. Paper images on disk:
// documents/kagit_resim/<exam id>/<paper id>.jpeg; the backup archive, the restore and the wipe of
// all data work on this layout.
class KagitServis : public KarsilastirmaKagitKaynagi, public std::enable_shared_from_this<KagitServis> {
public:
    static constexpr const char* resimKlasorAdi = "kagit_resim";

    KagitServis();
    ~KagitServis() override;

    bool parlamaKontroluKapali = false;
    bool odaklamaKontroluKapali = false;
    int okulUyariSayisi = 0;
    int eslemeUyariSayisi = 0;
    int ogrenciYokUyariSayisi = 0;
    int dolulukUyariSayisi = 0;
    bool isAnahtarKontrolu = true;
    std::shared_ptr<CevapServis> cevapServis;
    SinavPtr sinav = std::make_shared<SinavEntity>();
    // The sheet reader; tests put a fake in its place.
    std::shared_ptr<IsolateOkuyucu> okuyucu;
    std::vector<KagitPtr> kagitlar;
    // The exam's school's students by name, in plain code-unit order.
    std::vector<OgrenciPtr> ogrenciler;
    std::vector<OgrenciPtr> tumOgrenciler;
    kagit::Ayar ayar;
    int64_t okulSayisi = 0;

    // Loads the working set. False only when a new answer-key cache cannot be set up for the exam
    // (its school or form is missing); a cache error (a general form's exam without a question
    // count) and table failures reach the caller as exceptions. A given cache is taken as it is.
    QCoro::Task<bool> setSinav(SinavPtr sinav, std::shared_ptr<CevapServis> cevapServisGelen = nullptr,
                               bool isSessiz = false);

    KagitEntity getYeniKagit() const;
    void sonucCevaplariListeyeDonustur(KagitEntity& kagit) const;

    OgrenciPtr getOgrenciFromNumara(const QString& numara) const;
    std::vector<OgrenciPtr> getOgrencilerFromNumara(const QString& numara) const;
    OgrenciPtr getTumOgrencilerdenFromNumara(const QString& numara) const;
    // The number text is parsed (0 when it is none) and compared as decimal text with each
    // paper's stored text, so a stored "007" never matches.
    KagitPtr getKagitFromNumara(const QString& numara) const;
    std::vector<OgrenciPtr> ogrenciAra(OgrenciAramaType tur, const QString& metin) const;

    // Queries across exams; they read the tables and leave the working set alone. A number text
    // that is no integer finds no paper.
    QCoro::Task<std::map<int64_t, std::vector<KagitPtr>>> getSinavKagitlari(std::vector<SinavPtr> sinavlar) override;
    QCoro::Task<std::map<int64_t, KagitPtr>> getOgrenciKagitlari(QString numara,
                                                                 std::vector<SinavPtr> sinavlar) override;
    static QCoro::Task<std::vector<SinavPtr>> getOgrenciSinavlari(QString numara, int64_t okulId);

    // The root folder of the paper images (no trailing "/"), created when missing; nothing when it
    // cannot be made.
    static std::optional<QString> getKagitKlasorYol();
    // The image folder of one exam, which exists afterwards; nothing when it cannot be made.
    static std::optional<QString> getSinavKagitKlasorYol(int64_t sinavId);
    static std::optional<QString> getKagitKaliciOrijinalResimYol(const KagitEntity& kagit);
    static std::optional<QString> getKagitOrijinalGeciciResimYol(const KagitEntity& kagit);
    // The temporary sheet photo while the paper has one, else the permanent copy.
    static std::optional<QString> getKagitResimYol(const KagitEntity& kagit);
    static bool isKagitResmiVar(const KagitEntity& kagit);
    // The sheet's picture with the read marks and the key painted on it (KagitFormBoyamaServis):
    // with isFotograf on the stored photograph (nothing without one), otherwise on the exam's form
    // drawn for the paper. The photo is painted at the size of `kutu` when one is given.
    QCoro::Task<std::optional<QByteArray>> getKagitResim(bool isFotograf, KagitEntity kagit, QSize kutu = {}) const;

    // Asks first; then deletes each paper with its results and image. True only when every one
    // went; a failed one stays and the others are still deleted.
    QCoro::Task<bool> sil(KagitPtr kagit);
    QCoro::Task<bool> silToplu(std::vector<KagitPtr> silinecekler);

    QCoro::Task<void> optikOkuyucuAyarlariniGuncelle(bool isOdaklamaKontroluGeciciDevreDisi = false,
                                                     bool isParlamaKonroluGeciciDevreDisi = false);

    // The national-exam point figures of every paper (course forms with a national-exam kind).
    QCoro::Task<void> denemePuanlariniHesapla();

    // Saving (kagit_servis_kaydet.cpp): the one road of every paper into the database. Answers the
    // stored paper, or none when the save stopped; a stop writes nothing.
    QCoro::Task<KagitPtr> kaydet(KagitPtr kagit, KagitIslemType tur, std::function<void()> dialogGoruntulendi = {});
    // What the last save's database write ran into (a full disk, the database in use), else unknown.
    DepolamaNedeni sonKayitNedeni;
    static void _kagidiOgrenciBilgileriIleGuncelle(KagitEntity& kagit, const OgrenciEntity& ogrenci);
    QCoro::Task<bool> _isOncekiKagidiGuncelleDialog(KagitPtr onceki);
    // True when the save must stop for missing answer keys.
    QCoro::Task<bool> _cevapAnahatarindaSorunVar(KagitPtr kagit);
    // Opens the paper editor on the paper; answers the paper the editor saved, or none.
    QCoro::Task<KagitPtr> _editEkraniIleEkle(KagitPtr kagit, QString uyari, bool isIcerikEkrani = true,
                                             bool isUyariDialogGoster = false);
    QCoro::Task<bool> _kagidiOgrencilereKaydet(KagitPtr kagit);

    // Reading (kagit_servis_oku.cpp): a reader's result handled by its state.
    QCoro::Task<std::optional<OptikOkumaSonuc>> okuKameradan(std::function<void()> dialogGoruntulendi,
                                                             bool isCevapAnahtari = false);
    QCoro::Task<std::optional<OptikOkumaSonuc>> okuResim(QString dosya, bool isCevapAnahtari = false);
    QCoro::Task<void> kagitTaramaAyarDialog(std::function<void(kagit::TaramaAyariDegisim)> ayarDegisti = {});
    static QCoro::Task<void> android12KameraKapanmaUyarisiniGoster();

private:
    std::optional<int64_t> numaraOku(const QString& numara) const;
};
