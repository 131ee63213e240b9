#pragma once

namespace tevano {

// 15 twips make a pixel; the nearest pixel, without overflow for any non-negative size (a stored
// size is read from a file that may hold anything up to INT_MAX).
constexpr int TwipsToPixels(int twips) { return twips / 15 + (twips % 15 + 7) / 15; }

// No window is larger (the X protocol's limit); the cap where no screen reports its size.
constexpr int kMaxWindowPixels = 32767;

}  // namespace tevano
