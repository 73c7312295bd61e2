#pragma once

#include "arayuz/widget/dialog/dialoglar.h"

#include <QIcon>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// One row of a settings list: a leading icon or control, a title line, a subtitle line and,
// for some rows, a control at the end. A tap anywhere on the row starts the row's change.
class AyarSatiri : public QWidget {
    Q_OBJECT
public:
    explicit AyarSatiri(QWidget* ebeveyn = nullptr);

    QString baslik() const;
    // The subtitle as shown; empty when the row shows none.
    QString altBaslik() const;
    bool altBaslikVar() const;

protected:
    void onAyarla(const QIcon& ikon, const DialogKontrol& leading);
    void setBaslik(const QString& baslik);
    // An absent subtitle hides the line; an empty one keeps an empty line.
    void setAltBaslik(const std::optional<QString>& alt);
    void sonaEkle(QWidget* kontrol);
    virtual void satirTiklandi() = 0;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    QHBoxLayout* _duzen;
    QLabel* _baslik = nullptr;
    QLabel* _alt;
};
