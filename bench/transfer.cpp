// Draw transfer with 100,000 draws.
//  - Archive: a zip holding the draw text (about 7 MB) unpacked, checked and imported into an
//    empty history, beside the core's import of the same text lying unpacked.
//  - HTTP run: the four draw files (about 20 MB) from a loopback server (python3 -m
//    http.server), fetched, checked, logged and installed with backups, beside a bare libcurl
//    fetch of the same files into plain files.
// Both check that the two ways give the same files and print the ratio ours / reference. The
// HTTP run also checks that the draw check's kernels chosen for this processor read the four
// files as the plain ones do.
// On a loaded machine the ratio wanders; it is printed, not enforced.
#include "benchhilfe.h"
#include "core/modZiehungen.h"
#include "core/records.h"
#include "history/modArchiv.h"
#include "history/modDatPruefung.h"
#include "history/modHTTP.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/profile.h"
#include "platform/transfer.h"
#include "core/globals.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <signal.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// At one draw a day from 1 January 1900, this many draws end in the year 2173, so each date keeps
// a four-digit year.
constexpr int kDraws = 100000;

// Repeatable draws, one for each day. Within a draw the numbers are distinct, because k * 3 runs
// from 0 to 57 and so never laps the 70. For i = 9 they start 64, 67, 70 and then wrap to 3, so a
// draw isn't necessarily in ascending order.
std::vector<ZiehungsSatz> draws(int n)
{
    std::vector<ZiehungsSatz> out(static_cast<size_t>(n));
    const QDate first(1900, 1, 1);
    for (int i = 0; i < n; ++i) {
        ZiehungsSatz& z = out[static_cast<size_t>(i)];
        z.setDatum(first.addDays(i).toString(QStringLiteral("dd.MM.yyyy")));
        for (int k = 0; k < 20; ++k)
            z.z[static_cast<size_t>(k)] = static_cast<uint8_t>((i * 7 + k * 3) % 70 + 1);
    }
    return out;
}

