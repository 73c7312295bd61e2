/*
 * Builds one row of three labels. The label text and the separator go in as given, an absent value
 * becomes an empty text, and the getters read both back from the labels themselves, so no second
 * copy of the strings is held.
 */
#include "morvena/view/kamera/satir_widget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kamera {

namespace {

QLabel* satirWidgetYazi(const QString& metin, QWidget* ebeveyn)
{
    auto* l = new QLabel(metin, ebeveyn);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Ignored takes the text's own width out of the layout, so the stretch factors alone divide
    // the row: 270 pixels become 90, 30 and 150 whatever the texts are.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

}

SatirWidget::SatirWidget(const QString& etiket, const std::optional<QString>& deger, QWidget* ebeveyn)
    : QWidget(ebeveyn), _etiket(satirWidgetYazi(etiket, this)), _deger(satirWidgetYazi(deger.value_or(QString()), this))
{
    setObjectName(QStringLiteral("satirWidget"));
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(0, 1, 0, 1);
    satir->setSpacing(0);
    auto* ayrac = satirWidgetYazi(QStringLiteral(" : "), this);
    ayrac->setAlignment(Qt::AlignCenter);
    satir->addWidget(_etiket, 3);
    satir->addWidget(ayrac, 1);
    satir->addWidget(_deger, 5);
    setAccessibleName(etiket + QStringLiteral(" : ") + _deger->text());
}

QString SatirWidget::etiket() const { return _etiket->text(); }
QString SatirWidget::deger() const { return _deger->text(); }

}
