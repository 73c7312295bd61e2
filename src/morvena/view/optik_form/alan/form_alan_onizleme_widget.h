#pragma once

#include "morvena/view/optik_form/alan/alan_edit_controller.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

// The field editor's live preview: the field alone as printed, drawn at 50 pixels per cell with
// the small grid constants. A newer value supersedes a drawing still running, so the picture is
// always that of the latest value.
class FormAlanOnizlemeWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int katsayi = 50;

    explicit FormAlanOnizlemeWidget(AlanOnizlemeKanal* kanal, QWidget* ebeveyn = nullptr);

    QCoro::Task<void> guncelle(std::optional<OptikFormAlanEntity> alan);
    const std::optional<QByteArray>& png() const { return _png; }
    const QImage& resim() const { return _resim; }
    int cizimSayisi() const { return _cizimSayisi; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FormSabitleri _sabitler = FormSabitleri::getSurum();
    std::optional<QByteArray> _png;
    QImage _resim;
    int _nesil = 0;
    int _cizimSayisi = 0;
};
