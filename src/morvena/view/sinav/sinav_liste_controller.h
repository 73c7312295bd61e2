#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/sinav/ayar/sinav_ayar.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"
#include "morvenamodel/model/sinav/sinav_entity.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KagitServis;
class RaporBase;
struct SinavEditSonuc;

using SinavPtr = std::shared_ptr<SinavEntity>;
using SinavGrupPtr = std::shared_ptr<SinavGrupEntity>;

struct GrupItem;

// One row of the exam list: an exam, or an exam group with its shown exams. Exactly one is set.
struct SinavItem : Esitlenebilir<SinavItem> {
    SinavPtr sinav;
    std::shared_ptr<GrupItem> grup;

    bool isEsit(const SinavItem& diger) const override { return this == &diger; }
};

// An exam group shown as a row, with its exams of the current view in display order.
struct GrupItem : Esitlenebilir<GrupItem> {
    bool isGenisletildi = false;
    SinavGrupPtr grup;
    std::vector<SinavPtr> sinavlar;

    bool isEsit(const GrupItem& diger) const override { return this == &diger; }
    SinavPtr getSinavEntity(int64_t uid) const;
    // Removes the exam with the same record id.
    void kaldir(const SinavEntity& sinav);
};

// How the exam list is opened; no argument gives the normal list.
struct SinavListeControllerArgument {
    std::optional<bool> isTekliSecim;
    std::optional<bool> isCokluSecim;
    std::optional<int> modalCokluSecimMin;
    std::optional<std::vector<SinavPtr>> secilebilirSinavlar;
};

namespace sinav {

// Gathers the exams of each exam group under one group row, keeping the rows in step with
// single exams that come, go or move.
class GrupController : public ListeControllerBase<SinavItem> {
    Q_OBJECT
public:
    using ListeControllerBase::ListeControllerBase;

    // Every row created, in order of creation (the shown list holds them newest first).
    std::vector<Oge> satirlar;
    std::vector<SinavGrupPtr> gruplar;

    QCoro::Task<void> sinaviListeyeEkle(SinavPtr sinav);
    QCoro::Task<void> sinaviListedenKaldir(int64_t eskiGrupId, SinavPtr sinav);
    QCoro::Task<void> sinaviListedenGuncelle(int64_t eskiGrupId, SinavPtr sinav);
    // The group row (isGrup) or the exam row of a record id; with isGrupYoksaEkle a missing row
    // of a known group is created.
    Oge getItem(bool isGrup, int64_t uid, bool isGrupYoksaEkle = false);
    SinavGrupPtr getSinavGrupEntity(int64_t uid) const;

protected:
    QCoro::Task<void> satirEkle(Oge satir);
    QCoro::Task<void> satirSil(const Oge& satir);
};

}

// The exam list: the current exams or the archive, grouped, sorted and searched; the bulk
// operations on them; the menus that lead to every per-exam screen; and the pick modes through
// which other screens choose exams.
class SinavListeController : public sinav::GrupController {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavListeEkran");
    static constexpr double arsivGorunumSiniri = 20.0;

    // What the list needs of screens and helpers that later work provides; an empty hook's
    // entry logs its place and warns that the operation could not be carried out.
    struct Baglantilar {
        // The statistics report and the open-ended analysis over an exam's working set.
        std::function<std::shared_ptr<RaporBase>(std::shared_ptr<KagitServis>)> istatistik;
        std::function<std::shared_ptr<RaporBase>(std::shared_ptr<KagitServis>)> acikUcluSinavAnaliz;
        // The online exam actions: the notice to the exam's students, sharing with the sibling
        // app, and scoring papers that arrived without counts (skipped while empty).
        std::function<QCoro::Task<void>(SinavPtr)> onlineMesajGonder;
        std::function<QCoro::Task<void>(SinavPtr)> onlinePaylas;
        std::function<QCoro::Task<void>(std::vector<SinavPtr>)> onlinePuanlariHesapla;
    };
    static Baglantilar& baglantilar();

    SinavListeController();

    const QString itemAd;

