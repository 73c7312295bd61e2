#pragma once

#include "smsgonderici/data/gonderim_sonuc_data.h"
#include "smsgonderici/data/sms_data.h"
#include "smsgonderici/saglayici_base.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace smsgonderici {

// The client of one provider account. Both providers speak the same protocol: one form POST of
// "data=" and an XML document, not percent-encoded, answered by one line of ":"-separated fields.
// The clients differ only in their endpoint and their place in the log.
class SmsGonderici {
public:
    virtual ~SmsGonderici() = default;

    // A client of kind 1 (Güven SMS) or 2 (Vatan SMS) over the stored account data; nothing for
    // any other kind. Throws SaglayiciHatasi when the data cannot be read.
    static std::unique_ptr<SmsGonderici> getGonderici(const QString& sifreliAyar, int saglayiciType);

    // A fresh account of the client's provider, filled from the stored data (throws as above).
    void init(const QString& sifreliAyar);
    const SaglayiciBase* saglayici() const { return _saglayici.get(); }

    // Sends every message in one request. Never throws: every failure is a result whose flag is
    // false. The account texts and the phones are checked before anything goes out; the log gets
    // the place and the error or status only.
    QCoro::Task<GonderimSonucData> gonder(std::vector<SmsData> mesajlar) const;

    // The exact request body of the messages (UTF-8).
    QByteArray istekGovdesi(const std::vector<SmsData>& mesajlar) const;
    // The reply line read by the provider's rule; nothing when it has fewer fields than its code needs.
    static std::optional<GonderimSonucData> cevapOku(const QString& cevap);

    // The provider's encoding of a message text.
    static QString _getKodlanmisMesaj(const QString& mesaj);
    // The characters the provider counts: UTF-16 code units, some of them twice.
    static int getKarakterSayisi(const QString& mesaj);
    // The credits of one message: 155 characters in the first, 147 in each further one.
    static int getKontorSayisi(const QString& mesaj);
    static int kontorSayisi(int karakterSayisi);
    static constexpr int maxKontorSayisi = 6;

    virtual int saglayiciType() const = 0;
    // The class name, the place of the client's log records.
    virtual QString sinifAdi() const = 0;

protected:
    virtual std::unique_ptr<SaglayiciBase> yeniSaglayici() const = 0;

private:
    std::unique_ptr<SaglayiciBase> _saglayici;
};

class GuvenSmsGonderici : public SmsGonderici {
public:
    int saglayiciType() const override { return 1; }
    QString sinifAdi() const override { return QStringLiteral("GuvenSmsGonderici"); }

protected:
    std::unique_ptr<SaglayiciBase> yeniSaglayici() const override { return std::make_unique<GuvenSmsSaglayici>(); }
};

class VatanSmsGonderici : public SmsGonderici {
public:
    int saglayiciType() const override { return 2; }
    QString sinifAdi() const override { return QStringLiteral("VatanSmsGonderici"); }

protected:
    std::unique_ptr<SaglayiciBase> yeniSaglayici() const override { return std::make_unique<VatanSmsSaglayici>(); }
};

}
