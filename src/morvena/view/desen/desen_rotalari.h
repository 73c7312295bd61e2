#pragma once

// Registers the pattern list and the pattern editor with the navigator.
namespace DesenRotalari {
void kaydet();
}