// Works on its own copy and orders only the numbers inside each draw; the draws stay in date
// order.
std::vector<ZiehungsSatz> sorted(std::vector<ZiehungsSatz> d)
{
    for (ZiehungsSatz& z : d)
        std::sort(z.z.begin(), z.z.end());
    return d;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A file that can't be opened reads as empty, just like an empty file, so a caller that must tell
// them apart has to check the size as well.
QByteArray readAll(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs before each timed import, outside the clock. With draws left over from the import before,
// the count of new ones could not reach kDraws again.
void emptyHistory()
{
    platform::replaceFileContents(KenoDatPfad(), QByteArray());
    platform::replaceFileContents(KenoSortDatPfad(), QByteArray());
}

void BM_ArchiveImport(benchmark::State& state)
{
    QTemporaryDir dir;
    platform::setProgramFolder(dir.path());
    IniDatei = dir.path() + QStringLiteral("/Quotara.ini");
    const QByteArray text = ZiehungenAlsText(draws(kDraws));
    const QString textFile = dir.path() + QStringLiteral("/vorlage.txt");
    platform::replaceFileContents(textFile, text);
    const QString archive = dir.path() + QStringLiteral("/kenoarchiv.zip");
    {
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        // The last argument 0 leaves the buffer with the caller: libzip reads it only in
        // zip_close, so text has to stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za, text.constData(), zip_uint64_t(text.size()), 0);
        zip_file_add(za, "keno_bw.txt", src, 0);
        zip_close(za);
    }
    const QString work = dir.path() + QStringLiteral("/Ziehungsarchiv-bench.txt");
    // Overwritten in each iteration, so the counters show the last one, not a mean or the worst.
    double ours = 0, reference = 0;
    QByteArray oursDat, refDat;
    for (auto _ : state) {
        emptyHistory();
        auto t0 = std::chrono::steady_clock::now();
        // The import runs only if unpacking succeeded, and both steps fall inside the measured
        // time. Starting from an empty history, each of the 100,000 draws must count as new.
        const bool ok = Zip_Unzip(archive, work).istOk() && Ziehungen_Importieren(work)->neu == kDraws;
        ours = seconds(std::chrono::steady_clock::now() - t0);
        QFile::remove(work);
        if (!ok)
            state.SkipWithError("archive import failed");
        // Read after the clock has stopped, and before emptyHistory wipes the file for the
        // reference import.
        oursDat = readAll(KenoDatPfad());

        emptyHistory();
        t0 = std::chrono::steady_clock::now();
        if (Ziehungen_Importieren(textFile)->neu != kDraws)
            state.SkipWithError("reference import failed");
        reference = seconds(std::chrono::steady_clock::now() - t0);
        refDat = readAll(KenoDatPfad());
    }
    // At 30 bytes a draw the file must hold 3,000,000 bytes. The size test also catches two
    // unreadable files, which would otherwise compare equal as empty.
    if (oursDat != refDat || oursDat.size() != qsizetype(kDraws) * 30)
        state.SkipWithError("the archive import and the plain import differ");
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["reference_ms"] = reference * 1e3;
    state.counters["ratio"] = ours / reference;   // the aim: at most 1.33
}
// The benchmark's own time spans both imports and the resets between them; the separate figures
// are in the counters.
BENCHMARK(BM_ArchiveImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Write callback for libcurl, which passes a size of 1, so the item count from fwrite equals the
// bytes taken. A short write returns less and makes libcurl abort the transfer with an error.
size_t toFile(char* data, size_t size, size_t n, void* f) { return std::fwrite(data, size, n, static_cast<FILE*>(f)); }

void BM_HttpRun(benchmark::State& state)
{
    QTemporaryDir served, dir, bare;
    QDir().mkpath(served.path() + QStringLiteral("/zedivar"));
    const std::vector<ZiehungsSatz> d = draws(kDraws);
    const std::vector<ZiehungsSatz> s = sorted(d);
    const QStringList names = {QStringLiteral("keno.txt"), QStringLiteral("KENO.dat"), QStringLiteral("KENOsort.txt"),
                               QStringLiteral("KENOsort.dat")};
    // Same order as names: even places hold text and odd ones binary, the first two in drawn order
    // and the last two sorted. The kernel check below picks its parser by these positions.
    const QByteArray content[4] = {ZiehungenAlsText(d), serialize(d), ZiehungenAlsText(s), serialize(s)};
    for (int i = 0; i < 4; ++i)
        platform::replaceFileContents(served.path() + QStringLiteral("/zedivar/") + names[i], content[i]);
    // The check's kernels chosen for this processor read the four files as the plain ones do.
    for (int i = 0; i < 4; ++i) {
        // Indexed by the bool plain: r[0] comes from the chosen kernels, r[1] from the plain ones.
        ErgebnisMit<std::vector<modDatPruefung::Ziehung>> r[2];
        for (const bool plain : {false, true}) {
            modDatPruefung::setPlainKernelsForTests(plain);
            r[plain] = i % 2 == 0 ? modDatPruefung::pruefeTextForm(names[i], content[i])
                                  : modDatPruefung::pruefeDatDatei(names[i], content[i], i == 3);
        }
        // Switched back so that the timed run below uses the chosen kernels.
        modDatPruefung::setPlainKernelsForTests(false);
        if (!r[0] || r[1].grund != r[0].grund || r[0].wert != r[1].wert || r[0].wert.size() != size_t(kDraws))
            state.SkipWithError("the check's kernels differ");
    }

    QProcess server;
    // Port 0 lets the system pick a free port, which the server then announces in its first
    // output; -u keeps Python from holding that line back in its buffer.
    server.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                  QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), served.path()});
    int port = 0;
    // Up to 100 waits of 100 ms, about ten seconds at most. The number starts six characters after
    // the match, the length of " port ", and ends at the next space: " port 8123 (" gives 8123.
    for (int i = 0; i < 100 && port == 0; ++i) {
        server.waitForReadyRead(100);
        const QByteArray line = server.readLine();
        const int at = line.indexOf(" port ");
        if (at >= 0)
            port = line.mid(at + 6).split(' ').first().toInt();
    }
    if (port == 0) {
        state.SkipWithError("no loopback server");
        return;
    }
    platform::setProgramFolder(dir.path());
    IniDatei = dir.path() + QStringLiteral("/Quotara.ini");
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // The address reaches the run by way of the ini file; the download call below is given none.
    platform::WritePrivateProfileString(QStringLiteral("Transfer"), QStringLiteral("WebServer"), url, IniDatei);
    platform::transferSettings().loopbackOnly = true;

    double ours = 0, reference = 0;
    bool same = true;
    for (auto _ : state) {
        // Old files in place and no backups yet: the run keeps all four.
        QDir(dir.path() + QStringLiteral("/Save")).removeRecursively();
        // From the second iteration on the folder holds the files just installed, so the old
        // content is put back before the clock starts.
        for (const QString& n : names)
            platform::replaceFileContents(dir.path() + QLatin1Char('/') + n, "alt");
        auto t0 = std::chrono::steady_clock::now();
        if (!HTTP_DatFilesDownload({}))
            state.SkipWithError("the HTTP run failed");
        ours = seconds(std::chrono::steady_clock::now() - t0);

        t0 = std::chrono::steady_clock::now();
        // One handle serves all four files, and making and freeing it counts towards the reference
        // time.
        CURL* h = curl_easy_init();
        for (const QString& n : names) {
            FILE* f = std::fopen(QFile::encodeName(bare.filePath(n)).constData(), "wb");
            const QByteArray u = (url + QStringLiteral("/zedivar/") + n).toUtf8();
            curl_easy_setopt(h, CURLOPT_URL, u.constData());
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, toFile);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, f);
            if (curl_easy_perform(h) != CURLE_OK)
                state.SkipWithError("the bare fetch failed");
            // Closing flushes what stdio still buffers, so the reference includes it and the
            // comparison below sees whole files.
            std::fclose(f);
        }
        curl_easy_cleanup(h);
        reference = seconds(std::chrono::steady_clock::now() - t0);
        for (const QString& n : names) {
            // Once false, same stays false, so a difference in one iteration is still reported
            // after the loop.
            same = same && readAll(bare.filePath(n)) == readAll(dir.path() + QLatin1Char('/') + n);
            QFile::remove(bare.filePath(n));
        }
    }
    ::kill(pid_t(server.processId()), SIGTERM);
    server.waitForFinished(3000);
    if (!same)
        state.SkipWithError("the run and the bare fetch differ");
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["reference_ms"] = reference * 1e3;
    state.counters["ratio"] = ours / reference;
    // Printed beside the ratio for the reader; nothing here compares the two.
    state.counters["goal_ratio"] = 1.5;   // at most
}
BENCHMARK(BM_HttpRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

QUOTARA_BENCHMARK_MAIN_QCORE()
