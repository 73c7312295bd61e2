#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/kagit/kagit_liste_controller_argument.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class OgreticiBase;

// The paper list of one exam: its working set, the sorted and searched rows, the selection and
// every operation on the papers. The rows are the working set's own paper objects, so a row and
// an export or a report of the same set never disagree. With papers in the argument it lists
// only those, read-only.
class KagitListeController : public ListeControllerBase<KagitEntity> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("KagitListeEkran");
    // Screens of other features, opened by name.
    static inline const QString kagitEditRota = QStringLiteral("KagitEditEkran");
    static inline const QString sonucPaylasRota = QStringLiteral("OgrenciSonuclariniPaylasEkran");
    static inline const QString smsApiEditorRota = QStringLiteral("SmsApiEditorEkran");

    // Operations of features built elsewhere, filled at start. An empty picker picks nothing, an
    // empty class-name check and online rescoring are skipped, an empty open-ended analysis is
    // reported as not possible.
    struct Baglantilar {
        std::function<QCoro::Task<SinavPtr>()> sinavSec;
        std::function<QCoro::Task<void>(std::vector<OgrenciPtr>)> sinifAdlariniKontrolEt;
        // Scores again the papers of the online exams among these that came without counts.
        std::function<QCoro::Task<void>(std::vector<SinavPtr>)> sinavPuanlariniHesapla;
        // Writes the open-ended analysis of the working set and offers its files.
        std::function<QCoro::Task<void>(std::shared_ptr<KagitServis>)> acikUcluSinavAnaliz;
    };
    static Baglantilar& baglantilar();

    KagitListeController();
    ~KagitListeController() override;

    // The list's coach marks; the screen gives them, shown 200 ms after each load.
    std::unique_ptr<OgreticiBase> ogretici;
    const QString itemAd;
    Gozlenebilir<kagit::Ayar> ayar;
    Gozlenebilir<QString> baslik;
    // Course id to name, for the rows' per-course results.
    std::map<int64_t, QString> dersAdlari;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
    Gozlenebilir<bool> isOzel{false};
    std::vector<Oge> ozelKagitlar;

    // While an opening exam loads, its first rows are shown and this holds the exam's paper count
    // (for the title); 0 otherwise.
    Gozlenebilir<int> onizlemeSayisi{0};
    // How many rows an opening exam shows before the whole exam is read; an exam with no more
    // papers than this is read and shown at once.
    int ilkSayfaAdet = 40;
    // The working set is loaded and its rows are in the list. Until then every operation on the
    // papers waits for it.
    bool isTamYuklendi() const { return _tamYuklendi; }
    // Runs `is` at once when the working set is loaded, else as soon as it is.
    void tamYuklenince(std::function<void()> is);
    // The count for the title: the exam's while its first rows stand for it, else the shown rows'.
    int baslikSayisi() const { return onizlemeSayisi() > 0 ? onizlemeSayisi() : kayitSayisi(); }

    QCoro::Task<void> yuklendi() override;
    // Loads the exam's working set and shows it; with `ilkSayfali` the exam's first rows are shown
    // (and painted) before the whole exam is read.
    QCoro::Task<void> init(SinavPtr sinav, bool ilkSayfali = false);
    QCoro::Task<void> sinavSec();
    // The given papers, or afresh from the table (the working set takes the new objects), sorted
    // by the list settings and shown.
    QCoro::Task<void> sirala(std::optional<std::vector<Oge>> liste = std::nullopt);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge kagit);
    QCoro::Task<void> onItemUzunTiklandi(Oge kagit);
    void ayarDialog();
    QCoro::Task<void> simdiEsitle();

    // The operations of the menus, buttons and rows.
    QCoro::Task<void> ekleDialog();
    void kameradanOku();
    void dosyadanOku();
    QCoro::Task<void> onEkleEkrani();
    QCoro::Task<void> topluBosKagitEkle();
    QCoro::Task<void> onGuncelleEkrani(Oge kagit);
    QCoro::Task<void> kagitlariIncele(bool isSadeceSecilenler);
    QCoro::Task<void> itemDialog(Oge kagit);
    QCoro::Task<void> onSil(Oge kagit);
    QCoro::Task<void> onSilToplu(std::vector<Oge> kagitlar);
    QCoro::Task<void> kagitlariTekrarDegerlendir();
    QCoro::Task<void> kagitlariOgrencilerdenGuncelle();
    QCoro::Task<void> kagitlariBaskaSinavaAktar();
    QCoro::Task<void> kagitlariDisariAktar();
    QCoro::Task<void> kagitResminiPaylas(Oge kagit);
    void sonucRaporunuPaylas(Oge kagit);
    void sonuclariSmsApiIleGonder();
    QCoro::Task<void> acikUcluSinavRapor();

    // Sort type 0 name (UTF-16 code units), 1 record id, 2 number (a non-number is 0), 3 total
    // points; any other type keeps the order. Equal keys keep their order.
    static void sirala(std::vector<Oge>& liste, int64_t tur, bool artan);
    // Closes the list when it is the top screen.
    void kapat();
    // Leaves selection mode with nothing selected.
    void secimModunuDegistir() override;

signals:
    void tamYuklemeBitti();

private:
    // Waits until the working set is loaded; false when the controller went meanwhile.
    QCoro::Task<bool> tamYuklemeyiBekle();
    void ilkSayfayiGoster(const SinavEntity& sinav);
    // The loaded papers that are shown as first rows take the loaded data in place, so the rows
    // keep their objects.
    void ilkSayfayiBirlestir();
    QCoro::Task<void> _sirala(std::optional<std::vector<Oge>> liste);
    QCoro::Task<void> kagitSetiniSirala();
    // The working set's paper with the id, or nullptr.
    Oge kagitSetinde(int64_t id) const;
    QCoro::Task<void> aktar(int yontem, SinavPtr hedef, std::vector<Oge> secilenler);
    uint64_t _nesil = 0;
    bool _tamYuklendi = false;
    // The first rows shown while the exam loads.
    std::vector<Oge> _ilkSayfa;
    bool _onizleme = false;
};
