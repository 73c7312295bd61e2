#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// The main screen's frame: the body, and the side menu that slides in over it from the start
// side with a dimmed veil. While open the menu is an overlay of the navigator, so every back
// step and every screen opened from the menu closes it first.
class EkranCercevesi : public QWidget {
    Q_OBJECT
public:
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

    QPointer<QWidget> _govde;
    QPointer<QWidget> _menu;
    QWidget* _perde;
    bool _acik = false;
    int _overlay = 0;
};
