#pragma once

#include "arayuz/widget/rapor/tablo/tablo_data.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class KaydirmaKontrol;
class QTableView;
class QTimer;

// The content of a sticky-header table: the header row split into the corner and the column
// titles, every further row into its title and its body cells.
struct SabitBaslikliTabloData {
    TabloData::HucreTiklandi onHucreTiklandi;
    QStringList sutunBasliklari;
    QStringList satirBasliklari;
    QList<QStringList> hucreler;
    QString kose;
    QMap<int, QList<int>> vurguIndisleri;

    bool isVurgulu(int satir, int sutun) const;
    // A body cell's text; "" for a row or column that does not exist.
    QString hucre(int satir, int sutun) const;

    // A row holding only its title keeps an empty row of body cells, so every body row stays
    // beside its own title.
    static SabitBaslikliTabloData fromTabloData(const TabloData& tablo);
};

// The cells of a sticky-header table and how each kind is drawn.
class TableCell {
public:
    enum class Tur { legend, stickyRow, stickyColumn, content };
    static constexpr double yukseklik = 50;
    static constexpr uint32_t vurguRengi = 0xFF81C784;

    // Background of a cell of the kind in body row `satir` (row parity for the first column and the
    // body; the highlight green wins for a marked body cell).
    static QColor arkaplan(Tur tur, int satir, bool vurgulu);
    static void ciz(QPainter& p, const QRectF& alan, Tur tur, const QString& metin, int satir, bool vurgulu);
};

// Model of the whole table: column 0 the row titles (header: the corner), then the body columns.
class SabitBaslikliTabloModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SabitBaslikliTabloModel(SabitBaslikliTabloData data, QObject* ebeveyn = nullptr);
    const SabitBaslikliTabloData& data() const { return _data; }
    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& indeks, int rol) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol) const override;

private:
    SabitBaslikliTabloData _data;
};

// A table whose header row and first column stay in place while the body scrolls in both
// directions: the first column is a view of its own beside the body, scrolled with it.
class SabitBaslikliTablo : public QWidget {
    Q_OBJECT
public:
    struct Boyutlar {
        double ilkSutun = 0;
        double sutun = 0;
        double yukseklik = TableCell::yukseklik;
    };
    // Cell sizes for n body columns in width W. The first column is as wide as its texts need
    // (at least one body column, at most a third of W) on the desktop, 90 on a phone; body columns
    // fill what the first leaves when they would not reach W; with fitting every column gets
    // W / (n + 1).
    static Boyutlar boyutlar(int n, double genislik, bool isSigdir, bool isMobil, double ilkSutunIcerik);

    // The configured table for one content. With an outer page the table moves it when a vertical
    // scroll ends more than 80 pixels away from where the last one ended.
    static SabitBaslikliTablo* getTablo(QWidget* baglam, SabitBaslikliTabloData data, double genislik, bool isSigdir,
                                        KaydirmaKontrol* disKaydirma = nullptr);

    SabitBaslikliTablo(SabitBaslikliTabloData data, double genislik, bool isSigdir, KaydirmaKontrol* disKaydirma,
                       QWidget* ebeveyn = nullptr);

    const SabitBaslikliTabloData& tabloData() const { return _model->data(); }
    const Boyutlar& geciliBoyutlar() const { return _boyutlar; }
    QTableView* govde() const { return _govde; }
    QTableView* ilkSutun() const { return _ilk; }
    // New widths for a new available width.
    void boyutla(double genislik);
    // A vertical scroll ended at offset v.
    void kaydirmaBitti(double v);
    // Runs the tap action for a body cell (model index of the body view).
    void hucreTiklandi(const QModelIndex& indeks);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    double ilkSutunIcerik() const;

    SabitBaslikliTabloModel* _model;
    QTableView* _govde;
    QTableView* _ilk;
    QWidget* _bosluk;
    bool _isSigdir;
    Boyutlar _boyutlar;
    QPointer<KaydirmaKontrol> _dis;
    double _sonKonum = 0;
    QTimer* _kaydirmaSonu;
    QTimer* _uzunBasma;
    QModelIndex _basilan;
    bool _uzunBasildi = false;
};
