#pragma once
// Faults of the file system for one file, as a failing disk gives them: while one lives, the
// calls that write to the file (write(2), pwrite(2), by any descriptor of it, as QFile and the
// program's own writers make them) and the close of such a descriptor answer as planned
// instead of as the disk would. A test binary that uses it takes over these calls.
//
//   testenv::Dateistoerung s(pfad, [](int nr, long long len) {
//       using A = testenv::Dateistoerung::Antwort;
//       return nr == 1 ? A::kurz(len / 2) : A::scheitert(ENOSPC);   // half a write, then a full disk
//   });
#include <QString>
#include <functional>

namespace testenv {

class Dateistoerung {
public:
    // How one write call goes: as the disk does it; only so many bytes written (a short
    // write); or nothing written and the call fails with an errno.
    struct Antwort {
        long long bytes = -1;   // < 0: all
        int fehler = 0;
        static Antwort normal() { return {}; }
        static Antwort kurz(long long bytes) { return {bytes, 0}; }
        static Antwort scheitert(int errnoWert) { return {-1, errnoWert}; }
    };
    // plan(nr, len) answers write call nr (from 1, counted while this lives) of len bytes.
    // schliessenFehler: the errno that the first close of a descriptor written through gives
    // (a disk that reports a lost write only then), after the descriptor is closed all the
    // same, as Linux does; 0 for none. Later closes go as the disk has them.
    using Plan = std::function<Antwort(int nr, long long len)>;
    Dateistoerung(const QString& pfad, Plan plan, int schliessenFehler = 0);
    ~Dateistoerung();
    Dateistoerung(const Dateistoerung&) = delete;
    Dateistoerung& operator=(const Dateistoerung&) = delete;

    int schreibaufrufe() const;   // write calls to the file so far
    int schliessungen() const;    // closes of a descriptor of it so far
};

} // namespace testenv
