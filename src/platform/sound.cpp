/*
 * Records each requested alias first and then passes it to the backend if one is set, so the list
 * fills without one too.
 */
#include "platform/sound.h"

namespace platform {
namespace {
QStringList g_played;
void (*g_backend)(const QString&) = nullptr;
} // namespace

void playSoundAlias(const QString& alias)
{
    g_played << alias;
    if (g_backend)
        g_backend(alias);
}

void beep() { playSoundAlias(QStringLiteral("Beep")); }
QStringList& playedSounds() { return g_played; }
void setSoundBackend(void (*backend)(const QString&)) { g_backend = backend; }

} // namespace platform
