/*
 * Builds the requests for the platform's message box and picks the system sound that goes with the
 * icon. ShowMsgBox starts the sound before it opens the box, while the plain and check-box
 * variants request none. FehlerZeigen passes a failed result on to one of the first two.
 */
#include "core/modSevMsgbox.h"

#include "platform/msgbox.h"
#include "platform/sound.h"

namespace {
// The position is the sound index, so reordering entries would change what SoundIndexForFlags
// selects.
const char* const kAliases[16] = {
    "SystemQuestion", "SystemExclamation", "SystemHand", "Maximize",
    "MenuCommand", "MenuPopUp", "Minimize", "MailBeep",
    "Open", "Close", "AppGPFault", "SystemAsterix",
    "RestoreUp", "RestoreDown", "SystemExit", "SystemStart"};
} // namespace

int SoundIndexForFlags(int buttons)
{
    // Each range is an icon value plus a button set 0..5. Further flags leave the range: 32 + 4 =
    // 36 gives 0, but with 256 added, 292 gives -1 and so the beep.
    if (buttons >= 64 && buttons <= 69)
        return 1;
    if (buttons >= 48 && buttons <= 53)
        return 2;
    if (buttons >= 32 && buttons <= 37)
        return 0;
    if (buttons >= 16 && buttons <= 21)
        return 2;
    return -1;
}

void PlaySystemSound(int index)
{
    if (index < 0 || index > 15)
        return;
    platform::playSoundAlias(QString::fromLatin1(kAliases[index]));
}

int ShowMsgBox(const QString& prompt, int buttons, const QString& title)
{
    const int sound = SoundIndexForFlags(buttons);
    platform::MessageRequest r;
    // A negative index must not reach kAliases.
    if (sound < 0) {
        platform::beep();
        r.sound = QStringLiteral("Beep");
    } else {
        PlaySystemSound(sound);
        r.sound = QString::fromLatin1(kAliases[sound]);
    }
    r.text = prompt;
    r.flags = buttons;
    r.title = title;
    return platform::showMessage(r).button;
}

int ShowPlainMsgBox(const QString& prompt, int buttons, const QString& title)
{
    platform::MessageRequest r;
    r.text = prompt;
    r.flags = buttons;
    r.title = title;
    r.plainSystemBox = true;
    return platform::showMessage(r).button;
}

int ShowCheckMsgBox(const QString& prompt, int buttons, const QString& title,
                    const QString& checkBoxText, bool* checked,
                    const QString& caption6, const QString& caption7)
{
    platform::MessageRequest r;
    r.text = prompt;
    r.flags = buttons;
    r.title = title;
    r.withCheckBox = !checkBoxText.isEmpty();
    r.checkBoxText = checkBoxText;
    r.caption6 = caption6;
    r.caption7 = caption7;
    const platform::MessageAnswer a = platform::showMessage(r);
    // A caller that does not need the check box state may pass null.
    if (checked)
        *checked = a.checked;
    return a.button;
}

void FehlerZeigen(const Ergebnis& e, int buttons, const QString& titel, bool schlicht)
{
    if (!e.istFehler() || e.grund.isEmpty())
        return;
    // Tests for null, not empty: the default argument takes the result's title, while an explicit
    // "" shows an empty one.
    const QString& t = titel.isNull() ? e.titel : titel;
    if (schlicht)
        ShowPlainMsgBox(e.grund, buttons, t);
    else
        ShowMsgBox(e.grund, buttons, t);
}
