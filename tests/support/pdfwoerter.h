#pragma once
// PDF files of the test printers read back with poppler-utils: the page size and the words
// with their boxes, in points from the top-left corner of the page.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace pdftest {

// Runs a program and gives its standard output.
QString laufe(const QString& programm, const QStringList& argumente);

// pdfinfo's page size in points.
QSizeF seitengroesse(const QString& pdf);

struct Wort {
    QString text;
    double x, y, x2, y2;   // points
};
// pdftotext -bbox: every word of the document.
std::vector<Wort> woerter(const QString& pdf);

inline double pt(int twips) { return twips / 20.0; }

// A word whose box has its top-left corner within 1 point of (y, x).
bool wortBei(const std::vector<Wort>& w, const QString& text, double y, double x);

} // namespace pdftest
