#pragma once

// Registers the outcome list and the outcome editor with the navigator.
namespace KazanimRotalari {
void kaydet();
}
