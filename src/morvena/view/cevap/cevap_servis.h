#pragma once

#include "arayuz/core/ad_deger.h"
#include "morvena/view/cevap/cevap_anahtari_kume.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct PuanlanacakSonuc;

// The state of one question of one paper.
enum class SoruYanitDurumType { bulunamadi, bos, dogru, yanlis };

// The answer key of one exam in memory: the exam, its form, the course and booklet options, every
// key entry (stored ones and defaults with id 0); it judges and scores the exam's papers.
class CevapServis : public KarsilastirmaCevapKaynagi, public std::enable_shared_from_this<CevapServis> {
public:
    using AnahtarPtr = std::shared_ptr<CevapAnahtariEntity>;

    // What the service needs of the other subsystems; the application fills them at start.
    struct Baglantilar {
        // The exam-update prompt, given the reason; its answer is not waited for.
        std::function<QCoro::Task<bool>(QString neden, SinavPtr sinav)> sinaviGuncelleyin;
        // Leaves the current screen.
        std::function<void()> geriDon;
    };
    static Baglantilar& baglantilar();

    AdDeger secilenDers;
    AdDeger secilenKitapcik;
    AdDeger secilenReferans;
    std::vector<DersPtr> dersler;
    std::vector<AdDeger> dersSecenekleri;     // course name, course id
    std::vector<AdDeger> kitapcikListe;       // booklet letter, booklet index
    std::vector<AdDeger> referansListe;       // "none", then the first booklet
    QStringList cevapDesenListe;
    std::vector<AnahtarPtr> cevapAnahtarlari;
    OptikFormEntity optikForm;
    SinavPtr sinav = std::make_shared<SinavEntity>();
    // Told after each stored key change, so its owner can mark the key changed.
    std::function<void(const CevapAnahtariEntity&)> anahtarKaydedildi;

    // False when the exam's school or form is missing. Quiet: no going back, no prompt and no
    // deletion of entries beyond the form's questions. Throws when a general form's exam has no
    // question count.
    QCoro::Task<bool> setSinav(SinavPtr sinav, bool isSessiz);
    // The comparison reports load quietly.
    QCoro::Task<bool> setSinav(SinavPtr sinav) override { return setSinav(std::move(sinav), true); }

    int64_t secilenDersUid() const;
    int64_t secilenKitapcikType() const;
    void secilenDersIndis(int indis);
    void secilenKitapcikIndis(int indis);
    void secilenReferansIndis(int indis);
    void setCevapDesenListe();

    std::vector<AdDeger> dersListe() const override { return dersSecenekleri; }
    std::vector<AnahtarPtr> getCevapAnahtari(int64_t dersId, int64_t kitapcik) const override;
    std::vector<AnahtarPtr> getCevapAnahtariEntity(int64_t soruNo, int64_t dersId, int64_t kitapcik,
                                                   bool isBirincil = false) const;
    std::vector<AnahtarPtr> getCevapAnahtariEntityFromReferansNo(int64_t referansNo, int64_t dersId,
                                                                 int64_t kitapcik) const;
    std::vector<AnahtarPtr> getCevapAnahtariEntityFromSoruIndis(int64_t indis, int64_t dersId, int64_t kitapcik) const;
    static CevapAnahtariKumeListe getAnahtarKumeListe(const std::vector<AnahtarPtr>& anahtarlar);
    DersPtr getDersEntity(int64_t dersId) const;
    QString getKitapcikHarf(int64_t indis) const;
    QStringList getCevapDesenListe(int64_t dersId) const;

    double getToplamPuan(int64_t dersId) const override;
    double getSinavToplamPuan() const;
    int64_t getToplamSoruSayisi() const;
    int64_t getAlanSoruSayisi(int64_t dersId) const;
    int64_t ilkSoruNo() const;
    bool isCevapGirildi() const;
    bool isCevapAnahtariGirilmis(int64_t dersId, int64_t kitapcik) const;
    int64_t getBosOlmayanCevapAnahtariSayisi() const;

    QString getCevapAd(const CevapAnahtariEntity& anahtar, bool isOzelCevaplaraYildizKoy = true,
                       bool isSayisalCevap = false, bool isYanlisCevaplamaGoster = false) const;
    // The answer word of a typed key: the special states by their words, else the option letters
    // found (each once; Cyrillic A, B, C read as Latin).
    static int64_t getCevapFromText(const QStringList& secenekler, const QString& metin);

    // Stores one entry (insert while its id is 0); the flag survives only on keys of several
    // options or texts of 5 characters or more.
    QCoro::Task<bool> cevapKaydet(AnahtarPtr anahtar);

    // Reads the exam and its key again from the database, quietly, keeping the selections, so that
    // matched entries take the first booklet's current answers. Every re-score after key edits
    // starts with it; false as setSinav.
    QCoro::Task<bool> anahtariYenile();
    // Scores every course result of the paper in place; stores only a repaired general form.
    QCoro::Task<void> degerlendir(KagitEntity& kagit);
    // Scores and stores the given papers, or every paper of the exam, in one transaction: on a
    // database error none is stored and the error is thrown. Of the exam's papers read here only
    // the results whose scores changed are written. False when there are no papers.
    QCoro::Task<bool> kagitlariDegerlendir(bool isMesajlariGoster = false,
                                           std::optional<std::vector<KagitPtr>> kagitlar = std::nullopt);
    SoruYanitDurumType soruyuDegerlendir(int64_t dersId, KagitEntity& kagit, int64_t soruNo);
    // Nominal questions over questions whose primary entry holds a key and is not cancelled.
    double getDersAnahtarGirilenCevapOrani(int64_t dersId, std::optional<int64_t> nominal = std::nullopt) const;

private:
    // A general form's results carry no course: its answer areas lose theirs (the form stored unless
    // built in) and the result takes course 0.
    void genelFormSonucu(SonucEntity& sonuc);
    // Scores the stored results read for the exam in place, from their answers texts, writing only
    // the results whose scores changed and stamping their papers; false when a write found no row.
    bool kayitliSonuclariDegerlendir(std::vector<PuanlanacakSonuc>& okunan);
    void setCevapAnahtariListe(int64_t dersId, int64_t kitapcik, int64_t ilk, int64_t sayi, double puan,
                               bool isSilinebilir);
    const OptikFormAlanEntity* dersCevapAlani(int64_t dersId) const;
    bool sinavEksik(const QString& item, bool isSessiz);
    const CevapAnahtariKumeListe& kumeler(int64_t dersId, int64_t kitapcik, CevapAnahtariKumeListe& yedek) const;

    // The key groups per course and booklet while a batch of papers is scored; the key does not
    // change meanwhile.
    std::map<std::pair<int64_t, int64_t>, CevapAnahtariKumeListe>* _kumeOnbellegi = nullptr;
};
