#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_data.h"
#include "morvena/view/sms_api/sms_api_editor_controller_argument.h"
#include "morvenamodel/model/sms_api/sms_api_entity.h"
#include "smsgonderici/sms_gonderici.h"
#include "smsgonderici/view/onizleme_controller.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MesajGonderimServis;
class MesajSablonEntity;

// The bulk SMS editor: one text with placeholders for many recipients, sent through one of the
// user's provider accounts after the preview.
class SmsApiEditorController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SmsApiEditorEkran");

    // The pickers and the preview the editor opens; tests put their own in place.
    struct Baglantilar {
        std::function<QCoro::Task<std::shared_ptr<MesajSablonEntity>>()> sablonSec;
        std::function<QCoro::Task<std::optional<QString>>()> ozelAlanSec;
        std::function<QCoro::Task<std::optional<smsgonderici::GonderimSonucData>>(
            std::vector<smsgonderici::OnizlemeData>, std::shared_ptr<const smsgonderici::SmsGonderici>)>
            onizle;
        std::function<QCoro::Task<std::vector<SmsApiEntity>>()> hesapEkle;
    };
    static Baglantilar& baglantilar();

    SmsApiEditorController();
    ~SmsApiEditorController() override;

    Gozlenebilir<QString> metin{QString()};
    // The start of the field's selection; the view keeps it current, -1 without a cursor.
    int imlec = -1;
    // No sender until a usable account is chosen; nothing goes out without one.
    std::shared_ptr<const smsgonderici::SmsGonderici> gonderici;
    std::vector<OgrenciEntity> ogrenciler;
    std::vector<KagitEntity> kagitlar;
    // The accounts by name; a change bumps hesapNesli.
    std::vector<SmsApiEntity> hesaplar;
    Gozlenebilir<int> hesapNesli{0};
    Gozlenebilir<int64_t> seciliHesapId{0};
    Gozlenebilir<int> aliciType{4};
    std::optional<SinavEntity> sinav;
    std::unique_ptr<MesajGonderimServis> mesajServis;

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> sablonSec();
    void _smsApileriListele();
    void onApiHesapDegisti(const SmsApiEntity& hesap);
    QCoro::Task<void> onHesapEkle();
    QCoro::Task<void> onOzelAlanEkle();
    QCoro::Task<void> onIleri();
    // Back, Escape and the back button: asks first when the message was changed since it opened.
    void onKapat();
    bool degisiklikVar() const override { return _yuklendi && metin() != _acilisMetni; }

    // The entries of one message for a recipient kind; a phone counts only when present and
    // exactly 10 characters long; entries are never merged.
    static std::vector<smsgonderici::OnizlemeData> getAlicilar(int tur, const MesajData& mesaj);
    // The text with the tag put in at the cursor, blanks around it; at the end without a cursor.
    static QString ozelAlanYerlestir(const QString& metin, int imlec, const QString& etiket);

protected:
    void onReady() override;

private:
    void ekraniKapat();

    bool _yuklendi = false;
    QString _acilisMetni;
};
