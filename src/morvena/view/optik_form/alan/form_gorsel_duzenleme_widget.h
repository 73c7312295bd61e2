#pragma once

#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QAccessible>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

// The stream the advanced editor feeds the placement editor with: its working form, each time
// the layout should be drawn again. The editor keeps the form alive and moves its records.
class FormGorselAkis : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void gonder(std::shared_ptr<OptikFormEntity> form) { emit formGeldi(std::move(form)); }
signals:
    void formGeldi(std::shared_ptr<OptikFormEntity> form);
};

// One piece on the grid: a field or a notice of the working form, with its picture.
struct FormAlan {
    OptikFormAlanEntity* alan = nullptr;
    OptikFormUyariEntity* uyari = nullptr;
    QImage resim{};  // null when it could not be drawn: not shown, not tappable
    double w = 0;
    double h = 0;
    QImage gorunen{};  // the picture shrunk to its size on screen
    int cizim = 0;   // redrawings of this piece alone; only the latest one lands

    int64_t x() const;
    int64_t y() const;
    void setX(int64_t deger);
    void setY(int64_t deger);
    QString etiket() const;
};

// The marking area as a one-cell grid with every field and notice on it: a tap passes the piece
// to the caller, a drag moves it to whole cells inside the area. Pictures are drawn at
// formBuyutmeKatsayi pixels per cell and shown at screen scale.
class FormGorselDuzenlemeWidget : public QWidget {
    Q_OBJECT
public:
    // The desktop counts as Windows.
    static constexpr int formBuyutmeKatsayi = 100;
    static constexpr int kenarBosluk = 8;

    FormGorselDuzenlemeWidget(FormGorselAkis* akis, std::function<void(OptikFormAlanEntity&)> alanTikla,
                              std::function<void(OptikFormUyariEntity&)> uyariTikla, QWidget* ebeveyn = nullptr);
    ~FormGorselDuzenlemeWidget() override;

    // Draws the form's grid and pieces; a later form supersedes a drawing still running.
    QCoro::Task<void> guncelle(std::shared_ptr<OptikFormEntity> form);
    // Moves the piece to the cell under the point (pixels from the grid's top-left corner).
    void alanSurukle(FormAlan& alan, QPointF nokta);
    // The piece's size in cells: a field's follows from its blocks and items, a notice's is its own.
    static std::pair<int64_t, int64_t> alanBoyut(const FormAlan& alan);
    // Grows (positive) or shrinks the piece by one step across (sutun) or down (satir): a notice
    // by a cell, a field by one item or one block, whichever changes that side alone. False when
    // nothing may change, or the piece would leave the marking area.
    bool alanBoyutla(FormAlan& alan, int sutun, int satir);

    const std::vector<FormAlan>& alanlar() const { return _alanlar; }
    std::vector<FormAlan>& alanlar() { return _alanlar; }
    const QImage& izgara() const { return _izgara; }
    double alanGenislik() const { return _genislik; }
    double alanYukseklik() const { return _yukseklik; }
    int izgaraCizimSayisi() const { return _izgaraCizimSayisi; }
    // The displayed width W of the grid and its box on screen.
    double gorunenGenislik() const;
    QRectF izgaraKutusu() const;
    QRectF alanKutusu(const FormAlan& alan) const;
    // The topmost shown piece under a point of the widget, or -1.
    int alanBul(QPointF nokta) const;
    bool isBosGoster() const { return !_izgara.isNull() && _alanlar.empty(); }
    // The piece the keyboard has selected (Tab), or -1.
    int secili() const { return _secili; }
    // The piece as assistive technology sees it (one interface per place, kept while the widget lives).
    QAccessibleInterface* parcaErisimi(int i);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    bool focusNextPrevChild(bool ileri) override;
    void focusInEvent(QFocusEvent* olay) override;
    void focusOutEvent(QFocusEvent* olay) override;

private:
    void tikla(int i);
    QCoro::Task<void> parcaCiz(int i);
    void seciliDuyur();

    std::function<void(OptikFormAlanEntity&)> _alanTikla;
    std::function<void(OptikFormUyariEntity&)> _uyariTikla;
    std::shared_ptr<OptikFormEntity> _form;
    QImage _izgara;
    std::optional<std::tuple<int64_t, int64_t, bool>> _izgaraAnahtar;
    int _izgaraCizimSayisi = 0;
    double _genislik = 0;
    double _yukseklik = 0;
    std::vector<FormAlan> _alanlar;
    int _nesil = 0;
    // Drag state: the piece, the grab offset inside it, the pointer now.
    int _basilan = -1;
    bool _surukleniyor = false;
    QPointF _tutma;
    QPointF _imlec;
    QPointF _baslangic;
    int _secili = -1;
    QImage _gorunenIzgara;
    int _gorunenIzgaraKaynak = -1;
    std::vector<QAccessible::Id> _erisimler;
};
