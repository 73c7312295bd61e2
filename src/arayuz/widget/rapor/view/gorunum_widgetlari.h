#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

class GrafikViewWidget;
class KaydirmaKontrol;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class RaporController;
class TabbarWidget;
class TabloWidget;

// The report's title on one line, cut with an ellipsis, following the controller's title.
class RaporBaslikYazisi : public QLabel {
    Q_OBJECT
public:
    explicit RaporBaslikYazisi(RaporController& controller, QWidget* ebeveyn = nullptr);
    const QString& tamMetin() const { return _metin; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void goster();
    QString _metin;
};

// The four report actions in their order: print, save, share, settings.
QList<QToolButton*> raporEylemleri(RaporController& controller, QWidget* ebeveyn);

// The table page: the report's tables, or the no-records text while there are none.
class GorunumTabloWidget : public QWidget {
    Q_OBJECT
public:
    explicit GorunumTabloWidget(RaporController& controller, QWidget* ebeveyn = nullptr);
    QList<QToolButton*> eylemler() const { return _eylemler; }
    TabloWidget* tabloWidget() const;
    QWidget* govde() const { return _govde; }

private:
    RaporController& _c;
    QList<QToolButton*> _eylemler;
    QWidget* _govde = nullptr;
    QVBoxLayout* _duzen;
};

// The table-and-chart page: a table tab and a chart tab under a bar that collapses as the table
// scrolls (the page's scroll controller moves the whole page by the bar's height).
class GorunumTabloVeGrafikWidget : public QWidget {
    Q_OBJECT
public:
    explicit GorunumTabloVeGrafikWidget(RaporController& controller, QWidget* ebeveyn = nullptr);
    TabbarWidget* sekmeler() const { return _sekmeler; }
    KaydirmaKontrol* kaydirma() const { return _kaydirma; }
    TabloWidget* tabloWidget() const;
    GrafikViewWidget* grafikWidget() const;
    QWidget* tabloSekmesi() const { return _tabloSayfa; }
    QWidget* grafikSekmesi() const { return _grafikSayfa; }
    QList<QToolButton*> eylemler() const { return _eylemler; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void tabloCiz();
    void grafikCiz();

    RaporController& _c;
    KaydirmaKontrol* _kaydirma;
    QScrollArea* _sayfa;
    TabbarWidget* _sekmeler;
    QWidget* _tabloSayfa;
    QWidget* _grafikSayfa;
    QWidget* _tabloGovde = nullptr;
    QWidget* _grafikGovde = nullptr;
    QList<QToolButton*> _eylemler;
};

// The custom page: the report's own parts stacked in one card on a scrolling page.
class GorunumOzelWidget : public QWidget {
    Q_OBJECT
public:
    explicit GorunumOzelWidget(RaporController& controller, QWidget* ebeveyn = nullptr);
    QWidget* govde() const { return _govde; }
    QList<QToolButton*> eylemler() const { return _eylemler; }

private:
    RaporController& _c;
    QList<QToolButton*> _eylemler;
    QWidget* _govde = nullptr;
    QVBoxLayout* _duzen;
};
