#pragma once

#include "arayuz/core/ad_deger.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ogretici_base.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/cevap/cevap_widget.h"
#include "morvenamodel/model/kagit/kagit_entity.h"

#include <qcoro/qcorotask.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The answer-key screen's argument: the exam (picked when absent) and whether the camera button shows.
struct CevapControllerArgument {
    SinavPtr sinav;
    bool isKameraGoster = true;
};

// The coach mark of the answer-key screen: the read-from-text button.
class OgreticiCevapListe : public OgreticiBase {
public:
    OgreticiCevapListe() : OgreticiBase(Qt::black) {}
    // The control the screen puts the mark's key on.
    QPointer<QWidget> keyMetindenAl;

    QString ogreticiAd() const override { return QStringLiteral("ogretici_cevap_liste"); }
    QCoro::Task<void> initTargets() override;
};

// The answer-key screen of one exam: every tap of a question row becomes a change of one key
// entry, stored at once; closing after a change re-scores the exam's papers.
class CevapController : public ControllerBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "CevapEkran";

    // What the screen needs of the other subsystems; the application fills them.
    struct Baglantilar {
        // The exam picker; none when closed without a choice.
        std::function<QCoro::Task<SinavPtr>()> sinavSec;
    };
    static Baglantilar& baglantilar();

    // The key's import, export and reading commands; "Answer-key files…" and "Reading on this
    // desktop…" fill them. Each gets the controller.
    struct Islemler {
        std::function<QCoro::Task<void>(CevapController&)> metindenOku;
        std::function<QCoro::Task<void>(CevapController&)> kameradanOku;
        std::function<QCoro::Task<void>(CevapController&)> resimlerdenOku;
        std::function<QCoro::Task<void>(CevapController&)> qrKodOlustur;
        std::function<QCoro::Task<void>(CevapController&)> anahtariDisariAktar;
        std::function<QCoro::Task<void>(CevapController&)> anahtariICeriAktar;
        std::function<QCoro::Task<void>(CevapController&)> dosyadanOku;
        std::function<QCoro::Task<void>(CevapController&)> exceleAktar;
        std::function<QCoro::Task<void>(CevapController&, bool isYardimGoster)> exceldenAl;
    };
    static Islemler& islemler();

    using KumePtr = std::shared_ptr<CevapAnahtariKume>;

    CevapController();
    ~CevapController() override;

    // Shared with the re-scoring that runs on after the screen has gone.
    const std::shared_ptr<CevapServis> cevapServis = std::make_shared<CevapServis>();
    OgreticiCevapListe ogretici;
    ListeAnahtari listeAnahtari;
    Gozlenebilir<QString> sinavBaslik;
    Gozlenebilir<bool> isKameraGoster{true};
    Gozlenebilir<bool> isExcelPanelGoster{false};
    bool isCevapDegisti = false;
    bool isDataDegisti = false;

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> init(SinavPtr sinav);
    void setListe();

    QCoro::Task<void> onDersDegisti(std::optional<AdDeger> item);
    QCoro::Task<void> onKitapcikDegisti(std::optional<AdDeger> item);
    QCoro::Task<void> onReferansDegisti(std::optional<AdDeger> item);
    QCoro::Task<void> onCevapTiklandi(CevapAnahtariKume kume, int secenekIndis);
    // A key typed on a row (a letter, Space, Delete); a second option of a question replaces the
    // first while no question of the shown key holds several.
    QCoro::Task<void> onCevapKlavye(CevapAnahtariKume kume, CevapKlavyeIslem islem, int secenekIndis);
    QCoro::Task<void> onSayisalCevapDegisti(CevapAnahtariKume kume, QString metin);
    QCoro::Task<void> onOzelTiklandi(CevapAnahtariKume kume, CevapTiklamaType tur);
    QCoro::Task<void> sinavSec();
    QCoro::Task<void> tumCevaplariSil();
    QCoro::Task<void> onTopluPuanGuncelleEkrani();

    QCoro::Task<void> metindenOku();
    QCoro::Task<void> kameradanOku();
    QCoro::Task<void> resimlerdenOku();
    // The marks of read sheets become the key of each sheet's courses in its booklet (asks before
    // overwriting a booklet that has answers); the exam is loaded again afterwards.
    QCoro::Task<void> _kagitUzerindenAnahtarAl(std::vector<KagitEntity> kagitlar);
    QCoro::Task<void> qrKodOlustur();
    QCoro::Task<void> anahtariDisariAktar();
    QCoro::Task<void> anahtariICeriAktar();
    QCoro::Task<void> dosyadanOku();
    QCoro::Task<void> exceleAktar();
    QCoro::Task<void> exceldenAl(bool isYardimGoster = true);

    // The rows shown, in list order; empty while the list is not built.
    std::vector<KumePtr> _getListe() const;
    // Whether the rows type numbers (the selected course's answer area is numeric).
    bool isSayisal() const;
    // The flags every row of the screen is drawn with.
    CevapWidgetBayraklar satirBayraklari() const;

    // The named changes of one row edit.
    struct Degisiklik {
        std::optional<int> secenekIndis;
        // The whole answer word, in place of a toggle.
        std::optional<int64_t> cevapKelimesi;
        std::optional<QString> sayisalCevap;
        std::optional<double> puan;
        std::optional<int64_t> referansSoruNo;
        bool isReferansSoruNoSil = false;
        bool isVeVeya = false;
        bool isAralikDeger = false;
    };
    // The one place a row edit is written; true when it was stored.
    QCoro::Task<bool> _cevapGuncelle(std::shared_ptr<CevapAnahtariEntity> anahtar, Degisiklik d);
    QCoro::Task<std::optional<int64_t>> _soruEslestirDialog(std::shared_ptr<CevapAnahtariEntity> anahtar);
    QCoro::Task<std::optional<double>> _puanGuncelleDialog(std::shared_ptr<CevapAnahtariEntity> anahtar);
    QCoro::Task<void> _ozelCevapDialog(CevapAnahtariKume kume);
    QCoro::Task<void> _puanlariGuncelle();
    void _eslesmeModuKontrol(const std::vector<CevapServis::AnahtarPtr>& anahtarlar);

    // The points dialog's check: the message under the field, empty when it reads as a number.
    static QString puanHatasi(const QString& metin);
    // The points dialog's starting text: 3 decimals, plain decimal notation (5 -> "5.0").
    static QString puanMetni(double puan);
    // The title of the points dialog and the special-state sheet: "5. Soru ".
    static QString soruBaslik(int64_t soruNo);

signals:
    // The choosers' lists or selections changed (the reference chooser may have been reset).
    void seceneklerDegisti();
    // The list's rows were replaced or redrawn.
    void listeDegisti();

protected:
    void onReady() override;
    void onClose() override;

private:
    // Every stored change of the key: papers are re-scored and synchronisation is told.
    void _anahtarDegisti();
    void _veriDegisti();
    // Leaves the screen when it is the one shown.
    void _ekraniKapat();
    void _listeyiYenile();
    QCoro::Task<void> _yuklendi();
};
