#pragma once

// The outcome of one question of one paper under the answer keys.
enum class SoruYanitDurumType {
    bulunamadi,  // not among the paper's results or the keys
    bos,         // nothing marked, or the key cancels the question
    dogru,
    yanlis,
};
