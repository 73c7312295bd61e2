#pragma once

#include "arayuz/core/locale.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class BaseKullanim;
class KullanimData;

// What the usage guide needs of this application: its steps, the basic-usage video and whether
// the guide is still due. Nothing is cached: every call reads the record counts afresh.
class KullanimHelper {
public:
    // The six steps in the current language's video class.
    static QCoro::Task<std::vector<std::shared_ptr<KullanimData>>> getListe();
    // The deployment's basic usage video (one for Turkish, one for the others); empty without one.
    static QString temelKullanimVideoUrl();
    // True exactly when no paper is stored; false when the count cannot be read.
    static QCoro::Task<bool> isGoster();

    // The video class of a locale: the first of tr, es, ar, fr, pt, id that its (current)
    // language code contains, else English.
    static std::unique_ptr<BaseKullanim> dilSinifi(const std::optional<Locale>& locale);
    static QString temelKullanimVideoUrl(const std::optional<Locale>& locale);
};
