/*
 * Defines write, pwrite64, pwrite and close for the whole test binary, so that calls on one chosen
 * file can be made to fall short or fail. The constructor notes the file's device and inode,
 * stores the plan and arms a flag; from then on a call whose descriptor matches that pair gets the
 * planned answer, and the others go straight to the kernel. All state is global to the process, so
 * only one object can be in force at a time.
 */
#include "support/dateistoerung.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <mutex>
#include <vector>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>

// The system calls themselves, past the functions taken over below.
extern "C" long syscall(long nummer, ...) noexcept;

namespace {

std::atomic<bool> g_scharf{false};
dev_t g_geraet = 0;
ino_t g_knoten = 0;
testenv::Dateistoerung::Plan g_plan;
int g_schliessenFehler = 0;
std::atomic<int> g_schreibaufrufe{0};
std::atomic<int> g_schliessungen{0};
std::mutex g_mutex;
std::vector<int> g_beschrieben;   // descriptors of the file written through, not yet closed

bool getroffen(int fd)
{
    if (!g_scharf.load(std::memory_order_relaxed))
        return false;
    // Compares device and inode, not a path, so any descriptor of the file matches however it was
    // opened.
    struct stat st {};
    return syscall(SYS_fstat, fd, &st) == 0 && st.st_dev == g_geraet && st.st_ino == g_knoten;
}

// The planned answer for a write of len bytes to fd; false when it goes to the disk as it is.
bool geplant(int fd, size_t& len, long& ergebnis)
{
    if (!getroffen(fd))
        return false;
    {
        const std::lock_guard<std::mutex> sperre(g_mutex);
        if (std::find(g_beschrieben.begin(), g_beschrieben.end(), fd) == g_beschrieben.end())
            g_beschrieben.push_back(fd);
    }
    // Asked outside the lock, so a plan may take its time without holding up a close on another
    // thread.
    const testenv::Dateistoerung::Antwort a = g_plan ? g_plan(++g_schreibaufrufe, static_cast<long long>(len))
                                                     : testenv::Dateistoerung::Antwort::normal();
    if (a.fehler != 0) {
        errno = a.fehler;
        ergebnis = -1;
        return true;
    }
    // A short write is a real one: with len 4096 and kurz(2048), len becomes 2048, false goes back
    // and the caller writes just that much. A count below 0 or not under len changes nothing.
    if (a.bytes >= 0 && static_cast<size_t>(a.bytes) < len)
        len = static_cast<size_t>(a.bytes);
    return false;
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t len)
{
    long ergebnis = 0;
    if (geplant(fd, len, ergebnis))
        return ergebnis;
    return syscall(SYS_write, fd, buf, len);
}

ssize_t pwrite64(int fd, const void* buf, size_t len, off_t pos)
{
    long ergebnis = 0;
    if (geplant(fd, len, ergebnis))
        return ergebnis;
    return syscall(SYS_pwrite64, fd, buf, len, pos);
}

ssize_t pwrite(int fd, const void* buf, size_t len, off_t pos) { return pwrite64(fd, buf, len, pos); }

int close(int fd)
{
    // Must be asked before the real close, because fstat fails on a closed descriptor and the file
    // would no longer be recognised.
    const bool stoeren = getroffen(fd);
    const long r = syscall(SYS_close, fd);
    if (!stoeren)
        return static_cast<int>(r);
    ++g_schliessungen;
    bool beschrieben = false;
    int fehler = 0;
    {
        const std::lock_guard<std::mutex> sperre(g_mutex);
        const auto it = std::find(g_beschrieben.begin(), g_beschrieben.end(), fd);
        beschrieben = it != g_beschrieben.end();
        if (beschrieben)
            g_beschrieben.erase(it);
        // Uses up the planned error only when this descriptor was written through and the kernel
        // closed it without an error of its own.
        if (beschrieben && r == 0) {
            fehler = g_schliessenFehler;
            g_schliessenFehler = 0;   // once
        }
    }
    if (fehler != 0) {
        errno = fehler;
        return -1;
    }
    return static_cast<int>(r);
}

} // extern "C"

namespace testenv {

// The file must exist already. A file later renamed onto the same path has another inode and is
// left alone.
Dateistoerung::Dateistoerung(const QString& pfad, Plan plan, int schliessenFehler)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return;   // no such file: nothing to disturb
    g_geraet = st.st_dev;
    g_knoten = st.st_ino;
    g_plan = std::move(plan);
    g_schliessenFehler = schliessenFehler;
    g_schreibaufrufe = 0;
    g_schliessungen = 0;
    g_beschrieben.clear();
    // Armed last, once the identity, plan and counters are in place.
    g_scharf = true;
}

Dateistoerung::~Dateistoerung()
{
    g_scharf = false;
    g_plan = {};
}

int Dateistoerung::schreibaufrufe() const { return g_schreibaufrufe; }
int Dateistoerung::schliessungen() const { return g_schliessungen; }

} // namespace testenv
