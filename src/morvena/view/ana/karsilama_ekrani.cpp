#include "morvena/view/ana/karsilama_ekrani.h"

#include "arayuz/widget/karsilama_widget.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>


KarsilamaEkrani::KarsilamaEkrani(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    controllerAta(std::make_unique<KarsilamaEkraniState>());
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* yukleme = new KarsilamaWidget(QColor::fromRgba(0xFF295ACD), this);
    duzen->addWidget(yukleme);
    // The loading view covers the whole screen, so the screen itself may never get a paint of its
    // own: its first frame is the loading view's.
    yukleme->installEventFilter(this);
}

bool KarsilamaEkrani::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::Paint && !_ilkKare) {
        _ilkKare = true;
        QPointer<KarsilamaEkrani> e = this;
        QTimer::singleShot(0, this, [e] {
            if (e && e->controller())
                e->controller()->hazirla();
        });
    }
    return EkranBase::eventFilter(nesne, olay);
}
