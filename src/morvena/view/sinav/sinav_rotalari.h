#pragma once

// Registers the exam list, the exam picker, the exam editor and the question-points screen.
namespace SinavRotalari {
void kaydet();
}
