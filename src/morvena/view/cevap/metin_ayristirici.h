#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <vector>

struct RecognizeResult;

// One answer read from a key text: the question number as written and the choice (0 A … 4 E).
struct MetinCevapData {
    int64_t soruNo = 0;
    int secenekIndis = 0;
    bool operator==(const MetinCevapData&) const = default;
};

// Pulls (question number, choice) pairs out of a recognised key text such as "1A 2C 3B".
class MetinAyristirici {
public:
    struct Ayristirma {
        std::vector<MetinCevapData> cevaplar;  // first appearance of each number, in order
        std::vector<int64_t> tekrarlananlar;   // numbers met again, each once
    };

    // Upper-cased, walked by UTF-16 code unit: digits gather into a number, A to E close an answer
    // for a number from ilkSoruNo through ilkSoruNo + adet - 1, everything else is skipped. A number
    // too long for 64 bits is no number.
    static Ayristirma ayristir(const QString& metin, int64_t adet, int64_t ilkSoruNo);

    // The parse with its questions: a repeated number asks whether to go on (cancel drops every
    // answer, closing keeps them); no answer at all warns.
    static QCoro::Task<std::vector<MetinCevapData>> metinCevaplari(QString metin, int64_t adet, int64_t ilkSoruNo);

    // The recognised text of an image: the bridge on iOS, nothing on every other platform here.
    static QCoro::Task<QString> _getText(QString resimYolu);
    static QCoro::Task<std::vector<MetinCevapData>> _getMetinCevapData(QString resimYolu, int64_t adet,
                                                                       int64_t ilkSoruNo);
    // The first option of each observation, joined by " ".
    static QString gozlemMetni(const RecognizeResult& sonuc);
};
