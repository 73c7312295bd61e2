#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

// The form being edited and, to change one, a notice of its list (overwritten in place on save);
// without a notice the editor adds one.
struct UyariEditControllerArgument {
    std::shared_ptr<OptikFormEntity> form;
    OptikFormUyariEntity* uyari = nullptr;
};

// The notice editor: a text, the student's photo place or a picture, with its place and size in
// cells. It stores no record; a picked picture is written to its file at once, under the notice
// id, which a new notice therefore takes when the editor opens.
class UyariEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("UyariEditEkran");
    // What a picked picture may be.
    static constexpr qint64 resimEnFazlaBayt = 20LL * 1024 * 1024;
    static constexpr qint64 resimEnFazlaPiksel = 40000000;

    UyariEditController();

    Gozlenebilir<bool> isBusy{false};
    Gozlenebilir<bool> isGuncelleme{false};
    OptikFormUyariEntity* kaynak = nullptr;
    std::shared_ptr<OptikFormEntity> form;
    Gozlenebilir<QString> baslik{QString()};
    OptikFormUyariEntity uyari;
    // Raised when the working copy changed so that the rows follow.
    Gozlenebilir<int> degisim{0};
    Gozlenebilir<QString> aciklamaMetni{QString()};
    Gozlenebilir<QString> solMetni{QString()};
    Gozlenebilir<QString> ustMetni{QString()};
    Gozlenebilir<QString> genislikMetni{QString()};
    Gozlenebilir<QString> yukseklikMetni{QString()};
    // The picture channel: the latest bytes, or nothing.
    Gozlenebilir<std::optional<QByteArray>> resim{std::nullopt};
    std::vector<OptikFormUyariEntity> eklenenler;
    bool guncellendi = false;
    Gozlenebilir<int> dogrulama{0};

    QCoro::Task<void> yuklendi();
    void onTurSecildi(int64_t tur);
    QCoro::Task<void> onResimSec();
    void onResimKirp();

    bool isAciklamaSatiri() const { return uyari.k == 1; }
    bool isYukseklikSatiri() const { return uyari.k == 1 || uyari.k == 2; }
    bool isResimSatiri() const { return uyari.k == 3; }
    QString turHatasi() const;
    QString aciklamaHatasi() const;
    QString genislikHatasi() const;
    QString yukseklikHatasi() const;
    bool girdilerGecerli() const;

    void _kayitOncesiKontroller();
    bool _isGecerli();
    void onEkle();
    void onGuncelle();
    void kaydet();
    // The close button and the back keys: asks first when an input was changed and not taken.
    void onKapat();
    bool degisiklikVar() const override { return _resimSecildi || girdiler() != _saklananlar; }
    std::any sonuc() const;

    static QString yeniBaslik();
    // The picker's image extensions.
    static QStringList resimUzantilari();
    // Empty when the bytes may be stored as a notice picture, else why not (for the log).
    static QString resimHatasi(const QByteArray& bayt);

protected:
    void onReady() override;

private:
    void bildir() { degisim.set(degisim() + 1); }
    // The kind and the typed texts, in a fixed order.
    QStringList girdiler() const;
    void girdileriSakla()
    {
        _saklananlar = girdiler();
        _resimSecildi = false;
    }
    void ekrandanCik();

    QStringList _saklananlar;
    // A picture was picked since the editor opened.
    bool _resimSecildi = false;
};
