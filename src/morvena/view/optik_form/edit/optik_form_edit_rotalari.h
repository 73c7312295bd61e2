#pragma once

// Registers the form editors with the navigator.
namespace OptikFormEditRotalari {
void kaydet();
}
