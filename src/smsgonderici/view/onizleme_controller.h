#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/liste_controller_base.h"
#include "smsgonderici/data/gonderim_sonuc_data.h"
#include "smsgonderici/sms_gonderici.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace smsgonderici {

// One prepared message: who receives it, the phone as stored and the text.
class OnizlemeData : public Esitlenebilir<OnizlemeData> {
public:
    OnizlemeData(QString etiket, QString telefon, QString mesaj)
        : etiket(std::move(etiket)), telefon(std::move(telefon)), mesaj(std::move(mesaj))
    {
    }
    QString etiket;
    QString telefon;
    QString mesaj;

    bool isEsit(const OnizlemeData& diger) const override { return this == &diger; }
};

struct OnizlemeControllerArgument {
    std::shared_ptr<const SmsGonderici> gonderici;
    std::vector<OnizlemeData> liste;
};

// Every message about to go out with its counters and the credit total; sends them all in one
// request after a confirmation. Stores nothing.
class OnizlemeController : public ListeControllerBase<OnizlemeData> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("smsgonderici::OnizlemeEkran");

    OnizlemeController();

    std::shared_ptr<const SmsGonderici> gonderici;
    std::vector<Oge> itemler;
    Gozlenebilir<QString> baslik{QStringLiteral("Ön izleme")};

    // Opens the screen and waits; the send result when it closed after a send, else nothing.
    static QCoro::Task<std::optional<GonderimSonucData>> onIzleVeGonder(std::vector<OnizlemeData> liste,
                                                                        std::shared_ptr<const SmsGonderici> gonderici);

    QCoro::Task<void> yuklendi() override;
    void setBaslik(const std::vector<Oge>& liste);
    QCoro::Task<void> onTextDegisti(QString metin);
    // An edit in the preview: what is shown is what is sent.
    void mesajDegisti(const Oge& item, QString mesaj);
    QCoro::Task<void> onGonder();

    // The confirmation's text for the items.
    static QString onayMesaji(size_t adet, int64_t kontor);
    static QString sonucMesaji(const GonderimSonucData& sonuc);
    static void etiketeGoreSirala(std::vector<Oge>& liste);

private:
    QString _arama;
    void _goster();
};

}
