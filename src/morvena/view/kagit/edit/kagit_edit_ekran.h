#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/kagit/edit/kagit_edit_controller.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;
class CevapWidget;
class ResimGorunum;

namespace kagit {
// The header of a paper's page: the content / image toggle, each half the width.
class BaslikWidget : public QWidget {
    Q_OBJECT
public:
    explicit BaslikWidget(KagitEditController* c, QWidget* ebeveyn = nullptr);
    QPushButton* icerik() const { return _icerik; }
    QPushButton* resim() const { return _resim; }

private:
    QPushButton* _icerik;
    QPushButton* _resim;
};
}

// "Total net: 12.5" and "Total points: 80" at the ends of one row.
class ToplamPuanWidget : public QWidget {
    Q_OBJECT
public:
    ToplamPuanWidget(const KagitEntity& kagit, bool isPuanGoster, QWidget* ebeveyn = nullptr);
    QLabel* net() const { return _net; }
    QLabel* puan() const { return _puan; }

private:
    QLabel* _net;
    QLabel* _puan;
};

// The counts of the current course: correct, wrong, blank, net and (when shown) points.
class DogruYanlisBosNetPuanWidget : public QWidget {
    Q_OBJECT
public:
    DogruYanlisBosNetPuanWidget(const SonucEntity& sonuc, bool isPuanGoster, QWidget* ebeveyn = nullptr);
    // The texts in their order: D, Y, B, N and P when points are shown.
    QStringList metinler() const;

private:
    QList<QLabel*> _etiketler;
};

// The sheet of the current paper with its marks painted: the stored photo, or the exam's form drawn
// for the paper (setting 36). The two buttons choose between them; every build asks for a new
// picture.
class KagitResimWidget : public QWidget {
    Q_OBJECT
public:
    KagitResimWidget(KagitEntity kagit, std::shared_ptr<KagitServis> kagitServis, QWidget* ebeveyn = nullptr);
    // The "no image" text, shown when there is no picture.
    QLabel* resim() const { return _resim; }
    ResimGorunum* gorunum() const { return _gorunum; }
    QToolButton* onizleme() const { return _onizleme; }
    QToolButton* fotograf() const { return _fotograf; }
    bool isYuklendi() const { return _yuklendi; }

private:
    void secimYaz(bool isOnizleme);
    void dugmeRenkleri();
    QCoro::Task<void> yukle();
    KagitEntity _kagit;
    std::shared_ptr<KagitServis> _ks;
    kagit::Ayar _ayar;
    QLabel* _resim;
    ResimGorunum* _gorunum;
    QToolButton* _onizleme;
    QToolButton* _fotograf;
    bool _yuklendi = false;
    int _istek = 0;
};

// One page of the editor: header, totals, the input form or the sheet, the counts line. It shows
// the controller's current paper and rebuilds on every refresh event.
class KagitItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit KagitItemWidget(KagitEditController* c, QWidget* ebeveyn = nullptr);

    kagit::BaslikWidget* baslik() const { return _baslik; }
    ToplamPuanWidget* toplam() const { return _toplam; }
    DogruYanlisBosNetPuanWidget* sayilar() const { return _sayilar; }
    KagitResimWidget* resim() const { return _resimW; }
    QLineEdit* numara() const { return _numara; }
    QLineEdit* sinif() const { return _sinif; }
    QLineEdit* adSoyad() const { return _ad; }
    QLabel* mesaj(QLineEdit* alan) const;
    QComboBox* ders() const { return _ders; }
    QComboBox* kitapcik() const { return _kitapcik; }
    QListWidget* oneriler() const { return _oneriler; }
    std::vector<CevapWidget*> satirlar() const;
    // Every field's validation, with its message shown; true when all pass.
    bool dogrula();

    // The message of a field's check: empty when it passes.
    static QString numaraHatasi(const QString& m);
    static QString sinifHatasi(const QString& m);
    static QString adSoyadHatasi(const QString& m);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void yenile();
    QWidget* formOlustur(QWidget* ebeveyn);
    QWidget* alanOlustur(QLineEdit*& alan, const QString& etiket, OgrenciAramaType tur,
                         std::function<void(const QString&)> degisti, QWidget* ebeveyn);
    void onerileriGoster(OgrenciAramaType tur, const QString& metin, QLineEdit* alan);

    KagitEditController* _c;
    QWidget* _kart = nullptr;
    kagit::BaslikWidget* _baslik = nullptr;
    ToplamPuanWidget* _toplam = nullptr;
    DogruYanlisBosNetPuanWidget* _sayilar = nullptr;
    KagitResimWidget* _resimW = nullptr;
    QLineEdit* _numara = nullptr;
    QLineEdit* _sinif = nullptr;
    QLineEdit* _ad = nullptr;
    std::map<QLineEdit*, QLabel*> _mesajlar;
    QComboBox* _ders = nullptr;
    QComboBox* _kitapcik = nullptr;
    QListWidget* _oneriler = nullptr;
    QWidget* _satirKutu = nullptr;
};

// The paper editor's screen: the close button, the title, save and settings; the page of the
// current paper with page turning.
class KagitEditEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = KagitEditController::rota;
    static void kaydet();

    explicit KagitEditEkran(QWidget* ebeveyn = nullptr);
    KagitEditController* c() const { return _c; }
    KagitItemWidget* sayfa() const { return _sayfa; }
    QToolButton* kaydetDugme() const { return _kaydet; }
    QToolButton* onceki() const { return _onceki; }
    QToolButton* sonraki() const { return _sonraki; }
    QLabel* baslik() const { return _baslikYazi; }

private:
    KagitEditController* _c;
    KagitItemWidget* _sayfa;
    QToolButton* _kaydet;
    QToolButton* _onceki;
    QToolButton* _sonraki;
    QLabel* _baslikYazi;
};

// The results table of one paper under its row in the paper list: one row per course result.
class KagitSonuclarWidget : public QWidget {
    Q_OBJECT
public:
    KagitSonuclarWidget(const OptikFormEntity& form, const KagitEntity& kagit, const std::map<int64_t, QString>& dersAdlari,
                        QWidget* ebeveyn = nullptr);
    QTableWidget* tablo() const { return _tablo; }
    // The table's texts: the headings (the course column only on a course-bound form), then one
    // row per course result in stored order, numbers in the user's digits.
    static std::vector<QStringList> metinler(bool dersli, const KagitEntity& kagit,
                                             const std::map<int64_t, QString>& dersAdlari);

private:
    QTableWidget* _tablo;
};
