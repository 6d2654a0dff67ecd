#pragma once
// The reading of one line of a text tip list or system file, shared by every place that takes
// tips from text.
//
// Every line passes through the same normalisation: blanks at both ends removed; ";", blank,
// TAB, ":", ".", ">", "<", "|", "-", "_" and "/" become ","; runs of "," shrink to one;
// trailing "," go; the rest splits at ",". A field's value is its leading digits, 0 when it
// has none.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

QStringList NormalisiereZeile(const QString& line);
int FeldWert(const QString& field);          // leading digits; saturates far above 70

// The same on the Windows-1252 bytes of a line (every separator is ASCII, so both give the
// same fields): the fields joined by "," into out.
void NormalisiereZeile(QByteArrayView line, QByteArray& out);
// The value of the field from p to end (up to the next "," or the end).
int FeldWert(const char* p, const char* end);
