#pragma once
// Test seam for the rewrites of tip lists and draw files: a test can make a rewrite fail at a
// named point to show that the files are left as they were. Without a probe (the program)
// nothing fails here.
#include <functional>

using Schreibprobe = std::function<bool(const char* stelle)>;

void setSchreibprobe(Schreibprobe probe);       // empty probe = off
bool schreibfehlerBei(const char* stelle);       // true when the probe wants a failure here
