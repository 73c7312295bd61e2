#pragma once

// Registers the outcome-group list and editor with the navigator.
namespace KazanimGrupRotalari {
void kaydet();
}
