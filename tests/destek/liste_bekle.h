#pragma once

#include "arayuz/widget/animasyonlu_liste.h"

#include <QTimer>

// The list shows its items still: no batch yielding between items, no row growing in or going,
// and its frame timer (its one timer) stopped, so the view has had the last frame.
inline bool listeDurgun(const AnimasyonluListeState* s)
{
    if (!s || s->isEkliyor() || s->rowCount() != int(s->gosterilenler().size()))
        return false;
    for (const QTimer* z : s->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        if (z->isActive())
            return false;
    return true;
}
