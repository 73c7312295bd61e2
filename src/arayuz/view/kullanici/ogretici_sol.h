#pragma once

#include "arayuz/widget/ogretici_base.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The side menu's coach-mark tour: one target, the drawer's help block.
class OgreticiSol : public OgreticiBase {
public:
    OgreticiSol();

    // Placed by the main screen: the account and help blocks of the drawer, and the page frame
    // holding the drawer.
    QPointer<QWidget> hesapAnahtari;
    QPointer<QWidget> yardimAnahtari;
    QPointer<QWidget> cerceveAnahtari;
    // How the frame closes its drawer; run only while the frame lives.
    std::function<void(QWidget* cerceve)> cekmeceyiKapat;

    QString ogreticiAd() const override { return QStringLiteral("ogretici_sol"); }
    QCoro::Task<void> initTargets() override;
    std::function<void()> onBitti() const override;
};
