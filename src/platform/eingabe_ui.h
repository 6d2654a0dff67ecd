#pragma once
// The test for pending user input of a long walk. While an EingabeWache lives, key presses and
// mouse-button presses in the program's windows (those open when the guard started) are held
// back and noted; a message box or other window opened later (the walk's own question) gets its
// input as usual. The walk, on any thread, asks eingabeWartet() between its steps.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <vector>

namespace platform {

class EingabeWache : public QObject {
public:
    EingabeWache();
    ~EingabeWache() override;
    EingabeWache(const EingabeWache&) = delete;
    EingabeWache& operator=(const EingabeWache&) = delete;

    // True once for input held back since the last call (or reported by the test seam).
    bool eingabeWartet();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::vector<QPointer<QWidget>> fenster_;
    std::atomic<bool> wartet_{false};
};

// Test seam: called by every eingabeWartet(); true reports input as pending.
void setEingabeFuerTests(std::function<bool()> f);

} // namespace platform
