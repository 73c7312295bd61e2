#include "morvena/view/ana/karsilama_ekrani.h"

#include "arayuz/widget/karsilama_widget.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"

#include <QVBoxLayout>


KarsilamaEkrani::KarsilamaEkrani(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    controllerAta(std::make_unique<KarsilamaEkraniState>());
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(new KarsilamaWidget(QColor::fromRgba(0xFF295ACD), this));
}
