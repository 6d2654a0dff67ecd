#pragma once
// Modal windows. Every modal window is shown through execModal(), so a test can act in the
// user's place: a queued handler receives the window (already shown) and decides what to
// do with it (click buttons, fill fields, close it); its return value stands for exec()'s.
#include <QString>
#include <functional>
#include <vector>

class QDialog;

namespace platform {

using ModalHandler = std::function<int(QDialog*)>;

int execModal(QDialog* dialog);

// Test seam. Handlers are used in queue order; without one the fallback runs (the test
// main installs one that shows the window, lets events run and closes it again).
void queueModalHandler(ModalHandler handler);
void setModalFallback(ModalHandler handler);
std::vector<QString>& shownModals();      // objectName() of every window shown modally
void clearModals();

} // namespace platform
