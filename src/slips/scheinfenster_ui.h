#pragma once
// What the two windows that show a tip list as play slips (the print dialog and the online
// preview) do alike: the status panel of the federal state, and a click on an option frame,
// which clears the frame's options.
class QButtonGroup;

namespace platform {
class Statusleiste;
}

// Panel nr: the state's code with the state as tool tip, or "Spielschein nicht eingestellt"
// with "FEHLENDE EINSTELLUNGEN!" when no state is set; as wide as its text.
void LandPanel(platform::Statusleiste* leiste, int nr);

// No option of the group chosen any more (nothing is stored).
void OptionenLeeren(QButtonGroup* gruppe);
