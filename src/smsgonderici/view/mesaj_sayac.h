#pragma once

#include <QString>

namespace smsgonderici {

// The two counter texts under an SMS text: the characters left in the current part and the
// credits against a limit.
struct MesajSayac {
    QString kalan;
    QString kontor;
};

// By the provider's counting: up to 155 characters one part of 155, beyond that parts of 147.
// A count above the limit is shown as it is.
MesajSayac mesajSayaci(const QString& metin, int kontorLimiti);

}
