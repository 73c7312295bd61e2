#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"
#include "arayuz/widget/cip_akisi.h"

#include <QLayout>
#include <QPushButton>

#include <functional>
#include <vector>

class GrupOgreticileriController;
class OgreticiAsistanController;
class OgreticiDetayController;
class OgreticilerController;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class YeniliklerController;

// A stadium-shaped chip outlined and labelled in the secondary colour; Enter and Space press it.
class OgreticiCip : public QPushButton {
    Q_OBJECT
public:
    OgreticiCip(const QString& metin, QWidget* ebeveyn = nullptr);

protected:
    void keyPressEvent(QKeyEvent* olay) override;
};

// The tutorial list screen.
class OgreticilerEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OgreticilerEkran(QWidget* ebeveyn = nullptr);
    OgreticilerController* kontrol() const { return _c; }
    QLineEdit* aramaAlani() const { return _arama; }

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void ciz();
    OgreticilerController* _c;
    QLineEdit* _arama = nullptr;
    QVBoxLayout* _bolumler = nullptr;
};

// The tutorials of one group.
class GrupOgreticileriEkran : public EkranBase {
    Q_OBJECT
public:
    explicit GrupOgreticileriEkran(QWidget* ebeveyn = nullptr);
    GrupOgreticileriController* kontrol() const { return _c; }
    QLineEdit* aramaAlani() const { return _arama; }
    QString baslik() const;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void ciz();
    GrupOgreticileriController* _c;
    QLineEdit* _arama = nullptr;
    QLabel* _baslik = nullptr;
    QVBoxLayout* _bolumler = nullptr;
};

// What's new, one section per version.
class YeniliklerEkran : public EkranBase {
    Q_OBJECT
public:
    explicit YeniliklerEkran(QWidget* ebeveyn = nullptr);
    YeniliklerController* kontrol() const { return _c; }

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void ciz();
    YeniliklerController* _c;
    QVBoxLayout* _bolumler = nullptr;
};

// The step viewer: one page per step, the step dots and the top bar.
class OgreticiDetayEkran : public EkranBase {
    Q_OBJECT
public:
    explicit OgreticiDetayEkran(QWidget* ebeveyn = nullptr);
    OgreticiDetayController* kontrol() const { return _c; }
    QStackedWidget* sayfalar() const { return _sayfalar; }
    int noktaSayisi() const;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void sayfalariKur();
    void noktalariCiz();
    OgreticiDetayController* _c;
    QWidget* _govde = nullptr;
    QStackedWidget* _sayfalar = nullptr;
    QWidget* _noktalar = nullptr;
    QPushButton* _video = nullptr;
    QPoint _basilan;
    bool _suruklemede = false;
    bool _kuruluyor = false;
};

// The assistant panel: the title bar with its menu, the search field and the result sections.
class OgreticiAsistanWidget : public QWidget {
    Q_OBJECT
public:
    explicit OgreticiAsistanWidget(QWidget* ebeveyn = nullptr);
    ~OgreticiAsistanWidget() override;
    OgreticiAsistanController* kontrol() const { return _c; }
    QLineEdit* aramaAlani() const { return _arama; }
    // Runs entry 1, 2 or 3 of the title bar's menu.
    void menuSecildi(int deger);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void ciz();
    std::unique_ptr<OgreticiAsistanController> _sahip;
    OgreticiAsistanController* _c;
    QLineEdit* _arama = nullptr;
    QWidget* _sonuc = nullptr;
    QVBoxLayout* _bolumler = nullptr;
};
