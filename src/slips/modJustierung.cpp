/*
 * Holds two border counts as text between reading a settings file and writing them back. lesen
 * also remembers the path that speichern writes to, so it has to run first; schritt changes only
 * memory.
 */
#include "slips/modJustierung.h"

#include "platform/profile.h"
#include "platform/zahltext.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace scheine {

namespace {

const QString kAbschnitt = QStringLiteral("DRUCKER");
// In the order of Zaehler, whose values index both this array and text_.
const std::array<QString, 2> kSchluessel = {QStringLiteral("BORDER_LEFT"), QStringLiteral("BORDER_TOP")};

} // namespace

void Justierung::lesen(const QString& landdatei)
{
    landdatei_ = landdatei;
    for (int z : {Links, Oben})
        text_[z] = platform::GetPrivateProfileString(kAbschnitt, kSchluessel[z], QString(), landdatei, 2048);
}

void Justierung::schritt(Zaehler z, int um)
{
    // Rounds before stepping: a stored "2.6" stepped by 1 becomes "4".
    const long long alt = std::llrint(platform::Val(text_[z]));
    text_[z] = QString::number(alt + um);
}

Ergebnis Justierung::speichern() const
{
    QDir().mkpath(QFileInfo(landdatei_).absolutePath());
    // The top count is written only after the left one succeeded, so the left one may already be
    // stored when this fails.
    const bool ok = platform::WritePrivateProfileString(kAbschnitt, kSchluessel[Links], text_[Links], landdatei_)
                    && platform::WritePrivateProfileString(kAbschnitt, kSchluessel[Oben], text_[Oben], landdatei_);
    if (ok)
        return Ergebnis::ok();
    return Ergebnis::fehler(QStringLiteral("Die Justierung konnte nicht in die Datei ") + landdatei_
                                + QStringLiteral(" gespeichert werden.\r\nPrüfen Sie, ob der Ordner INI beschreibbar ist."),
                            QStringLiteral("Justierung nicht gespeichert"));
}

} // namespace scheine
