#pragma once
// Installs the Qt widget back-ends of the platform seams (message box, file dialogs,
// shell opener, sounds). The program calls this once at start; tests do not, so their
// dialogs are answered from the queues.
namespace platform {
void installUiBackends();
}
