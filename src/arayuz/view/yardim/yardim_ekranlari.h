#pragma once

// The help module's small screens: the terms text of the about section, the role choice of the
// first start and the maker's other applications.

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

class QLabel;

class HakkindaController : public ControllerBase {
    Q_OBJECT
public:
    using ControllerBase::ControllerBase;
    Gozlenebilir<QString> metin;
    void yuklendi();

protected:
    void onReady() override { yuklendi(); }
};

// The terms text, with a write-a-message action that leaves for the chat.
class HakkindaEkran : public EkranBase {
    Q_OBJECT
public:
    explicit HakkindaEkran(QWidget* ebeveyn = nullptr);
    HakkindaController* c() const { return _c; }

private:
    HakkindaController* _c;
};

// The role cards of the first start; only a role the application serves leaves, with true.
class KurulumEkran : public EkranBase {
    Q_OBJECT
public:
    struct Rol {
        QString metin;
        QString ikon;
        bool kullanabilir;
    };
    explicit KurulumEkran(QWidget* ebeveyn = nullptr);
    // The roles this application offers, in order.
    static std::vector<Rol> roller();
    QCoro::Task<void> kullanabilir();
    QCoro::Task<void> kullanamaz();
    static QCoro::Task<void> dialogGoster();
};

// The maker's other applications, each opening its store page.
class DigerUygulamalarEkran : public EkranBase {
    Q_OBJECT
public:
    struct Uygulama {
        int kimlik;
        QString ad;
        QString aciklama;
        QString resim;
        // Store ids: the Google Play package and the App Store path.
        QString paket;
        QString iosYolu;
    };
    explicit DigerUygulamalarEkran(QWidget* ebeveyn = nullptr);
    // Every application of the maker but the running one, in order.
    static std::vector<Uygulama> uygulamalar();
    static QString magazaAdresi(const Uygulama& u);
    static QCoro::Task<void> uygulamayaTiklandi(int kimlik);
};

namespace YardimEkranlari {
// Registers the terms and other-apps screens, and the role choice under the given route when one is given.
void kaydet(const QString& kurulumRota = {});
}
