#pragma once

#include <QString>

namespace smsgonderici {

// One message to send: the recipient's phone as stored with the student, and the text.
struct SmsData {
    QString telefon;
    QString mesaj;
};

}
