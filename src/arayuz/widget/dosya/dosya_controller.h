#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/widget/liste_controller_base.h"
#include "arayuz/widget/ogretici_base.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct DosyaControllerArguments {
    QList<DosyaData> dosyalar;
    std::optional<QString> baslik;
};

// The file list: generated files listed, searched, selected, opened, shared or zipped.
class DosyaController : public ListeControllerBase<DosyaData> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("DosyaEkran");

    DosyaController();

    Gozlenebilir<QString> baslik;
    Gozlenebilir<QString> adetMetin{QStringLiteral("0")};
    std::vector<Oge> dosyalar;

    // Save or share files, and open one: the file helpers unless a test replaces them.
    static inline std::function<QCoro::Task<bool>(QList<DosyaData>)> paylasici;
    static inline std::function<QCoro::Task<bool>(DosyaData)> acici;
    static inline std::function<QCoro::Task<std::optional<QByteArray>>(QList<DosyaData>)> arsivleyici;

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge dosya);
    QCoro::Task<void> onItemUzunTiklandi(Oge dosya);
    QCoro::Task<void> itemDialog(Oge dosya);
    QCoro::Task<void> paylas();
    QCoro::Task<void> sikistirVePaylas();

    // The screen title: the selected count in selection mode, else the title and the count.
    QString ekranBasligi() const;

private:
    QCoro::Task<void> secimYokUyarisi();
};

class DosyaOgretici : public OgreticiBase {
public:
    DosyaOgretici() : OgreticiBase(Qt::black) {}
    QString ogreticiAd() const override { return QStringLiteral("ogretici_dosya"); }
    QCoro::Task<void> initTargets() override;
};

// The file list screen.
class DosyaEkran : public EkranBase {
    Q_OBJECT
public:
    explicit DosyaEkran(QWidget* ebeveyn = nullptr);
    DosyaController* c() const { return _c; }
    DosyaOgretici& ogretici() { return _ogretici; }

    AnimasyonluListe* liste() const { return _liste; }

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    DosyaController* _c;
    AnimasyonluListe* _liste = nullptr;
    DosyaOgretici _ogretici;
    bool _gosterildi = false;
};
