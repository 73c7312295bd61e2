#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_data.h"
#include "morvena/view/kagit/kagit_ayar.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvenamodel/model/kagit/kagit_entity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class KagitServis;
class SonucEntity;

// The working set of the exam whose papers go out.
struct DisariAktarControllerArgument {
    std::shared_ptr<KagitServis> kagitServis;
};

// The paper export: the papers of the exam or of one class as a text file, a CSV file and a text
// copy under a typed extension, in the standard table or a fixed-width layout. Every choice but
// the class and the layout is a paper setting, written at once.
class DisariAktarController : public ControllerBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("DisaAktarEkran");
    // The custom extension: letters and digits only, so it never names a path.
    static constexpr int ozelUzantiEnFazla = 16;

    DisariAktarController();

    std::shared_ptr<KagitServis> kagitServis;
    Gozlenebilir<kagit::Ayar> ayar;
    Gozlenebilir<bool> mesgul{false};
    GozlenebilirListe<QString> sinifListe;
    Gozlenebilir<QString> secilenSinif;
    std::vector<YerlesimPtr> yerlesimler;
    YerlesimPtr secilenYerlesim;
    // Raised after every reload of the layouts; the chooser is rebuilt with nothing chosen.
    Gozlenebilir<int> yerlesimDegisti{0};

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> onYerlesimleriListele();
    QCoro::Task<void> onYerlesimEkle();
    void onSinifSecildi(const QString& sinif);
    void onYerlesimSecildi(const YerlesimPtr& yerlesim);
    // Writes the typed extension (as typed) to the paper settings.
    void onOzelUzantiDegisti(const QString& metin);

    std::vector<KagitPtr> _getKagitlar() const;
    // The papers of _getKagitlar in the order of paper settings 2 and 3.
    std::vector<KagitPtr> _getSiraliKagitlar() const;
    QList<TabloData> _getTabloListe(bool isText) const;
    QString _getSonucCevaplar(const SonucEntity& sonuc, const QString& harfler) const;
    // The images PDF: a page per paper in export order; nothing when the worker gives no bytes.
    QCoro::Task<std::optional<DosyaData>> _getResimDosya();
    QCoro::Task<QList<DosyaData>> _dosyalariKaydet();
    QCoro::Task<void> onKaydet();
    QCoro::Task<void> onPaylas();

    QString getDosyaAdi() const;
    // The extension of the custom copy: letters and digits, at most ozelUzantiEnFazla; empty: none.
    static QString ozelUzanti(const QString& ayarMetni);
    // Shortest text that reads back as the value, with "." and at least one decimal, Latin digits.
    static QString sayiYaz(double deger);

protected:
    void onReady() override;

private:
    QString _getKitapcikHarf(const KagitEntity& kagit) const;
    TabloData _getStandartTablo(const std::vector<KagitPtr>& kagitlar) const;
    TabloData _getYerlesimTablo(const std::vector<KagitPtr>& kagitlar) const;
};
