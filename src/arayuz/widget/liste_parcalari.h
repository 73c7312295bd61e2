#pragma once

// The parts that list screens and other screens put around their content: the app bars, the
// list row, the check lists, the busy overlay and the drag-aside wrapper.

#include "arayuz/motor/gozlenebilir.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTimer;
class QToolButton;
class QVBoxLayout;

struct AppBarOzelSecenek {
    QWidget* leading = nullptr;
    QList<QWidget*> actions{};
    QTabBar* tabBar = nullptr;
    std::optional<double> elevation{};
    QColor arkaplan{};
};

// The title bar of a screen: primary background, leading control, title, actions, and an
// optional tab bar under it; lower corners rounded by 20 in the modern look.
class AppBarOzel : public QWidget {
    Q_OBJECT
public:
    using Secenek = AppBarOzelSecenek;
    AppBarOzel(QWidget* baslik, Secenek secenek = {}, QWidget* ebeveyn = nullptr);

    // 78.4 with a tab bar (56 × 1.4), 56 without.
    static double tolbarHeightKatsayi(bool tabBarVar);
    double koseYaricapi() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool _tabBarVar;
    QColor _arkaplan;
};

// The white close control of a screen's bar, named `kapat` (its tooltip too); a press, Escape
// and Alt+Left run kapat.
QToolButton* kapatDugmesiOlustur(QWidget* ekran, std::function<void()> kapat);

struct AppBarAramaSecenek {
    QString hint{};                // the general text `ara` when empty
    QWidget* leading = nullptr;
    QList<QWidget*> actions{};
    std::optional<double> elevation{};
};

// The app bar of a list screen; while the shared search-mode flag is on it turns into a
// focused search field. Each change of the text that differs from the last reported one goes
// to the callback, once; leaving the search reports the empty text.
class AppBarArama : public QWidget {
    Q_OBJECT
public:
    using Secenek = AppBarAramaSecenek;
    AppBarArama(std::function<void(QString)> onTextDegisti, QWidget* baslik, Gozlenebilir<bool>& aramaModu,
                Secenek secenek = {}, QWidget* ebeveyn = nullptr);

    QLineEdit* aramaAlani() const { return _alan; }
    QToolButton* geriDugmesi() const { return _geri; }
    QToolButton* temizleDugmesi() const { return _temizle; }
    AppBarOzel* normalBar() const { return _normal; }
    QSize sizeHint() const override;

private:
    void bildirim();
    void modDegisti(bool arama);

    std::function<void(QString)> _onTextDegisti;
    QPointer<Gozlenebilir<bool>> _aramaModu;
    AppBarOzel* _normal;
    QWidget* _arama;
    QLineEdit* _alan;
    QToolButton* _geri;
    QToolButton* _temizle;
    bool _ilkBildirim = false;
    QString _sonMetin;
};

// An action revealed by swiping a row.
struct KaydirmaEylemi {
    QString etiket{};
    QIcon ikon{};
    QColor renk{};
    std::function<void()> eylem{};
};

struct ItemSecenek {
    QList<KaydirmaEylemi> sonEylemler{};
    QList<KaydirmaEylemi> basEylemler{};
    std::optional<bool> renkli{};
    QColor renk{};
    // true forces the classic look, false the modern one; absent follows global setting 23.
    std::optional<bool> gorunum{};
    bool yukseltilmis = false;
};

// One row of a list, showing its selection: a bordered card with a check icon (modern) or a
// flat card whose background shows the selection (classic). With actions it can be swiped open.
class Item : public QWidget {
    Q_OBJECT
public:
    using Secenek = ItemSecenek;
    Item(QWidget* icerik, bool secili, Secenek secenek = {}, QWidget* ebeveyn = nullptr);

    bool isModern() const;
    bool secili() const { return _secili; }
    // The classic row colour.
    QColor getRenk() const;
    // The modern background and border.
    QColor arkaplanRengi() const;
    QColor kenarRengi() const;
    // Where the check icon is drawn; empty while it is not shown.
    QRect onayIkonuAlani() const;
    bool kaydirilabilir() const;
    // Opens the pane of one side (start or end), or closes it with 0.
    void kaydir(int yon);
    int kayma() const { return _kayma; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    QRect kartAlani() const;
    void yerlestir();
    QWidget* eylemPaneli(const QList<KaydirmaEylemi>& eylemler);

    QWidget* _icerik;
    bool _secili;
    Secenek _s;
    QWidget* _basPanel = nullptr;
    QWidget* _sonPanel = nullptr;
    int _kayma = 0;
    std::optional<int> _basX;
    int _basKayma = 0;
};

struct SecimItem {
    bool secili = false;
    QString metin;
    QVariant deger;
};

struct SecimGrup {
    bool genisletildi = false;
    QString baslik{};
    QList<SecimItem> items{};
    std::function<void()> onChanged{};

