#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/kullanici/kullanici_form.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/view/cevap/cevap_servis.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

// The custom answers of one question: its cache and its group of entries (the answer-key list's
// own group, so the list sees what is added).
struct OzelCevapListeControllerArgument {
    std::shared_ptr<CevapServis> cevapServis;
    std::shared_ptr<CevapAnahtariKume> kume;
};

struct OzelCevapEditControllerArgument {
    std::shared_ptr<CevapAnahtariEntity> anahtar;  // none for a new entry
    std::shared_ptr<CevapServis> cevapServis;
    std::shared_ptr<CevapAnahtariKume> kume;
};

// The list of one question's additional entries.
class OzelCevapListeController : public ControllerBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "OzelCevapListeEkran";

    std::shared_ptr<CevapServis> cevapServis = std::make_shared<CevapServis>();
    Gozlenebilir<std::shared_ptr<CevapAnahtariKume>> kume{std::make_shared<CevapAnahtariKume>()};
    ListeAnahtari listeAnahtari;
    bool isSilindi = false;
    QString hata;  // the ready step's failure

    bool yuklendi();
    void setListe();
    QCoro::Task<void> onEkleEkrani();
    QCoro::Task<void> onGuncelleEkrani(std::shared_ptr<CevapAnahtariEntity> anahtar);
    QCoro::Task<void> onSil(std::shared_ptr<CevapAnahtariEntity> anahtar);
    // Whether the question's course answer field is numeric.
    bool isSayisal() const;
    // The title of the list: "5. Soru ".
    QString baslik() const;

protected:
    void onInit() override { yuklendi(); }
    void onClose() override;
};

// One custom answer, new or edited; edits work on a copy that reaches the given entry only after
// the update is stored.
class OzelCevapEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static constexpr const char* rota = "OzelCevapEditEkran";

    QString itemAd;
    Gozlenebilir<bool> isEditModu{false};
    Gozlenebilir<std::shared_ptr<CevapAnahtariEntity>> anahtar{std::make_shared<CevapAnahtariEntity>()};
    // The points: empty stays 0, any other text must read as a number ("2,5" is 2.5).
    FormAlani puan{{&OzelCevapEditController::puanKurali}};
    std::shared_ptr<CevapAnahtariEntity> verilen;
    std::shared_ptr<CevapServis> cevapServis = std::make_shared<CevapServis>();
    std::shared_ptr<CevapAnahtariKume> kume = std::make_shared<CevapAnahtariKume>();
    Gozlenebilir<bool> isCevapAlani{true};
    std::vector<std::shared_ptr<CevapAnahtariEntity>> eklenenler;
    bool isGuncellendi = false;

    OzelCevapEditController();

    void yuklendi();
    // The course answer field of the question, or none.
    const OptikFormAlanEntity* cevapAlani() const;
    bool isSayisal() const;

    // The entry-kind choice: an accepted answer, or the wrongly answered entry (-2).
    void setCevapTuru(bool isCevap);
    void secenekTikla(int indis);
    void veVeyaDegistir();
    void aralikDegistir();
    // Each change of the numeric field ("." stored as ",").
    void setSayisalCevap(const QString& metin);
    void setPuanMetni(const QString& metin);

    QCoro::Task<bool> _isGecerli();
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    // The close button and the back keys: asks first when the entry or its points were changed.
    void onKapat();
    bool degisiklikVar() const override;
    // What the screen is closed with: the updated flag in edit mode, else the added entries.
    std::any sonuc() const;

    static QString puanKurali(const QString& metin);

signals:
    void yenidenCiz();

protected:
    void onInit() override { yuklendi(); }

private:
    // What the user sets on the working entry, as loaded or saved last.
    struct Girdiler {
        int64_t h = 0;
        int64_t m = 0;
        std::optional<QString> n;
        QString puan;
        bool operator==(const Girdiler&) const = default;
    };
    Girdiler girdiler() const;
    void ekrandanCik();

    Girdiler _saklanan;
};
