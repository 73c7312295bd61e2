#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// The scroll state of the message list. The view attaches itself, follows every request and
// reports each scroll; without a view the requests are only recorded.
class MesajKaydirma : public QObject {
    Q_OBJECT
public:
    double konum = 0.0;           // current offset
    double enBuyuk = 0.0;         // largest offset of the attached list
    bool bagli = false;
    // The last animation asked for.
    double istenenKonum = -1.0;
    int istenenSureMs = -1;

    void iste(double hedef, int sureMs);
    void kaydirildi(double yeni);

signals:
    void kaydirmaIstendi(double hedef, int sureMs);
    void degisti(double konum);
};

// The chat's state and the operations its screen binds to; the subclass supplies the load and the
// file send.
class MesajControllerBase : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;

    Gozlenebilir<bool> isArsivModu{false};
    Gozlenebilir<int> arsivlenenAdet{0};
    Gozlenebilir<bool> isYukleniyor{true};
    Gozlenebilir<bool> isMetinVar{false};
    Gozlenebilir<QString> metinController;
    MesajKaydirma kaydirmaController;
    GozlenebilirListe<std::shared_ptr<Mesaj>> mesajlar;

    virtual QCoro::Task<void> yuklendi() = 0;
    virtual QCoro::Task<void> dosyaGonder(std::optional<DosyaData> dosyaData = std::nullopt) = 0;

    void setMetin(const QString& metin);
    QCoro::Task<void> listeyiSonaKaydir();
    QCoro::Task<void> listeyiKaydir(int sureMs, double konum);
    QCoro::Task<void> arsivModunaGec();
    QCoro::Task<void> arsivModundanCik();
    QCoro::Task<void> resimDuzenleVeGeriGonder(std::shared_ptr<Mesaj> mesaj);

protected:
    void onReady() override;
    void onClose() override;
};

class MesajController : public MesajControllerBase {
    Q_OBJECT
public:
    using MesajControllerBase::MesajControllerBase;

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> esitle(bool isTumMesajlariGetir = false);
    void mesajlariEkranaGetir();
    QCoro::Task<void> mesajGonder(std::shared_ptr<Mesaj> localMesaj = nullptr);
    void mesajiniziAldilBilgisiniEkle();
    QCoro::Task<void> dosyaGonder(std::optional<DosyaData> dosyaData = std::nullopt) override;
    QCoro::Task<void> verileriPaylas();
    QCoro::Task<void> gunlukleriPaylas();

    // The entry that heads the messages of one local day.
    static std::shared_ptr<Mesaj> tarihAyraci(const QString& tarih);
    // A message older than this is archived once read.
    static constexpr int64_t arsivSaniye = 604800;

protected:
    void onReady() override;

private:
    QCoro::Task<void> gonderildiSesi();
    // A file message whose upload gave no id: its kept bytes go up again.
    QCoro::Task<void> dosyayiTekrarGonder(std::shared_ptr<Mesaj> mesaj);
};
