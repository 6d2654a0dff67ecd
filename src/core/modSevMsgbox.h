#pragma once
// The program's message boxes and the system sounds they play.
#include "platform/ergebnis.h"
#include "platform/msgbox.h"   // vbYesNo, vbQuestion, vbYes, ...

#include <QString>

// The program's message box: plays the sound of the icon class, then shows text, buttons
// and icon of the Windows flag word. Returns 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore,
// 6 Yes, 7 No.
int ShowMsgBox(const QString& prompt, int buttons, const QString& title);

// The plain system message box (no sound of its own).
int ShowPlainMsgBox(const QString& prompt, int buttons, const QString& title);

// Shows why a command failed: the reason of a failed result in the program's box (schlicht:
// the plain one), under the result's own title unless titel is given. Nothing for a result
// that did not fail or names no reason (a failure already said, or one that says nothing).
void FehlerZeigen(const Ergebnis& e, int buttons, const QString& titel = QString(), bool schlicht = false);

// The box with a check box and/or own captions for buttons 6 and 7 (no sound).
// checked receives the state of the check box after the box closed.
int ShowCheckMsgBox(const QString& prompt, int buttons, const QString& title,
                    const QString& checkBoxText, bool* checked,
                    const QString& caption6 = QString(), const QString& caption7 = QString());

// Sound by index 0..15 (SystemQuestion, SystemExclamation, SystemHand, Maximize, ...);
// an index outside the table plays nothing.
void PlaySystemSound(int index);

// The sound index ShowMsgBox plays for a flag word, or -1 for the plain beep.
int SoundIndexForFlags(int buttons);
