/*
 * Shows the federal state in a status panel and clears a group of option buttons.
 */
#include "slips/scheinfenster_ui.h"

#include "core/globals.h"
#include "core/modLAND.h"
#include "platform/statusleiste_ui.h"

#include <QAbstractButton>
#include <QButtonGroup>

void LandPanel(platform::Statusleiste* leiste, int nr)
{
    const bool ohne = Bundesland.isEmpty();
    leiste->panelText(nr, ohne ? QStringLiteral("Spielschein nicht eingestellt") : LandKuerzel());
    leiste->Panel(nr)->setToolTip(ohne ? QStringLiteral("FEHLENDE EINSTELLUNGEN!") : Bundesland);
}

void OptionenLeeren(QButtonGroup* gruppe)
{
    // An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted for the
    // loop and restored afterwards.
    gruppe->setExclusive(false);
    for (QAbstractButton* b : gruppe->buttons())
        b->setChecked(false);
    gruppe->setExclusive(true);
}
