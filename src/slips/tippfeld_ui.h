#pragma once
// One tip field of a play slip, painted on the program's number board: the 70 numbers where
// the board layout puts them for the state (ten rows of seven, or seven columns of ten), the strip "Anzahl angekreuzter
// Zahlen" with the KENO-type boxes 2 to 10 where the state's slip has them, and the strip
// "Einsatz in Euro" with the stakes 1, 2, 5 and 10. The online preview and the print
// dialog's preview both show their fields with it.
//
// How to use it:
//   auto* feld = new Tippfeld(this);
//   feld->setLand(LandScheinFuer(Bundesland));      // arrangement of numbers and type boxes
//   feld->setZahlen(reihe.zahlen);                  // marked numbers (bit n = number n)
//   feld->setTyp(6);                                // the type box of 6 marked, 0 = none
//   feld->setEinsatz(2);                            // stake "5" marked, -1 = none
//   connect(feld, &Tippfeld::einsatzGeklickt, ...); // the owner decides what a click does
//   feld->setEinsatzStreifen(false);                // a slip with one stake for all fields
// The widget keeps what it is told and reports clicks; it reads nothing back from colours.
// Measures are twips: the field is 2265 wide and 4590 high.
#include "platform/zahlenbrett_ui.h"
#include "slips/modScheinLand.h"

#include <QWidget>
#include <bitset>

class Tippfeld : public QWidget {
    Q_OBJECT
public:
    static constexpr int BreiteTwips = 2265;
    static constexpr int HoeheTwips = 4590;
    static constexpr int HoeheOhneEinsatzTwips = 4155;   // without the strip "Einsatz in Euro"

    explicit Tippfeld(QWidget* parent = nullptr);

    void setLand(const scheine::LandSchein& land);
    void setZahlen(const std::bitset<71>& zahlen);
    void setTyp(int typ);                 // 2..10, 0 = none
    void setEinsatz(int option);          // 0..3 ("1", "2", "5", "10"), -1 = none
    // Without the stake strip the field is HoeheOhneEinsatzTwips high and reports no stake clicks.
    void setEinsatzStreifen(bool an);
    bool einsatzStreifen() const { return einsatzStreifen_; }
    const std::bitset<71>& zahlen() const { return zahlen_; }
    bool zahlMarkiert(int zahl) const { return zahl >= 1 && zahl <= 70 && zahlen_.test(static_cast<size_t>(zahl)); }
    int typ() const { return typ_; }
    int einsatz() const { return einsatz_; }

    // Where things are, in the widget's pixels (for hit tests and tests that click).
    QRect zahlRect(int zahl) const;       // 1..70
    QRect typRect(int typ) const;         // 2..10
    QRect einsatzRect(int option) const;  // 0..3
    QRect einsatzLabelRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void zahlGeklickt(int zahl);
    void einsatzGeklickt(int option);
    void einsatzLabelGeklickt();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void anordnen();
    void zustaendeSetzen();

    platform::Kaestchen k_;            // numbers, type boxes and stake boxes
    scheine::LandSchein land_;
    std::bitset<71> zahlen_;
    int typ_ = 0;
    int einsatz_ = -1;
    bool einsatzStreifen_ = true;
};
