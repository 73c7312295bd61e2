#pragma once

#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/grafik/grup_data.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;
class Grafik;

// The chart panel of a report: a card with the kind selector (line, area, column, stacked
// column, pie) and the look selector (light 1, dark 0) above a scrolling column of one chart per
// model. The panel keeps the chosen kind and look; a choice is handed to its callback, which
// stores it and has the report rebuild its charts, and the column follows the list.
class GrafikViewWidget : public QWidget {
    Q_OBJECT
public:
    GrafikViewWidget(GozlenebilirListe<GrupData>& grafikler, int grafikTuru, int tema,
                     std::function<void(int)> onGrafikTuruDegisti, std::function<void(int)> onTemaDegisti,
                     QWidget* ebeveyn = nullptr);

    int seciliTur() const { return _tur; }
    int seciliTema() const { return _tema; }
    void turSec(int tur);
    void temaSec(int tema);

    QList<QAbstractButton*> turDugmeleri() const { return _turDugmeleri; }
    QAbstractButton* gunesDugmesi() const { return _gunes; }
    QAbstractButton* ayDugmesi() const { return _ay; }
    QList<Grafik*> grafikler() const;

    // Asset paths of the kind pictures, in kind order.
    static QStringList turResimleri();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void doldur(const std::vector<GrupData>& liste);
    void boyutla();
    void isaretle();

    int _tur;
    int _tema;
    std::function<void(int)> _onTur;
    std::function<void(int)> _onTema;
    QList<QAbstractButton*> _turDugmeleri;
    QAbstractButton* _gunes;
    QAbstractButton* _ay;
    QScrollArea* _kaydirma;
    QWidget* _sutun;
    QVBoxLayout* _sutunDuzen;
};