    std::vector<SinavPtr> mevcutSinavlar;
    std::vector<SinavPtr> secilebilirSinavlar;
    std::vector<std::shared_ptr<OptikFormEntity>> formlar;
    Gozlenebilir<sinav::Ayar> ayar;
    Gozlenebilir<bool> arsivModu{false};
    Gozlenebilir<bool> arsivDugmeGorunum{false};
    Gozlenebilir<bool> tekliSecimModu{false};
    Gozlenebilir<bool> cokluSecimModu{false};
    Gozlenebilir<int> cokluSecimMin{2};
    Gozlenebilir<bool> kisitliListe{false};
    // Raised after every redraw request, so the title and the rows follow.
    Gozlenebilir<int> degisim{0};
    bool arsivlenmisSinavVar = false;
    bool veriDegisti = false;
    double kaydirmaOfseti = 0;

    QCoro::Task<void> yuklendi() override;
    std::vector<SinavPtr> getSinavListe();
    QCoro::Task<void> sinavlariListele(std::optional<std::vector<SinavPtr>> sinavListe = std::nullopt);
    // Sorts by setting 2 and 3 of group 17; another sort type keeps the order.
    void sirala(std::vector<SinavPtr>& liste) const;
    std::shared_ptr<OptikFormEntity> getOptikFormEntity(int64_t uid) const;

    QCoro::Task<void> onTextDegisti(QString metin);
    void kaydirmaDegisti(double ofset);
    QCoro::Task<void> arsivModunuDegistir();
    void arsivDugmeGorunumKontrol();
    QCoro::Task<bool> arsivDegistir(std::vector<SinavPtr> sinavlar);
    QCoro::Task<bool> gruplandirmaDegistir(std::vector<SinavPtr> sinavlar);
    QCoro::Task<void> onSil(SinavPtr sinav);
    QCoro::Task<void> onSilToplu(std::vector<SinavPtr> sinavlar);
    QCoro::Task<void> onSilGrup(Oge grupSatiri);
    QCoro::Task<bool> kagitResimleriniSil(std::vector<SinavPtr> sinavlar, bool isSor);

    std::vector<SinavPtr> secilenSinavlar() const;
    void secimDegistir(bool deger = true);
    void secimModunuDegistir() override;
    QCoro::Task<void> onItemTiklandi(SinavPtr sinav);
    QCoro::Task<void> onItemUzunTiklandi(SinavPtr sinav);
    QCoro::Task<void> onItemTiklandiGrup(Oge grupSatiri, bool isUzunBasildi = false);
    QCoro::Task<void> onTopluSecimTamam();
    // The leading button and the system back.
    QCoro::Task<void> geri();

    // The menus and the add and edit flows.
    QCoro::Task<void> itemDialog(SinavPtr sinav);
    QCoro::Task<void> itemDialogGrup(Oge grupSatiri);
    QCoro::Task<void> itemDialogSonuclariPaylas(SinavPtr sinav);
    QCoro::Task<void> baslikMenusu(int deger);
    QCoro::Task<void> onEkleEkrani(bool isAcikUcluSinav = false, SinavPtr klonlanacak = nullptr);
    QCoro::Task<void> onGuncelleEkrani(SinavPtr sinav);
    QCoro::Task<void> onGuncelleEkraniGrup(Oge grupSatiri);
    QCoro::Task<void> ayarDialog();
    // Stores one setting of the settings dialog and redraws, listing anew where it matters.
    void ayarDegistir(int64_t id, int deger);
    // The entries of the item menu of an exam, and of the title bar's menu, for the view and tests.
    QStringList itemDialogMetinleri(const SinavEntity& sinav) const;
    static bool isAcikUcluForm(int64_t formId);

    QString ekranBasligi() const;
    bool isSecimModu() const { return tekliSecimModu() || cokluSecimModu(); }
    // The open-ended notice has been shown in this run.
    static bool& acikUcluUyariGosterildi();

protected:
    void onClose() override;

private:
    QCoro::Task<void> editSonucuIsle(const SinavEditSonuc& sonuc);
    QCoro::Task<void> kagitListesiniAc(SinavPtr sinav);
    QCoro::Task<void> acikUcluAnaliz(SinavPtr sinav);
    QCoro::Task<void> istatistikAc(SinavPtr sinav);
    QCoro::Task<void> onlineSinavAc(SinavPtr sinav);
    QCoro::Task<void> onlineIslem(SinavPtr sinav, bool isPaylas);
    void kapat(std::any sonuc);
    void yenidenCiz();
    static void baglantiYok(const char* yer);
};
