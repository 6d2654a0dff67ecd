#pragma once
// Work a window leaves until its first frame is up, in steps: step 0 in the event loop's pass
// after the window's first paint, each further step in a pass of its own, so that the window
// shows at once and no pass holds it long. Nothing runs while the window is never painted;
// the window's destruction ends the steps.
//
//   platform::nachErstemFrame(this, 5, [this](int i) { diagrammZeichnen(i + 1); });
//   platform::teileNachErstemFrame(this, {sevFrame1, sevFrame2, picButtons});
#include <functional>
#include <vector>

class QWidget;

namespace platform {

void nachErstemFrame(QWidget* fenster, int schritte, std::function<void(int schritt)> schritt);

// A window full of controls, all made and filled, whose first frame shows its background only:
// the parts teile (widgets inside it) are drawn after it, one a pass, in this order. A part's
// updates are off until its turn; a part inside another waits for its own.
void teileNachErstemFrame(QWidget* fenster, const std::vector<QWidget*>& teile);

} // namespace platform
