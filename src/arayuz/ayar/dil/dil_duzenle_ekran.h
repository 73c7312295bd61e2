#pragma once

#include "arayuz/ayar/dil/dil_duzenle_controller.h"
#include "arayuz/motor/ekran_base.h"

#include <QAbstractTableModel>

class QLabel;
class QLineEdit;
class QTableView;

// The shown items of the editor as a table: position, reference text, current text (editable).
// A model over the controller's list keeps the editor quick with well over a thousand texts.
class DilDuzenleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Sutun { sira, referans, metin, sutunSayisi };

    explicit DilDuzenleModel(DilDuzenleController* c, QObject* ebeveyn = nullptr);

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& deger, int rol = Qt::EditRole) override;

    void yenile();
    // The two actions of a row: empty the text, or put the saved text back.
    void temizle(int satir);
    void sifirla(int satir);

private:
    DilDuzenleController* _c;
};

class DilDuzenleEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "DilDuzenleEkran";

    explicit DilDuzenleEkran(QWidget* ebeveyn = nullptr);
    DilDuzenleController* kontrol() const { return _c; }
    DilDuzenleModel* model() const { return _model; }

private:
    DilDuzenleController* _c;
    DilDuzenleModel* _model;
    QTableView* _tablo;
    QLineEdit* _arama;
    QLabel* _mesgul;
};
