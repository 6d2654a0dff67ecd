// Writes the SDKeno.dat Quotara ships: the 16 records of slips/modScheinStartwerte.cpp.
#include "slips/modScheinStartwerte.h"

#include <QFile>
#include <cstdio>

using namespace scheine;

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage, 1 a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <SDKeno.dat>\n", argv[0]);
        return 2;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    const QByteArray daten = SDKenoStartdatei();
    // QFile buffers writes, so a full disk may only show at flush(); the destructor would drop
    // that error. A failure after open leaves the old contents already truncated.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(daten) != daten.size() || !f.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
