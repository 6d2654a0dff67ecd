/*
 * Prepares the settings and folders before a window is needed. INI_Ersetzen rewrites the settings
 * file in memory and replaces it only if a header matched; Einstellungen_Laden fills globals from
 * the file named by IniDatei, so that path must be set first.
 */
#include "core/modMain.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/modSubroutinen.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool INI_Ersetzen(const QString& find, const QString& repl, const QString& iniFile)
{
    const QFileInfo info(iniFile);
    QString workName = info.fileName();
    workName.replace(QStringLiteral(".ini"), QStringLiteral("in0"), Qt::CaseInsensitive);
    const QString workCopy = info.path() + QLatin1Char('/') + workName;
    // A name without ".ini" is left unchanged by the replacement, so the work copy would be the
    // settings file itself; the comparison keeps that from being deleted.
    if (workName != info.fileName() && QFileInfo(workCopy).isFile())
        QFile::remove(workCopy);

    QFile f(iniFile);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = f.readAll();
    f.close();
    // A file saved as UTF-8 or UTF-16 by an editor is taken as the text it holds (and is
    // written back as Windows-1252, as every write of the settings does).
    if (platform::encodingOf(data) != platform::TextEncoding::Cp1252)
        data = platform::toCp1252(platform::decodeText(data));

    // Line by line, each line with its own end ("\r\n", "\n" or none), so every byte
    // outside the renamed header stays as it was.
    const QString header = QLatin1Char('[') + find + QLatin1Char(']');
    const QByteArray newHeader = platform::toCp1252(QLatin1Char('[') + repl + QLatin1Char(']'));
    QByteArray out;
    out.reserve(data.size() + 16);
    bool changed = false;
    qsizetype pos = 0;
    while (pos < data.size()) {
        // For "[Quersumme]\r\n" at position 0, nl is 12, next is 13 and end drops to 11, leaving
        // the line without its ending. A last line without "\n" has next equal to end, which
        // appends no ending and finishes the loop.
        qsizetype nl = data.indexOf('\n', pos);
        const qsizetype next = nl < 0 ? data.size() : nl + 1;
        qsizetype end = nl < 0 ? data.size() : nl;
        if (end > pos && data[end - 1] == '\r')
            --end;
        const QByteArray line = data.mid(pos, end - pos);
        // Trimming serves the comparison only; the blanks before and after the brackets are copied
        // back around the new header. Each matching header is renamed, not just the first.
        if (platform::fromCp1252(line).trimmed() == header) {
            const qsizetype lead = line.indexOf('[');
            const qsizetype close = line.lastIndexOf(']');
            out += line.left(lead) + newHeader + line.mid(close + 1);
            changed = true;
        } else {
            out += line;
        }
        out += data.mid(end, next - end);
        pos = next;
    }
    // Leaves before any write, so a file without the header is not rewritten.
    if (!changed)
        return false;
    return platform::replaceFileContents(iniFile, out);
}

void Einstellungen_Laden()
{
    Farbschema = ValInt16(ReadINI(QStringLiteral("Layout"), QStringLiteral("Color"), QString(), IniDatei, 2048));
    Bundesland = ReadINI(QStringLiteral("Printer"), QStringLiteral("Land"), QString(), IniDatei, 2048);
}

void Arbeitsordner_Anlegen()
{
    // mkdir creates a single level and returns false for an existing folder, which is ignored
    // here.
    for (const char* name : {"TIPPS", "Textdateien", "Grafiken", "DAT", "INI"})
        QDir().mkdir(platform::inProgramFolder(QString::fromLatin1(name)));
}

void CtlStart_Loeschen()
{
    const QString file = platform::inProgramFolder(QStringLiteral("INI/CTLSTART.ini"));
    if (QFileInfo(file).isFile())
        QFile::remove(file);
}

QString IniDateiPfad()
{
    return platform::inProgramFolder(platform::executableBaseName() + QStringLiteral(".ini"));
}
