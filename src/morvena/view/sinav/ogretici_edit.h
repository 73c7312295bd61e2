#pragma once

#include "arayuz/widget/ogretici_base.h"

#include <QPointer>

// The exam editor's coach marks: the school row's add button (only while no school is stored),
// the wrong-answer row and the group row's add button.
class OgreticiEdit : public OgreticiBase {
public:
    OgreticiEdit() : OgreticiBase(Qt::black) {}

    QString ogreticiAd() const override { return QStringLiteral("ogretici_sinav_edit"); }
    QCoro::Task<void> initTargets() override;

    QPointer<QWidget> okulEkle;
    QPointer<QWidget> duzeltme;
    QPointer<QWidget> grupEkle;
};
