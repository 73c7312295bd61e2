#pragma once

// Registers the exam-group list and the exam-group editor with the navigator.
namespace SinavGrupRotalari {
void kaydet();
}
