/*
 * Compares only the address text, without any connection, so true does not promise a reachable
 * server.
 */
#include "history/serverhinweis_ui.h"

#include "core/modSevMsgbox.h"
#include "history/modTransfer.h"
#include "platform/msgbox.h"

bool ServerEingerichtet(const QString& adresse)
{
    if (!IstPlatzhalterAdresse(adresse))
        return true;
    ShowMsgBox(KeinServerText(), vbInformation, KeinServerTitel());
    return false;
}
