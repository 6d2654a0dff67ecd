#pragma once
// Too little memory on a thread of the program: while one lives, the next allocation through
// operator new made on any thread but the one that made it (or on the thread nurAuf alone,
// when given) fails with std::bad_alloc, as in a process whose memory has run out. Once only:
// the allocations after it succeed again. (A test that uses it replaces the program's
// allocation functions.)
#include <thread>

namespace testenv {

class KnapperSpeicher {
public:
    explicit KnapperSpeicher(std::thread::id nurAuf = std::thread::id());
    ~KnapperSpeicher();
    KnapperSpeicher(const KnapperSpeicher&) = delete;
    KnapperSpeicher& operator=(const KnapperSpeicher&) = delete;

    bool verweigert() const;   // an allocation failed
};

} // namespace testenv
