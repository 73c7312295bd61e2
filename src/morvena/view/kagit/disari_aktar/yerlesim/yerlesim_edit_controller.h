#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_data.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

class KagitServis;

// The working set of the exam and the layout to change; without a layout the editor adds.
// A saved change is copied back into this very layout.
struct YerlesimEditControllerArgument {
    std::shared_ptr<KagitServis> kagitServis;
    YerlesimPtr yerlesim;
};

// The export-layout editor: a name and, per field, its order and width. Add mode saves any number
// of layouts one after another and hands back copies of them on close; change mode saves once,
// closes and hands back whether it saved. Edits touch only the working layout.
class YerlesimEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("YerlesimEditEkran");

    YerlesimEditController();

    const QString itemAd;
    Gozlenebilir<bool> isGuncelleme{false};
    Gozlenebilir<YerlesimPtr> calisan;
    // Raised when the field rows are to be built anew (ready, and after every new working layout).
    Gozlenebilir<int> satirlarHazir{0};
    // Raised when the form empties for the next layout: messages go until the user types again.
    Gozlenebilir<int> formSifirlama{0};
    // The texts of the inputs: the name, and per field of the working layout its order and width.
    QString adMetni;
    std::vector<QString> siralamaMetinleri;
    std::vector<QString> genislikMetinleri;
    YerlesimPtr gelen;
    QString gelenAd;
    std::shared_ptr<KagitServis> kagitServis;
    std::vector<YerlesimData> eklenenler;
    bool guncellendi = false;

    QCoro::Task<void> yuklendi();
    YerlesimPtr _getBos();
    QString getAlanAdi(const YerlesimAlanData& alan) const;
    void onAdDegisti(const QString& metin);
    void onSiralamaDegisti(size_t indis, const QString& metin);
    void onGenislikDegisti(size_t indis, const QString& metin);
    bool _isGecerli();
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    QCoro::Task<void> kaydet();
    // The close button and the back keys: asks first when a typed text is not saved.
    void onKapat();
    bool degisiklikVar() const override { return girdiler() != _saklananlar; }
    std::any sonuc() const;
    QString ekranBasligi() const;

    // The messages under the inputs; empty when the text passes.
    static QString adHatasi(const QString& metin);
    static QString siralamaHatasi(const QString& metin);
    static QString genislikHatasi(const QString& metin);
    // The typed number, or 0 when the text is no number that fits a 64-bit integer.
    static int64_t sayiOku(const QString& metin);

protected:
    void onReady() override;
    void onClose() override;

private:
    void calisanAta(YerlesimPtr yeni);
    // The name, then every order and width text, as typed.
    QStringList girdiler() const;
    void ekrandanCik();

    QStringList _saklananlar;
};
