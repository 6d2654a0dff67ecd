#pragma once
// The status bar of every window: numbered panels (1, 2, ...) with the clock panels (date,
// time) and the width-from-text rule.
//
// How to use it:
//   using platform::StatusPanel;
//   auto* leiste = new platform::Statusleiste({
//       {1440},                                            // Panel1, 1440 twips wide
//       {0, StatusPanel::Dehnen},                          // Panel2 takes the rest
//       {0, StatusPanel::Rechts, StatusPanel::Datum},      // date, "dd.MM.yyyy"
//       {0, StatusPanel::Rechts, StatusPanel::Uhrzeit},    // time, "HH:mm"
//       {0, StatusPanel::Rechts, StatusPanel::Text, {}, true},   // a code that is never cut
//   }, this);
//   setStatusBar(leiste);            // a QMainWindow; a dialog puts it at the bottom of its layout
//   leiste->Panel(1)->setText(...);  // keeps the panel's width
//   leiste->panelText(2, text);      // and as wide as its text: 100 twips a character + 200
//   leiste->zeitweilig(3, "lädt..."); ... leiste->zeitweiligEnde(3);   // a passing text, taken back
//   connect(leiste, &platform::Statusleiste::panelGeklickt, this, [](int i) { ... });
// A panel is as wide as it is told while the bar has room, narrower (its text cut, ending in
// "…") when a small window leaves too little, so panels never overlap. Date and time, and panels marked
// ganz, are always whole; date and time follow the clock every second.
#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <vector>

class QTimer;

namespace platform {

// A status-bar panel that keeps the width it is given as its preferred width.
class Statusfeld : public QLabel {
public:
    using QLabel::QLabel;
    void setBreite(int pixel);
    void setGanz(bool ganz);                 // never narrower than its width
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as the panel shows it: whole, or cut with "…" when the panel is narrower.
    QString angezeigt() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int breite_ = 0;
    bool ganz_ = false;
};

struct StatusPanel {
    enum Lage { Links, Dehnen, Rechts };   // Dehnen: left, taking the room the others leave
    enum Art { Text, Datum, Uhrzeit };
    StatusPanel(int breite = 0, Lage l = Links, Art a = Text, QString tip = QString(), bool immerGanz = false)
        : breiteTwips(breite), lage(l), art(a), toolTip(std::move(tip)), ganz(immerGanz)
    {
    }
    int breiteTwips;          // preferred width; 0: as its text (clock panels: 1200 and 660)
    Lage lage;                // Rechts: at the right end, beside the size grip
    Art art;
    QString toolTip;          // clock panels: "Datum", "Uhrzeit" unless given
    bool ganz;                // text panel kept whole (its width) in a narrow window
};

class Statusleiste : public QStatusBar {
    Q_OBJECT
public:
    explicit Statusleiste(const std::vector<StatusPanel>& panels, QWidget* parent = nullptr);

    QLabel* Panel(int index) const;          // 1-based; nullptr outside
    int anzahl() const { return static_cast<int>(panels_.size()); }
    // The text, and the panel as wide as it: 100 twips a character and randTwips more, or
    // more when the screen's font needs it.
    void panelText(int index, const QString& text, int randTwips = 200);
    void setBreite(int index, int twips);    // preferred width in twips
    // A passing text over the panel's own, its width unchanged. zeitweiligEnde shows the own text
    // again, unless the panel was given another text meanwhile: that one stays.
    void zeitweilig(int index, const QString& text);
    void zeitweiligEnde(int index);
    void uhrAktualisieren();                 // date and time panels now

signals:
    void panelGeklickt(int index);
    // After panelText(index, text), also when the text stays the same.
    void panelTextGesetzt(int index, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Zeitweilig {
        QString eigener;      // the panel's text before the passing one
        QString gezeigt;      // the passing text
        bool aktiv = false;
    };
    std::vector<Statusfeld*> panels_;
    std::vector<Zeitweilig> zeitweilig_;
    QTimer* uhr_ = nullptr;
};

} // namespace platform
