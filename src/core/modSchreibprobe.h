#pragma once
// Test seam for the rewrites of tip lists and draw files: a test can make a rewrite fail at a
// named point to show that the files are left as they were. Without a probe (the program)
// nothing fails here.
#include <functional>

using Schreibprobe = std::function<bool(const char* stelle)>;

// empty probe = off. Besides the points named in the writers, each rename of files replaced
// together is a point named by the target's file name ("KENO.dat", "KENOsort.dat", ...).
void setSchreibprobe(Schreibprobe probe);
bool schreibfehlerBei(const char* stelle);       // true when the probe wants a failure here
