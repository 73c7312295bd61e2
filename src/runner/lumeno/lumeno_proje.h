#pragma once

#include <QString>

#include <string>
#include <vector>

// The engine project: the folder "data" beside the program, holding the asset folder,
// the ICU data file and the application library, plus the entry-point arguments.
struct LumenoProje {
    QString klasor;
    std::vector<std::string> argumanlar;

    static LumenoProje programinYanindan(const QString& programKlasoru);

    QString varlikKlasoru() const { return klasor + QStringLiteral("/lumeno_assets"); }
    QString icuVeri() const { return klasor + QStringLiteral("/icudtl.dat"); }
    QString uygulamaKutuphanesi() const { return klasor + QStringLiteral("/app.so"); }
};
