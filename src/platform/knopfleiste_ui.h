#pragma once
// The button row of a window: its buttons built from a table, each calling its own slot, the
// progress bar following the button clicked, and the runner's parts for the row's commands.
//
// How to use it:
//   knoepfe_.bauen(picButtons_, {
//       {0, QStringLiteral("&Schließen"), QStringLiteral("Schließen"), QStringLiteral("das Fenster"), [this] { close(); }},
//       {1, QStringLiteral("&Berechnen"), {}, {}, [this] { berechnen(); }},
//       {2, QStringLiteral("Ab&brechen")},               // no slot: the runner hears it itself
//       {3, QStringLiteral("&Drucken"), [this] { drucken(); }},   // no tool tip
//   });
//   knoepfe_.balkenFolgt(sevProgressBar1_);           // the bar stands above the button clicked
//   knoepfe_[1]->setEnabled(false);
//   platform::LangerBefehl lauf(knoepfe_.teile(this, 2, {Grid1_}));   // "Abbrechen" = cmdButton(2)
#include "platform/langerbefehl_ui.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QProgressBar;
class QPushButton;
class QWidget;

namespace platform {

struct Knopf {
    int index = 0;                  // object name "cmdButton(index)"
    QString caption;
    QString tipTitel, tipText;      // the tool tip (ToolTipText); none when both are empty
    std::function<void()> klick;    // the window's slot for the button (may be empty)

    Knopf(int i, QString c, QString titel = {}, QString text = {}, std::function<void()> k = {})
        : index(i), caption(std::move(c)), tipTitel(std::move(titel)), tipText(std::move(text)), klick(std::move(k)) {}
    Knopf(int i, QString c, std::function<void()> k) : Knopf(i, std::move(c), {}, {}, std::move(k)) {}
};

class Knopfleiste {
public:
    enum class BalkenLage {
        Spalte,     // to the button's x, the bar's own y kept
        Darueber,   // to the button's x, the bar's bottom abstandTwips above the button's top
    };

    Knopfleiste() = default;
    Knopfleiste(const Knopfleiste&) = delete;   // the buttons' connections point at this row
    Knopfleiste& operator=(const Knopfleiste&) = delete;

    // Builds the buttons as children of eltern (autoDefault off), named cmdButton(index), each
    // connected to its klick. Indexes need not be contiguous.
    void bauen(QWidget* eltern, std::vector<Knopf> knoepfe);

    QPushButton* operator[](int index) const;           // nullptr for an index not in the row
    const std::vector<QPushButton*>& alle() const { return knoepfe_; }   // in the order given

    // From now on the bar moves to a clicked button before the button's slot runs.
    void balkenFolgt(QProgressBar* bar, BalkenLage lage = BalkenLage::Spalte, int abstandTwips = 60);

    // The runner's parts for a command of the row: fenster, the bar given to balkenFolgt (if
    // any), the button abbrechen (its index; -1: none) as "Abbrechen", every other button of the
    // row locked, and sperren locked besides.
    LangerBefehlTeile teile(QWidget* fenster, int abbrechen = -1, std::vector<QWidget*> sperren = {}) const;

private:
    void folgen(QPushButton* knopf) const;

    std::vector<QPushButton*> knoepfe_;
    std::vector<int> indizes_;
    QPointer<QProgressBar> balken_;
    BalkenLage lage_ = BalkenLage::Spalte;
    int abstandTwips_ = 60;
};

} // namespace platform
