#pragma once
// Memory made ready ahead for the program's big allocations (a new window's first frame, the
// buffers of a long list): freed memory stays with the program to be used again instead of
// going back to the system, and a stock of it gets its pages touched on a worker thread at
// start. On a virtual machine under load the first touch of a fresh page costs the touching
// thread tens of microseconds: a window's first frame of some megabytes would hold the
// window's thread for tens of milliseconds.
//
// How to use it (once, at start, before the main window is made):
//   platform::speicherVorhalten(32 << 20);
#include <cstddef>

namespace platform {

void speicherVorhalten(std::size_t bytes);

} // namespace platform
