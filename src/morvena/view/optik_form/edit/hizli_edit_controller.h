#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

// The form to change; a saved change is copied back into this very object.
struct HizliEditControllerArgument {
    std::shared_ptr<OptikFormEntity> optikForm;
};

// The quick form editor: a form from six inputs, laid out by the form geometry. Without an
// argument it adds forms one after another and closing hands back the list of those added; with
// one it changes that form and closing hands back whether it was saved.
class HizliEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("HizliEditEkran");
    static inline const QString desenEditRota = QStringLiteral("DesenEditEkran");
    static constexpr int adEnFazla = 100;

    HizliEditController();

    const QString itemAd;
    bool degisti = false;
    Gozlenebilir<bool> isGuncelleme{false};
    std::shared_ptr<OptikFormEntity> gelenForm;
    GozlenebilirListe<QString> desenler;
    Gozlenebilir<QString> ad{QString()};
    Gozlenebilir<bool> isKitapcik{true};
    Gozlenebilir<QString> kitapcikDesen{QString()};
    Gozlenebilir<QString> numaraUzunluk{QString()};
    Gozlenebilir<QString> numaraDesen{QString()};
    Gozlenebilir<QString> soruSayisi{QString()};
    Gozlenebilir<QString> cevapDesen{QString()};
    // Raised when a save was tried: the view shows every input's message from then on.
    Gozlenebilir<int> dogrulama{0};
    // Raised when the inputs are reset for the next form: the messages go.
    Gozlenebilir<int> formSifirlama{0};
    std::vector<OptikFormEntity> eklenenler;
    bool guncellendi = false;

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> _setDesenler();
    // Fills the inputs from a form's fields; with none clears them (the booklet switch ends off).
    void _setKontroller(const OptikFormEntity* form);
    QCoro::Task<void> onDesenEkle();
    QCoro::Task<void> enAzSoruSayisiAciklama();
    QCoro::Task<std::optional<OptikFormEntity>> _getForm();
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    // The save action: update in edit mode, else add.
    QCoro::Task<void> kaydet();
    // The close button and the back keys: asks first when an input was changed and not saved.
    void onKapat();
    bool degisiklikVar() const override { return girdiler() != _saklananlar; }
    std::any sonuc() const;
    QString baslik() const;

    // Input messages; empty when fine. The name counts as the table stores it (trimmed).
    static QString adHatasi(const QString& metin);
    static QString sayiHatasi(const QString& metin);
    static QString desenHatasi(const QString& metin);
    bool girdilerGecerli() const;

    static QString soruSayisiEtiketi();
    static QString yardimVideosu();

protected:
    void onReady() override;
    void onClose() override;

private:
    // The inputs as they stand, in a fixed order.
    QStringList girdiler() const;
    void ekrandanCik();

    QString _acilisAdi;
    QStringList _saklananlar;
};
