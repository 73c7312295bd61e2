#pragma once

// The help module's blocks of the main screen's side menu: the help and about sections, the
// follow-us, share-the-app and other-apps rows, and the count badge they and the main screen's
// menu button carry. Every entry first closes the side menu (a back step that closes the open
// overlays) and then acts; a screen nobody registered opens nothing.

#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/kucuk_kontroller.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QLabel;
class QToolButton;

namespace YardimRota {
inline const QString kullanim = QStringLiteral("KullanimEkran");
inline const QString yenilikler = QStringLiteral("YeniliklerEkran");
inline const QString hakkinda = QStringLiteral("HakkindaEkran");
inline const QString digerUygulamalar = QStringLiteral("DigerUygulamalarEkran");
}

// The about screen's argument: the text it shows.
struct HakkindaControllerArgument {
    QString metin;
};

// One entry of a side-menu block: the icon (a badge over it when a count is given), the text and,
// when given, a second line under it in a smaller, fainter type. Both wrap within the drawer's
// width; the whole row takes the click.
class SolMenuSatiri : public QWidget {
    Q_OBJECT
public:
    SolMenuSatiri(const QString& sembol, const QString& metin, std::function<void()> eylem,
                  Gozlenebilir<int>* adet = nullptr, QWidget* ebeveyn = nullptr, const QString& altMetin = {});
    QString metin() const;
    QString altMetin() const;
    void tikla();

protected:
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QLabel* _metin;
    QLabel* _alt = nullptr;
    std::function<void()> _eylem;
};

// An expandable block: its title row toggles the indented entries; closed at first.
class SolMenuBolum : public QWidget {
    Q_OBJECT
public:
    SolMenuBolum(const QString& sembol, const QString& baslik, Gozlenebilir<int>* adet = nullptr,
                 QWidget* ebeveyn = nullptr);
    void ekle(SolMenuSatiri* satir);
    bool acik() const;
    void setAcik(bool acik);
    QList<SolMenuSatiri*> satirlar() const;
    SolMenuSatiri* baslikSatiri() const { return _baslik; }

protected:
    void changeEvent(QEvent* olay) override;

private:
    void girintiyiKur();
    SolMenuSatiri* _baslik;
    QWidget* _govde;
};

// Closes the side menu and the other overlays, then opens the named screen when one is registered.
bool solMenudenAc(const QString& rota, std::any argument = {});

// The help block: write a message, tutorials and, when the application gave its usage guide,
// learn now. The side-menu tour points at it.
class YardimSolMenuWidget : public SolMenuBolum {
    Q_OBJECT
public:
    explicit YardimSolMenuWidget(QWidget* ebeveyn = nullptr);
};

// The about block: what's new, the documents and the videos (each when its address is set) and
// the terms of use (when the given text is not empty).
class HakkindaSolMenuWidget : public SolMenuBolum {
    Q_OBJECT
public:
    explicit HakkindaSolMenuWidget(QString aciklama, QWidget* ebeveyn = nullptr);
};

// The follow-us row and its sheet: the support e-mail, then each social page whose address the
// deployment gives.
class BiziTakipEdinWidget : public SolMenuSatiri {
    Q_OBJECT
public:
    explicit BiziTakipEdinWidget(QWidget* ebeveyn = nullptr);
    // The networks' rows in the sheet's order: label and address. The addresses are deployment
    // settings (MORVENA_TAKIP_YOUTUBE, _INSTAGRAM, _TELEGRAM, _FACEBOOK, _TWITTER, _TIKTOK), empty
    // by default; a row shows only once its address is set.
    static std::vector<std::pair<QString, QString>>& adresler();
    // Whether the sheet has a row: the support e-mail or a network's address is given. Without
    // one, the row's second line and the sheet say that the entries are not available here.
    static bool takipEdilebilir();
    static QCoro::Task<void> dialog();
};

// The share-the-app row: shares the application's name with its store or web address; without a
// store address its second line says the entry is not available here.
class UygulamayiPaylasWidget : public SolMenuSatiri {
    Q_OBJECT
public:
    explicit UygulamayiPaylasWidget(QWidget* ebeveyn = nullptr);
    static QString paylasimMetni();
    // A store id of the installation is set: there is a page to share. Without one the row says
    // it is not available here and a press only tells so.
    static bool paylasilabilir();
    // The help service's share, set when its screens are registered; else the text goes out alone.
    static inline std::function<QCoro::Task<void>()> paylasimEylemi;
};

// The other-apps row: opens the screen of the maker's other applications.
class DigerUygulamalarWidget : public SolMenuSatiri {
    Q_OBJECT
public:
    explicit DigerUygulamalarWidget(QWidget* ebeveyn = nullptr);
};
