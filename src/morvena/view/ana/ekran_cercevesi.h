#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// The main screen's frame: the body, and the side menu that slides in over it from the start
// side with a dimmed veil. While open the menu is an overlay of the navigator, so every back
// step and every screen opened from the menu closes it first.
class EkranCercevesi : public QWidget {
    Q_OBJECT
public:
    // A drag that starts this close to the start edge and goes this far inwards opens the menu.
    static constexpr int kenarGenisligi = 20;
    static constexpr int kenarMesafesi = 40;

    // The menu takes this share of the width, at most 304 logical pixels.
    static constexpr double menuOrani = 0.8;
    static constexpr int menuEnGenis = 304;

    explicit EkranCercevesi(QWidget* ebeveyn = nullptr);
    ~EkranCercevesi() override;

    void setGovde(QWidget* govde);
    void setMenu(QWidget* menu);
    QWidget* govde() const { return _govde; }
    QWidget* menu() const { return _menu; }

    void cekmeceyiAc();
    void cekmeceyiKapat();
    bool isCekmeceAcik() const { return _acik; }

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void yerlestir();
    int menuGenisligi() const;
    // The edge drag, watched on every press of the application without taking any.
    bool kenarOlayi(QEvent* olay);

    QPointer<QWidget> _govde;
    QPointer<QWidget> _menu;
    QWidget* _perde;
    QPointer<QWidget> _acan;
    bool _acik = false;
    int _overlay = 0;
    std::optional<QPoint> _kenarBaslangic;
};
