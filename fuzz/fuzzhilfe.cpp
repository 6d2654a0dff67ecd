/*
 * Gives the harnesses one temporary folder per process, set as the program folder, and small
 * helpers that write, read and inspect files. Every Programmordner works on that same folder, so
 * constructing a second one also wipes the files written through the first. Failing to create the
 * folder or write an input aborts the run, whereas reading never fails loudly.
 */
#include "fuzzhilfe.h"

#include "platform/appdirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

const QString& ordner()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quotara-fuzz-XXXXXX"));
    // Runs once, on the first call, so the program folder is set before any path is handed out.
    static const bool gesetzt = [] {
        if (!dir.isValid()) {
            std::fprintf(stderr, "fuzz: no temporary folder\n");
            std::abort();
        }
        platform::setProgramFolder(dir.path());
        return true;
    }();
    (void)gesetzt;
    static const QString pfad = dir.path();
    return pfad;
}

} // namespace

Programmordner::Programmordner()
{
    QDir d(ordner());
    for (const QFileInfo& e : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // A link to a folder is removed as a link; following it would empty a folder outside the
        // temporary one.
        if (e.isDir() && !e.isSymLink())
            QDir(e.filePath()).removeRecursively();
        else
            QFile::remove(e.filePath());
    }
}

QString Programmordner::pfad(const QString& name) const
{
    const QString p = ordner() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(p).path());
    return p;
}

QString Programmordner::datei(const QString& name, const QByteArray& inhalt) const
{
    const QString p = pfad(name);
    QFile f(p);
    // A short write counts as a failure, since a harness would otherwise compare against a file
    // that never held its input.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(p));
        std::abort();
    }
    return p;
}

QString Programmordner::datei(const QString& name, const uint8_t* data, size_t size) const
{
    return datei(name, bytes(data, size));
}

QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QByteArray lesen(const QString& path)
{
    QFile f(path);
    // A missing, unreadable or empty file all give an empty array; gibt or groesse tells a missing
    // one apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool gibt(const QString& path)
{
    return QFileInfo::exists(path);
}

qint64 groesse(const QString& path)
{
    const QFileInfo i(path);
    return i.exists() ? i.size() : -1;
}

void verletzt(const char* bedingung, const char* datei, int zeile)
{
    std::fprintf(stderr, "fuzz: invariant broken at %s:%d: %s\n", datei, zeile, bedingung);
    std::abort();
}

} // namespace fuzz
