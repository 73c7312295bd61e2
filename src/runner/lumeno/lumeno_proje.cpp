/*
 * Derives the project folder from the program's folder, without checking that it exists.
 */
#include "runner/lumeno/lumeno_proje.h"

LumenoProje LumenoProje::programinYanindan(const QString& programKlasoru)
{
    LumenoProje p;
    p.klasor = programKlasoru + QStringLiteral("/data");
    return p;
}