    int secilenAded() const;
    bool isHepsiSecili() const;
};

struct SecimGrup2 {
    bool genisletildi = true;
    QString baslik{};
    QList<std::shared_ptr<SecimGrup>> gruplar{};
    std::function<void()> onChanged{};

    int secilenGrupAded() const;
    bool isHepsiSecili() const;
};

// An expandable check list of one group with a box that ticks the whole group.
class SecimGrupWidget : public QWidget {
    Q_OBJECT
public:
    SecimGrupWidget(std::shared_ptr<SecimGrup> grup, std::function<void()> onChanged, QWidget* ebeveyn = nullptr);

    QCheckBox* grupKutusu() const { return _grupKutu; }
    QList<QCheckBox*> satirKutulari() const { return _kutular; }
    QString sayimMetni() const;
    bool acik() const;
    void setAcik(bool acik);
    void itemDegistir(int konum, bool secili);
    void hepsiniDegistir(bool secili);
    void ciz();

private:
    void degisti();
    std::shared_ptr<SecimGrup> _grup;
    std::function<void()> _onChanged;
    QCheckBox* _grupKutu;
    QLabel* _sayim;
    QWidget* _govde;
    QList<QCheckBox*> _kutular;
};

// The two-level check list: one expandable tile (open at first) holding a group tile per group.
class SecimGrup2Widget : public QWidget {
    Q_OBJECT
public:
    explicit SecimGrup2Widget(std::shared_ptr<SecimGrup2> grup, QWidget* ebeveyn = nullptr);

    QCheckBox* ustKutu() const { return _ustKutu; }
    QList<SecimGrupWidget*> grupWidgetlari() const { return _gruplar; }
    QString sayimMetni() const;
    void hepsiniDegistir(bool secili);
    void ciz();

private:
    std::shared_ptr<SecimGrup2> _grup;
    QCheckBox* _ustKutu;
    QLabel* _sayim;
    QWidget* _govde;
    QList<SecimGrupWidget*> _gruplar;
};

struct LoaderSecenek {
    bool gorunur = false;
    bool spinner = true;
    QString mesaj{};
    QWidget* ozelDugme = nullptr;
    bool iptalGoster = false;
    QString iptalYazi{};
    std::function<void()> iptalEylem{};
};

// The busy overlay: covers its parent with a dark veil holding a spinner, the please-wait text,
// an optional message or button and an optional cancel button.
class Loader : public QWidget {
    Q_OBJECT
public:
    using Secenek = LoaderSecenek;
    explicit Loader(QWidget* ebeveyn);
    void ayarla(Secenek secenek);
    // Shows the overlay while the flag is set, with the message bound to `mesaj` when given.
    void bagla(Gozlenebilir<bool>& mesgul, Gozlenebilir<QString>* mesaj = nullptr, bool iptalGoster = false,
               std::function<void()> iptalEylem = {});

    QLabel* bekleyinizYazisi() const { return _bekleyiniz; }
    QLabel* mesajYazisi() const { return _mesaj; }
    QWidget* spinner() const { return _spinner; }
    QWidget* iptalDugmesi() const { return _iptal; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void paintEvent(QPaintEvent*) override;

private:
    Secenek _s;
    QVBoxLayout* _sutun;
    QWidget* _spinner;
    QLabel* _bekleyiniz;
    QLabel* _mesaj;
    QPointer<QWidget> _ozel;
    QWidget* _iptal;
};

// Lets the user drag a floating button aside: it hides at once and comes back in its place
// after the hide time. Without the switch the child shows unchanged.
class GizlenebilirWidget : public QWidget {
    Q_OBJECT
public:
    GizlenebilirWidget(QWidget* cocuk, bool suruklenebilir, int gizlemeSaniye = 2, QWidget* ebeveyn = nullptr);

    bool gorunur() const { return _gorunur; }
    // A drag began: hide now, come back after the hide time.
    void kaydirildi();

protected:
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void suruklemeBaslat(QPoint tutulan);
    QWidget* _cocuk;
    bool _suruklenebilir;
    bool _gorunur = true;
    QTimer* _zamanlayici;
    std::optional<QPoint> _basNokta;
};
