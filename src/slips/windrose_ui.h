#pragma once
// The calibration panel of the slip print dialog: four arrows move the whole print by tenths of
// a millimetre, the open safe stores the two counts in the state's settings file ([DRUCKER]
// BORDER_LEFT and BORDER_TOP), "&Schließen" hides the panel without storing.
//
// How to use it (frmPrintX):
//   auto* rose = new PicWindrose(this);          // hidden, 5235 x 1800 twips
//   rose->move(...);                             // top right of the dialog
//   menu entry "Ausdruck justieren": rose->oeffnen(Landdatei);
// Holding an arrow down steps its count every 0.4 s (the button's auto-repeat); those steps
// leave the safe closed, the click at the release makes one more step and opens it.
// Children by object name: imgTop, imgBottom, imgLeft, imgRight, imgSafeClose, imgSafeOpen,
// lblTop, lblCountTop, lblLeft, lblCountLeft, lblRoseInfo(0..2), Command1.
#include "slips/modJustierung.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;

class PicWindrose : public QWidget {
    Q_OBJECT
public:
    explicit PicWindrose(QWidget* parent = nullptr);

    // The counts as stored for the state, then the panel shows.
    void oeffnen(const QString& landdatei);
    // Delay and interval of the auto-repeat of a held arrow (400 ms).
    void setWiederholIntervall(int ms);

    QLabel* lblCountTop() const { return lblCountTop_; }
    QLabel* lblCountLeft() const { return lblCountLeft_; }
    QAbstractButton* imgSafeOpen() const { return imgSafeOpen_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    enum Richtung { Oben, Unten, Links, Rechts };
    void pfeil(Richtung r);
    void zaehlerZeigen();
    void imgSafeOpen_Click();

    scheine::Justierung justierung_;   // the two counts the labels show
    QAbstractButton* img_[4] = {};
    QAbstractButton* imgSafeClose_ = nullptr;
    QAbstractButton* imgSafeOpen_ = nullptr;
    QLabel* lblCountTop_ = nullptr;
    QLabel* lblCountLeft_ = nullptr;
    QPushButton* Command1_ = nullptr;
};
