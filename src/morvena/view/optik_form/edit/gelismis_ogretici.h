#pragma once

#include "arayuz/widget/ogretici_base.h"

#include <QPointer>

// The advanced editor's coach marks: the add button of the field heading, then the heading.
class GelismisOgretici : public OgreticiBase {
public:
    GelismisOgretici() : OgreticiBase(Qt::black) {}

    QString ogreticiAd() const override { return QStringLiteral("ogretici_gelismis_duzenleme"); }
    QCoro::Task<void> initTargets() override;

    QPointer<QWidget> arti;
    QPointer<QWidget> alanlar;
};
