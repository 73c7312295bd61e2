#pragma once

#include "arayuz/core/ad_deger.h"
#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/ogrenci/ogrenci_ayar.h"
#include "morvena/view/ogrenci/ogrenci_excel.h"
#include "morvena/view/ogrenci/tyt_net_hesaplayici.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/okul/okul_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The student list's argument: a present flag, whatever its value, turns its mode on.
struct OgrenciListeControllerArgument {
    std::optional<bool> isSec;
    std::optional<bool> isDenemeVarsayilanlari;
};

// The roster of every school: school and class filters, search, sorting by the list's settings,
// selection, delete, add and edit through the student editor, bulk class renames, the e-Okul
// import, SMS to students and parents. Opened normally, in pick mode or in trial-defaults mode.
class OgrenciListeController : public ListeControllerBase<OgrenciEntity> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OgrenciListeEkran");
    // Screens of other features, opened by name.
    static inline const QString ogrenciRaporRota = QStringLiteral("OgrenciRaporEkran");
    static inline const QString smsApiEditorRota = QStringLiteral("SmsApiEditorEkran");
    // Privacy page of the e-Okul import on the maker's site; password reminder on the e-Okul site.
    static inline const QString eokulGizlilikYolu = QStringLiteral("/privacypolicy/eokul_gizlilik_politikasi/index.html");
    static inline const QString eokulSifreHatirlatYolu = QStringLiteral("/sifrehatirlat.aspx");

    // Operations of features built elsewhere; an empty one is reported as not possible.
    struct Baglantilar {
        // The e-Okul import: true when what it read was stored.
        std::function<QCoro::Task<bool>()> eokuldanAl;
        // The SMS provider account add flow: true when an account was added.
        std::function<QCoro::Task<bool>()> smsHesabiEkle;
    };
    static Baglantilar& baglantilar();

    using OkulOge = std::shared_ptr<OkulEntity>;
    using SinifOge = std::shared_ptr<AdDeger>;
    // One school of the roster with its students as the table returned them.
    struct RosterOkul {
        OkulOge okul;
        std::vector<Oge> ogrenciler;
    };

    OgrenciListeController();

    const QString itemAd;
    const QString itemlerAd;
    const SinifOge tumSiniflar;
    Gozlenebilir<ogrenci::Ayar> ayar;
    Gozlenebilir<OkulOge> seciliOkul;
    Gozlenebilir<SinifOge> seciliSinif;
    Gozlenebilir<std::vector<OkulOge>> okulSecenekleri;
    Gozlenebilir<std::vector<SinifOge>> sinifSecenekleri;
    std::vector<RosterOkul> okullar;
    Gozlenebilir<bool> isSec{false};
    Gozlenebilir<bool> isDenemeVarsayilanlari{false};
    bool veriDegisti = false;

    static QCoro::Task<std::shared_ptr<OgrenciEntity>> ogrenciSec();
    static QCoro::Task<void> denemeVarsayilanlari();

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> sirala(std::optional<std::vector<Oge>> liste = std::nullopt);
    std::vector<Oge> _getTumOgrenciler() const;
    QCoro::Task<void> _setOkulListe();
    QCoro::Task<void> onOkulDegisti(int64_t okulId);
    QCoro::Task<void> onSinifDegisti(SinifOge sinif);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge ogrenci);
    QCoro::Task<void> onItemUzunTiklandi(Oge ogrenci);
    QCoro::Task<void> itemDialog(Oge ogrenci);
    QCoro::Task<void> onEkleEkrani();
    QCoro::Task<void> onGuncelleEkrani(Oge ogrenci);
    QCoro::Task<void> onSil(Oge ogrenci);
    QCoro::Task<void> onSilToplu(std::vector<Oge> ogrenciler);
    QCoro::Task<void> hepsiniSec();
    QCoro::Task<void> ayarDialog();
    QCoro::Task<void> siniflariGuncelle();
    QCoro::Task<void> onOkulEkle();
    QCoro::Task<void> okullarEkrani();
    QCoro::Task<void> eokuldanAl();
    QCoro::Task<void> eokulGizlilikSayfasiniAc();
    QCoro::Task<void> eokulSifreHatirlat();
    // The desktop has no SMS composer: the chosen students and recipient kind go to the bulk SMS
    // editor of the provider accounts; without an account the user is told so and may add one.
    QCoro::Task<void> smsGonder();
    QCoro::Task<void> smsApiIleMesajGonder();
    QCoro::Task<void> tytNetHesapla(TytNetHesaplamaType tur);
    // Spreadsheets: the import into one school, saving its rows, the export of every school or the template.
    QCoro::Task<void> exceldenAl();
    QCoro::Task<bool> _ogrencileriKaydet(QList<OgrenciAktarimData> satirlar, OkulOge okul);
    QCoro::Task<void> exceleAktar(bool isSablon = false);
    // The spreadsheet side of the list: mode, schools with their students, their stored nets.
    OgrenciExcel ogrenciExcel(bool netlerle) const;
    void secimModunuDegistir() override;
    // Leaves the screen; in pick mode with the student, or with nothing.
    void kapat(Oge secilen = nullptr);

    // Class names longer than five characters: offers the rename, or to stop asking.
    static QCoro::Task<void> ogrenciSinifAdlariniKontrolEt(std::vector<Oge> ogrenciler);
    // The bulk class rename; true when the new names were confirmed and stored.
    static QCoro::Task<bool> ogrenciSiniflariGuncelle(std::vector<Oge> ogrenciler);
    // Sort key 0 name, 1 number, 2 class, 3 record id (code-unit text comparison); others keep the order.
    static void sirala(std::vector<Oge>& liste, int tur, bool artan);
    // The recipients of one student: a number counts only when it is all digits and of the phone length.
    static QStringList alicilar(const OgrenciEntity& ogrenci, int tur);

    QString ekranBasligi() const;

protected:
    void onInit() override;
    void onClose() override;

private:
    // Reads every school with its students into the roster; false after reporting a table error.
    bool rosteriYukle();
    // A school the student editor added is taken into the roster and the choices at once, as
    // adding one from the list does; the shown rows stay.
    QCoro::Task<void> editordenGelenOkullar();
    // True when a provider account exists, or after the user added one when asked.
    QCoro::Task<bool> smsHesabiHazir();
    // Reports a table error of `yer` and turns the busy flag off.
    void tabloHatasi(const std::exception& e, const char* yer);
    uint64_t _nesil = 0;
};
