#pragma once

#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"
#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_controller_argument.h"
#include "morvena/view/kagit/paylas/sonuc_paylasim_data.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_entity.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class IsolatePdf;
class KagitServis;

namespace sinav::ogrenci_sonuclari {
class OgrenciSonuclariRapor;
}

// The result sharing of one exam: a row per paper, each student's report card as a PDF through
// the share-or-save dialog or a WhatsApp chat, and the log of every share. Owns the PDF worker,
// started when the list has loaded and stopped when the screen closes.
class OgrenciSonuclariniPaylasController : public ListeControllerBase<SonucPaylasimData> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OgrenciSonuclariniPaylasEkran");

    OgrenciSonuclariniPaylasController();
    ~OgrenciSonuclariniPaylasController() override;

    kagit::Ayar ayar;
    std::shared_ptr<KagitServis> kagitServis;
    SinavEntity sinav;
    std::vector<KagitEntity> kagitlar;
    std::vector<Oge> satirlar;
    std::vector<SmsGonderimEntity> gonderimler;
    std::unique_ptr<sinav::ogrenci_sonuclari::OgrenciSonuclariRapor> rapor;
    QString ulkeKodu = QStringLiteral("90");
    // How often the PDF worker was started: once per screen.
    int isciBaslatmaSayisi = 0;

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> ayarDialog();
    // An invalid phone of a WhatsApp recipient gives the warning and nothing else.
    QCoro::Task<void> onPaylas(Oge satir, SonucPaylasimType tur);
    QCoro::Task<void> gonderildiBilgisi(std::vector<SmsGonderimEntity> kayitlar);
    // Stores one log record; only a stored record joins the in-memory log and the rows.
    bool _gonderimEkle(const SonucPaylasimData& satir, int64_t tur);

    // The log records of one row and channel.
    std::vector<SmsGonderimEntity> getGonderimler(const SonucPaylasimData& satir, SonucPaylasimType tur) const;
    // The file name of a row's card without extension: exam, paper name and the report's title.
    QString dosyaAdi(const SonucPaylasimData& satir) const;
    // The digits of the country code and of the phone, the path of the chat link; empty under 10
    // characters.
    QString telefonYolu(const std::optional<QString>& telefon) const;
    // The report card of one row: the student's record alone, with the sheet picture when given.
    PdfDokuman dokuman(const SonucPaylasimData& satir, std::optional<QByteArray> font,
                       std::optional<QByteArray> resim) const;

protected:
    void onClose() override;
    // The sheet picture as setting 36 and 13 ask for it; tests answer in its place.
    virtual QCoro::Task<std::optional<QByteArray>> _kagitResmi(bool isFotograf, bool isCevapAnahtari,
                                                               KagitEntity kagit);
    // The worker's rendering of a card; tests answer in its place.
    virtual QCoro::Task<std::optional<QByteArray>> _pdfOlustur(PdfDokuman dokuman);

private:
    void _satirlariOlustur(const std::vector<sinav::ogrenci_sonuclari::SinifData>& siniflar);
    void _isciBaslat();
    std::unique_ptr<IsolatePdf> _isci;
};
