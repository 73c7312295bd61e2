#pragma once

#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "eokul/eokul_base_controller.h"
#include "eokul/sonuc/eokul_alinacak_data.h"
#include "eokul/sonuc/eokul_sonuc_data.h"
#include "eokul/sonuc/eokul_talep_data.h"
#include "eokul/view/eokul_helper.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace eokul {

// Keeps the display awake while the progress screen is open. The desktop asks the session's
// screensaver over D-Bus; where there is none, nothing happens.
class EkranUyanikTutucu {
public:
    virtual ~EkranUyanikTutucu() = default;
    virtual void uyanikTut() = 0;
    virtual void birak() = 0;

    static EkranUyanikTutucu& aktif();
    // Tests install their own; none goes back to the D-Bus one.
    static void setAktif(std::shared_ptr<EkranUyanikTutucu> tutucu);
};

// One row of the progress list: a student or a course.
struct BilgiAliciOge {
    OgrenciPtr ogrenci;
    DersPtr ders;
};

// The collection run of an automatic e-Okul import: checks the session, asks the extras and the
// students, reads every class and student of each school kind the session serves into the
// caller's result, and closes handing it back. Failures leave the screen open with the error.
class BilgiAliciController : public EokulBaseController {
    Q_OBJECT
public:
    explicit BilgiAliciController(QObject* ebeveyn = nullptr);
    ~BilgiAliciController() override;

    std::shared_ptr<EokulSonucData> sonucData = std::make_shared<EokulSonucData>();
    EokulTalepData talepData;
    EokulAlinacakData alinacakData;
    Gozlenebilir<bool> isIptalEdildi{false};
    ListeAnahtari listeKey;
    int eklenenSayisi = 0;
    QString okulAdi;
    // The rows shown, newest first; the view's list follows it.
    std::vector<std::shared_ptr<BilgiAliciOge>> gosterilenler;

    QCoro::Task<bool> girisKontrol();
    // The collection run; the lifecycle's baslat(argument) stays reachable beside it.
    QCoro::Task<void> baslat();
    using ControllerBase::baslat;
    void iptalEt();
    // True, after ending the run, when the page is e-Okul's error page.
    bool isHataVarsaIslemiBitir(const QString& sayfa, EokulIstemci* dio);

    int _getSinif(const QString& sinifMetni) const;
    std::optional<QString> _getSube(const QString& sinifMetni) const;
    bool _isOgrenciyiAl(std::optional<int> numara) const;
    QCoro::Task<void> _ekleOgrenci(OgrenciPtr ogrenci);
    QCoro::Task<void> _ekleDers(DersPtr ders);

    // Primary-school pages.
    QCoro::Task<void> _ilkogretimOgrencileriniAlHizliNot();
    QCoro::Task<void> _getIlkOgretimTabloOgrencileri(const WebDokuman& sayfa, DersPtr ders, QString ogretimYili,
                                                     bool isIlkDers, int sinif, QString sube);
    QCoro::Task<void> _ilkOgretimResimAl(OgrenciPtr ogrenci);
    QCoro::Task<void> _ilkOgretimCinsiyetAl(OgrenciPtr ogrenci, QString ogretimYili);
    QCoro::Task<void> _ilkOgretimTelefonAl(OgrenciPtr ogrenci, QString ogretimYili);
    static std::optional<nlohmann::ordered_json> _getMapFromJson(const QByteArray& govde);
    static std::optional<QString> _getViruTelefonFromJson(const QByteArray& govde);

    // High-school pages.
    QCoro::Task<void> _okulSeviyesiOgrencileriniListele(QString anahtar, QString ogretimYili);
    QCoro::Task<void> _sinifSeviyesiOgrencileriniListele(QString anahtar, QString ogretimYili);
    QCoro::Task<void> _tabloyuAyristir(QString metin, QString ogretimYili);
    QCoro::Task<void> _liseResimAl(OgrenciPtr ogrenci);
    QCoro::Task<void> _liseCinsiyetAl(OgrenciPtr ogrenci, QString ogretimYili);
    QCoro::Task<void> _liseTelefonAl(OgrenciPtr ogrenci, QString ogretimYili);
    QCoro::Task<void> _liseOkulSeviyesiDersleriListele(QString anahtar);

