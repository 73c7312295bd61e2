#pragma once

// The animated list of every list screen: a model holding the shown items, a view that draws
// them through one delegate (no widget per row, so long lists stay light), and the empty notice.

#include <QAbstractListModel>
#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListView;
class QTimer;
class QAbstractScrollArea;

// One shown item. Items are recognised by identity of the object, never by value.
using ListeOgesi = std::shared_ptr<void>;

// What one row shows; the screen's row builder fills it from its item.
struct SatirGorunum {
    QString baslik{};
    QString altBaslik{};
    QIcon ikon{};
    bool secili = false;
    // The card's own background (an exam group's colour); the theme's card colour when invalid.
    QColor arkaplan{};
    // What assistive technology reads: the row's name (the title when empty) and the rest of what
    // a painted row shows.
    QString erisimAdi{};
    QString erisimAciklama{};
    // A small icon (18 pixels) right after the title, in the text colour.
    QIcon baslikIkonu{};
    // The subtitle as columns side by side from the start, each taking its share of the text's
    // width (a student's number one quarter, the class three); drawn in place of altBaslik.
    struct Sutun {
        QString metin;
        int pay = 1;
    };
    std::vector<Sutun> altBaslikSutunlari = {};
};

// The state of one animated list: the items on screen, top first. Every insertion and removal
// is made at once; the view animates the row over the given duration afterwards.
class AnimasyonluListeState : public QAbstractListModel {
    Q_OBJECT
public:
    explicit AnimasyonluListeState(QObject* ebeveyn = nullptr);
    ~AnimasyonluListeState() override;

    // Per-row duration of a bulk operation of `adet` items, in milliseconds.
    static int getBeklemeSuresi(int adet);

    QCoro::Task<void> ekle(ListeOgesi oge);
    QCoro::Task<void> ekleToplu(std::vector<ListeOgesi> ogeler);
    QCoro::Task<void> sil(ListeOgesi oge);
    QCoro::Task<void> silToplu(std::vector<ListeOgesi> ogeler);
    // Replaces the shown items with these; the insertion runs on without being awaited.
    QCoro::Task<void> filtrele(std::vector<ListeOgesi> ogeler);
    QCoro::Task<void> temizle();
    // Shows these items at once, without animation, in place of the shown ones.
    void hemenGoster(std::vector<ListeOgesi> ogeler);
    // The whole list whose first rows are shown: when the shown items are its start, the rest
    // goes below them at once and the shown rows stay where they are (scroll and current row
    // too); otherwise the list is shown as hemenGoster does. The shown rows are redrawn.
    void tamamla(std::vector<ListeOgesi> ogeler);
    // The same items in the same order, redrawn without animation.
    QCoro::Task<void> rebuild();
    // Redraws every row from its item (changed fields such as the selection).
    QCoro::Task<void> guncelle();
    // The row at the index shows something else (and reads something else to assistive technology).
    void satirDegisti(int indeks);

    const std::deque<ListeOgesi>& gosterilenler() const { return _gosterilenler; }
    // A bulk insertion is still yielding between its items.
    bool isEkliyor() const { return _ekleyenler > 0; }

    // --- for the view ---
    void setSatirUretici(std::function<SatirGorunum(const ListeOgesi&)> uretici);
    SatirGorunum satir(int indeks) const;
    // How far the row at the index has grown in (1 when still), 0..1; shrinking rows go down.
    double olcek(int indeks) const;
    bool isKaybolan(int indeks) const;
    // The item drawn at a row of the model (shown or disappearing).
    ListeOgesi ogeAt(int indeks) const;

    int rowCount(const QModelIndex& ebeveyn = QModelIndex()) const override;
    QVariant data(const QModelIndex& indeks, int rol) const override;

signals:
    // Told to the view for each insertion and removal at a position, with the row's duration.
    void satirEklendi(int konum, int sureMs);
    void satirKaldirildi(int konum, int sureMs);
    void animasyonKaresi();
    void bosDegisti(bool bos);

private:
    struct Satir {
        ListeOgesi oge;
        bool kaybolan = false;
        qint64 baslangic = 0;
        int sure = 0;
    };

    void _ekle(ListeOgesi oge, int beklemeSuresi = 250);
    void _kaldir(const ListeOgesi& oge, int beklemeSuresi = 250);
    // Runs `is` as one change of the whole model: the view is told once at the end.
    void topluDegisiklik(const std::function<void()>& is);
    int gorunumIndeksi(size_t konum) const;
    void animasyonBaslat(int sure);
    void kare();
    void bosKontrol();

    std::deque<ListeOgesi> _gosterilenler;
    std::deque<Satir> _satirlar;   // _gosterilenler plus the rows still disappearing
    int _kaybolanSayisi = 0;
    bool _toplu = false;
    uint64_t _nesil = 0;           // a newer batch, filter or clear stops an older batch
    int _ekleyenler = 0;
    bool _bos = true;
    qint64 _animasyonBitis = 0;
    QTimer* _zamanlayici;
    std::function<SatirGorunum(const ListeOgesi&)> _uretici;
};

// The handle a list controller keeps to reach its list's state once the list has been built.
class ListeAnahtari {
public:
    AnimasyonluListeState* state() const { return _state.data(); }
    void bagla(AnimasyonluListeState* s) { _state = s; }

private:
    QPointer<AnimasyonluListeState> _state;
};

// The shield notice of an empty list.
class KayitBulunmuyor : public QWidget {
    Q_OBJECT
public:
    explicit KayitBulunmuyor(const QString& metin, QWidget* ebeveyn = nullptr);
    QString metin() const;

private:
    QLabel* _metin;
};

// Draws one row: a card with its selection, in the modern or the classic look.
class AnimasyonluListeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    AnimasyonluListeDelegate(AnimasyonluListeState* state, bool altCizgi, QObject* ebeveyn = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override;
    // Where a row drawn in `satir` (view coordinates) shows its icon.
    static QRect ikonAlani(const QRect& satir);
    // The mark of the row that holds the keyboard focus, drawn over its card: a ring of the
    // primary colour inside a thin ring of the card's ground, so it shows on a selected row too,
    // in the light and the dark theme.
    static void odakCiz(QPainter* p, const QStyleOptionViewItem& secenek, const QRectF& kart, double yaricap);

    static constexpr int satirYuksekligi = 72;

private:
    AnimasyonluListeState* _state;
    bool _altCizgi;
};

struct AnimasyonluListeSecenek {
    QString itemAd;                 // names the kind of item in the default empty notice
    QWidget* bosGorunum = nullptr;  // shown instead of the default notice
    bool altCizgi = false;
};

// The list view: the rows, and over them the empty notice while no item is shown.
class AnimasyonluListe : public QWidget {
    Q_OBJECT
public:
    using Secenek = AnimasyonluListeSecenek;
    AnimasyonluListe(std::function<SatirGorunum(const ListeOgesi&)> satirUretici, ListeAnahtari& anahtar,
                     Secenek secenek = {}, QWidget* ebeveyn = nullptr);

    AnimasyonluListeState* state() const { return _state; }
    QListView* gorunum() const { return _liste; }
    QWidget* bosGorunum() const { return _bos; }
    // Room under the last row, so that a button floating over the list's foot never covers it.
    void setAltBosluk(int piksel);

signals:
    void tiklandi(ListeOgesi oge);
    void uzunTiklandi(ListeOgesi oge);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    AnimasyonluListeState* _state;
    QListView* _liste;
    QWidget* _bos;
    QTimer* _uzunBasma;
    QPersistentModelIndex _basilan;
    bool _uzunBasildi = false;
};
