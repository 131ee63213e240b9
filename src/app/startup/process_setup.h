#pragma once

namespace tevano::app {

// What the web engine and the media engine ask of the process, in two halves around the making of
// the application object. The program, its window tests and benchmarks all start this way.

// Before QApplication: the web engine shares its GL contexts with the video view, and refuses to
// run as root with its sandbox on.
void SetUpProcessBeforeApplication();

// After QApplication: the compiled-in skin, and the C number format libmpv needs.
void SetUpProcessAfterApplication();

}  // namespace tevano::app