    // The records of a list-query reply; none for text that is not plain, well-formed XML.
    static std::optional<std::vector<std::map<QString, QString>>> listeKayitlari(const QString& xml);
    // The class branch of a high-school class text, with its bracketed part.
    std::optional<QString> liseSubesi(const QString& sinifMetni) const;

    // Closes the screen (overlays too) handing the result back; tests replace it.
    std::function<void()> kapatici;
    // Opens a sign-in screen by route and waits for it; tests replace it.
    std::function<QCoro::Task<std::any>(QString, std::any)> ekranAc;

    static constexpr int resimGenislik = 120;

protected:
    void onReady() override;
    void onClose() override;

private:
    // Halted: ended early, failed, or signed out.
    bool isDurdu() const;
    // A client of the run; every live one is aborted when the screen ends.
    QCoro::Task<std::unique_ptr<EokulIstemci>> yeniDio();
    // GET of an e-Okul page guarded by the code: none (the run stops) for a non-200 status, the
    // error page or a halted run.
    QCoro::Task<std::optional<EokulYanit>> korumaliOku(EokulIstemci& dio, QString yol, QString kod);
    QCoro::Task<std::optional<EokulYanit>> korumaliOku(EokulIstemci& dio, QUrl adres, QString kod);
    // GET of a page whose status is not tested: false (the routine ends) for the error page or a
    // halted run.
    QCoro::Task<bool> sayfayiYenile(EokulIstemci& dio, QString yol);
    // The hidden inputs of the page with the fields set in place or appended, "RaporEkranKodu" left out.
    static QList<QPair<QString, QString>> form(const WebDokuman& sayfa, std::initializer_list<std::pair<QString, QString>> alanlar);
    // The form that lists one course of a class on a grade-entry page.
    static QList<QPair<QString, QString>> dersListesiFormu(const WebDokuman& sayfa, const QString& dersDeger,
                                                           const QString& sinifDeger, const QString& yil);
    static Basliklar formBasliklari();
    // The school number in a grade-list row's first cell; none ends the list (logged at `yer`),
    // and is unexpected unless the row is the last, the pager.
    std::optional<int> notSatiriNumarasi(const QString& hucre, bool sonSatir, const char* yer);
    QCoro::Task<EokulYanit> formGonder(EokulIstemci& dio, QString yol, QList<QPair<QString, QString>> alanlar);
    void yarimKaldi();
    void listeyiTemizle();
    void beklenmedik();
    // Shows the failure in red and clears the overlay; the screen stays.
    void hataGoster(const QString& metin);
    QCoro::Task<void> goster(std::shared_ptr<BilgiAliciOge> oge);
    // Adds the row's student or course to the school named okulAdi and shows it.
    QCoro::Task<void> okulaEkle(BilgiAliciOge oge);
    QCoro::Task<bool> ogrenciSec(EokulIstemci& dio, const OgrenciData& ogrenci, QString ogretimYili, bool lise);
    // An extra of one student on a client of its own: the student is chosen on the search page of
    // the school kind, then `ek` reads; failures are logged at `yer` and leave the run half done.
    QCoro::Task<void> ogrenciEki(OgrenciPtr ogrenci, QString ogretimYili, bool lise, const char* yer,
                                 QCoro::Task<void> (BilgiAliciController::*ek)(EokulIstemci&, OgrenciPtr, bool));
    QCoro::Task<void> cinsiyetOku(EokulIstemci& dio, OgrenciPtr ogrenci, bool lise);
    QCoro::Task<void> telefonlariOku(EokulIstemci& dio, OgrenciPtr ogrenci, bool lise);
    // Downloads the photo of the student from the address, shrunk to resimGenislik.
    QCoro::Task<void> resimIndir(OgrenciPtr ogrenci, QString yol);
    // Each high-school kind in turn, under the school name with the kind's text: its students,
    // or with `dersler` its course lists. False when the run is to stop.
    QCoro::Task<bool> liseTurleriniOku(EokulIstemci& dio, bool dersler);

    std::vector<QPointer<EokulIstemci>> _istemciler;
    bool _uyanik = false;
};

} // namespace eokul
