#pragma once

// The state of one sheet reading. The paper-reading screens compare positions in this order.
enum class OkunmaDurumType {
    bekleniyor,    // nothing read yet
    okunamadi,     // the sheet was not readable
    okundu,        // read
    eklenemedi,    // read, but storing its paper failed
    kirisik,       // read, creased: the paper needs checking
    ciftISaretli,  // read with more than one option marked in a question
};
