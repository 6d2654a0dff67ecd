/*
 * Defines the shared program state once, with the values it holds until some module fills it.
 */
#include "core/globals.h"

QString TippDatei;
QString IniDatei;
QString Bundesland;
int TippsJeSchein = 5;
int Farbschema = 0;
int ProgrammEnde = 0;
// Built at run time during static initialisation, so an initialiser in another source file must
// not rely on it being set.
QString Version = QStringLiteral("%1.%2.%3")
                      .arg(QUOTARA_VERSION_MAJOR)
                      .arg(QUOTARA_VERSION_MINOR)
                      .arg(QUOTARA_VERSION_PATCH);
QString MsgAntwort;
QString MeldungText;

std::array<uint8_t, 71> WahlFlags{};
std::vector<int> Wahlzahlen;
QString WahlzahlenText;

std::array<int32_t, 71> Haeufigkeit{};
std::vector<std::array<uint8_t, 71>> ZiehungsMatrix;
int32_t AnzahlZiehungen = 0;
QString LetzteZiehungDatum;

int FensterTop = 0, FensterLeft = 0, FensterHoehe = 0, FensterBreite = 0;
int RechtsLeft = 0, InnenTop = 0, RechtsBreite = 0, InnenHoehe = 0;
