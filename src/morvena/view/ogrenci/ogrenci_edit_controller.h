#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/deger_sinirlari.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/okul/okul_entity.h"
#include "morvenamodel/model/tyt_net/tyt_net_entity.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <any>
#include <array>
#include <memory>
#include <vector>

// Opens the student editor: on a stored student to change it, or without one to add students.
struct OgrenciEditControllerArgument {
    std::shared_ptr<OgrenciEntity> ogrenci;
    bool isDenemeVarsayilanlari = false;
};

// The student editor. In add mode each save stores one student and clears the form for the next;
// closing hands back copies of the students added. In edit mode a save updates the student, copies
// it into the caller's object and closes with true. In trial-defaults mode the diploma score and
// the four first-stage nets are edited too, and the student and its nets are written together.
class OgrenciEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OgrenciEditEkran");

    // The twelve text fields, in the form's order.
    enum Alan { sinif, numara, ad, email, anneTelefon, babaTelefon, ogrenciTelefon, diploma, turkce, matematik, sosyal,
                fen, alanSayisi };
    static constexpr int sinifEnFazla = DegerSinirlari::ogrenciSinif;
    static constexpr int numaraEnFazla = 11;
    static constexpr int adEnFazla = DegerSinirlari::ogrenciAd;
    static constexpr int emailEnFazla = DegerSinirlari::ogrenciEmail;

    OgrenciEditController();

    const QString itemAd;
    bool kaydedildi = false;
    Gozlenebilir<bool> isGuncelleme{false};
    Gozlenebilir<bool> mesgul{false};
    // The edited student; `ogrenciYenilendi` tells the view after it was renewed or refreshed.
    std::shared_ptr<OgrenciEntity> ogrenci = std::make_shared<OgrenciEntity>();
    GozlenebilirTemel ogrenciYenilendi;
    std::shared_ptr<OgrenciEntity> gelenOgrenci;
    TytNetEntity tytNet;
    Gozlenebilir<bool> isDenemeVarsayilanlari{false};
    std::array<Gozlenebilir<QString>, alanSayisi> metinler;
    // The message under each field, and under the school picker; empty when fine.
    std::array<Gozlenebilir<QString>, alanSayisi> mesajlar;
    Gozlenebilir<QString> okulMesaji{QString()};
    // Raised when the form is reset: the fields empty and their messages go.
    Gozlenebilir<int> formSifirlama{0};
    // 0: none selected.
    Gozlenebilir<int64_t> seciliOkul{0};
    GozlenebilirListe<OkulEntity> okullar;
    QStringList sinifAdlari;
    std::vector<OgrenciEntity> kayitliOgrenciler;
    std::vector<OgrenciEntity> eklenenler;
    bool guncellemeSonucu = false;

    QCoro::Task<void> yuklendi();
    // A field edited by the user: the text, the student or the nets, and the field's own check.
    void metinDegisti(Alan alan, const QString& metin);
    void okulSec(int64_t okulId);
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    QCoro::Task<void> kaydet();
    // The close button and the back keys: asks first when typed changes are not saved.
    void onKapat();
    // Whether a field holds text other than what was loaded, saved or reset last.
    bool degisiklikVar() const override;
    std::any sonuc() const;

    // Every check again, then the same number and the e-mail.
    QCoro::Task<bool> _isGecerli();
    QCoro::Task<bool> ayniNumarayaSahilOgrenciMevcutDialog(OgrenciEntity diger);
    QCoro::Task<bool> _isEmailMevcut();
    void onNumaraUret();
    QStringList getSinifOnerileri(const QString& metin) const;
    void onResimDegistir();
    QCoro::Task<void> hesapDialog();
    QCoro::Task<void> onOkulEkle();
    // The contact buttons of a phone field: 0 call, 1 SMS, 2 WhatsApp.
    QCoro::Task<bool> iletisim(Alan telefon, int tur);

    // The field's message for a text (trimmed as the table stores it); empty when fine.
    QString alanHatasi(Alan alan, const QString& metin) const;
    QString baslik() const;

protected:
    void onReady() override;
    void onClose() override;

private:
    std::optional<QString>* telefonAlani(Alan alan);
    // Stores the student (and in trial-defaults mode its nets) in one transaction.
    bool yaz(bool isYeni, OgrenciEntity& kayit, TytNetEntity& net);
    void formuSifirla();
    void ekrandanCik();
    void metinleriSakla();

    std::array<QString, alanSayisi> _saklananlar;
};
