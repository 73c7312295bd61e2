#pragma once

// Registers the exam editor and the question-points screen with the navigator.
namespace SinavRotalari {
void kaydet();
}
