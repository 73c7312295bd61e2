#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvena/view/optik_form/disari_aktar/disari_aktar_data.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class KoordinatForm;
class QTimer;

namespace optik_form {

// The optical-form settings an export uses, read once on the user-interface thread when it
// starts, so that no worker reads the settings store.
struct DisariAktarmaAyar {
    int64_t boyut = 0;
    int64_t marginType = 1;
    int katsayi = 40;
    double koyuluk = 1;
    int64_t ogrenciSiralama = 1;
    QColor renk = Qt::black;
    bool isUyari = true;
    bool isPdf = true;
    bool isResim = true;
    bool isZip = false;
    int64_t kopya = 1;
    bool isBirlestir = true;
    int64_t konum = 3;
    bool isZebra = false;
    bool isNormalYerlesim = true;
    bool isYuksekPerformans = true;
    bool isGrupla = true;

    static DisariAktarmaAyar oku(const Ayar& ayar);
};

// The progress line shared by the user-interface thread and the export's worker.
class IlerlemeKutusu {
public:
    void setIlerleme(int toplam);
    void ilerlemeGoster(const QString& metin);
    void setMetin(const QString& metin);
    QString metin() const;
    int yapilan() const;
    int toplam() const;

private:
    mutable std::mutex _kilit;
    QString _metin;
    int _yapilan = 0;
    int _toplam = 0;
};

// The export shared by the print-students screen and the preview: blank forms or forms filled
// with students, as PNG pages, PDFs and one ZIP. The renderer draws. The PDFs are vectors: the
// blank form is written once and placed on every page under each student's texts and marks.
// The pages of a group are made on every core and handed to their files in order, so a PDF
// grows page by page while only the pages in hand are held. Clearing the busy flag while an
// export runs cancels it at the next check; a PDF in progress is then finished with the pages
// it has, or, in PDF-only mode with groups left, dropped.
class BaseController : public ControllerBase {
    Q_OBJECT
public:
    BaseController();
    ~BaseController() override;

    Gozlenebilir<bool> yukleniyor{true};
    Gozlenebilir<bool> iptalGoster{true};
    Gozlenebilir<QString> ilerleme{QString()};
    Ayar ayar;
    std::optional<OptikFormEntity> optikForm;

    // Never fails towards the caller: a failure is shown and gives the empty list.
    QCoro::Task<QList<DosyaData>> dosyalariKaydet(bool isSadecePdf = false, bool isTekilResimKaydet = false,
                                                  std::optional<std::vector<SinifData>> siniflar = std::nullopt);
    QCoro::Task<void> dikkatEdileceklerDialog();
    // Only web platforms warn that this may take long; the desktop completes at once.
    QCoro::Task<void> webdeIslemUzunSurebilirUyari();
    // The progress line of save, share and print before the export starts.
    void islemBaslatiliyor();

    // Paper code (4 when there is no form) and the size setting to the layout code.
    static int _getBuyutmeKagitBoyut(int64_t kagit, int64_t boyut);
    // Forms on one page of a layout code: 8, 4, 2, 1, 16, 1; 1 for any other code.
    static int sayfadakiFormSayisi(int kod);

    // The outside channels, replaced by tests: sharing to a folder and the print dialog.
    static inline std::function<QCoro::Task<bool>(QList<DosyaData>)> paylasici;
    static inline std::function<QCoro::Task<bool>(DosyaData)> yazdirici;
    // Replaced by tests: asked for every student entry, in order, as a group's pages are laid
    // out; false leaves the student out as one whose form cannot be drawn.
    static inline std::function<bool(const OgrenciEntity&)> ogrenciCizilebilir;
    // Called on the user-interface thread before each export group is drawn (tests cancel here).
    static inline std::function<void(BaseController&, const SinifData&)> grupBasliyor;
    // Called in the export's worker as each page of a group has gone to its files, with the
    // group's count so far (tests cancel here).
    static inline std::function<void(int)> sayfaVerildi;

    static QCoro::Task<bool> paylasVeyaIndir(QList<DosyaData> dosyalar);
    static QCoro::Task<bool> yazdirDosya(DosyaData dosya);

protected:
    void onClose() override;

private:
    struct Calisma;
    QCoro::Task<QList<DosyaData>> _bosKaydet(std::shared_ptr<Calisma> c, bool isSadecePdf);
    QCoro::Task<QList<DosyaData>> _ogrenciliKaydet(std::shared_ptr<Calisma> c, std::vector<SinifData> siniflar,
                                                   bool isSadecePdf, bool isTekilResimKaydet);
    bool iptalEdildi() const { return !yukleniyor(); }
    void ilerlemeyiYaz();

    std::shared_ptr<std::atomic<bool>> _iptal;
    std::shared_ptr<IlerlemeKutusu> _ilerleme;
    QTimer* _ilerlemeZamanlayici = nullptr;
};

}
