#pragma once

#include "arayuz/widget/ogretici_base.h"

// The main tour: introduces the tutorial assistant's bubble on the first start.
class OgreticiAna : public OgreticiBase {
public:
    OgreticiAna() : OgreticiBase(Qt::black) {}

    QString ogreticiAd() const override { return QStringLiteral("ogretici_ana"); }
    QCoro::Task<void> initTargets() override;

    // Where the assistant's bubble stands when it cannot be found: the side edge, half-way down.
    static QRectF yedekAlan(const QSize& pencere, bool rtl);
};

// The what's-new tour of this release: one target outside the screen, so only the message shows.
class OgreticiYenilikler : public OgreticiBase {
public:
    OgreticiYenilikler() : OgreticiBase(Qt::black) {}

    QString ogreticiAd() const override { return QStringLiteral("yenilikler_6.1.0"); }
    double opacityShadow() const override { return 0.9; }
    QCoro::Task<void> initTargets() override;
};
