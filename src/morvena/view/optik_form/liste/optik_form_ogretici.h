#pragma once

#include "arayuz/widget/ogretici_base.h"

#include <QPointer>

// The form list's coach marks: the add button, the place of the first row, the main menu.
class OptikFormOgretici : public OgreticiBase {
public:
    OptikFormOgretici() : OgreticiBase(Qt::black) {}

    QString ogreticiAd() const override { return QStringLiteral("ogretici_optik_form"); }
    QCoro::Task<void> initTargets() override;

    QPointer<QWidget> ekleme;
    QPointer<QWidget> menu;
    // Where the first row lies, whether the list has rows or not.
    static QRectF ilkSatirAlani(double ekranGenisligi) { return QRectF(15, 112, ekranGenisligi - 20, 40); }
};
