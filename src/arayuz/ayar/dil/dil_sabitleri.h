#pragma once

#include "arayuz/ayar/dil/dil_data.h"

#include <memory>
#include <vector>

class DilAyar;

// The 73 interface languages, built once; nothing is added or removed afterwards.
const std::vector<std::shared_ptr<DilData>>& dilDataListe();

// The list entry of a stored language record, as a copy carrying the record's edited flag:
// the first entry with the same language, script and country codes, else with the same language
// and script, else with the same language. Nothing without a record or a matching language.
std::shared_ptr<DilData> getDilData(const DilAyar* kayit);

// The entries whose own name, language code or English name holds the text (case-insensitive),
// in list order; all entries for the empty text.
std::vector<std::shared_ptr<DilData>> dilDataAra(const QString& metin);
